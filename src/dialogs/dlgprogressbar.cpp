#include "dialogs/dlgprogressbar.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/paint_now.h"

namespace faltrix {

CDlgProgressBar::CDlgProgressBar(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      label_(new QLabel(this)),
      bar_(new QProgressBar(this)) {
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);
  auto* frame = new QFrame(this);
  frame->setFrameStyle(QFrame::Box | QFrame::Plain);
  rows_ = new QVBoxLayout(frame);
  rows_->addWidget(label_);
  rows_->addWidget(bar_);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(frame);
  label_->setObjectName("ctl1125");
  bar_->setObjectName("ctl1124");
  bar_->setTextVisible(false);
  setFixedWidth(504);  // 336 dialog units
}

void CDlgProgressBar::offerCancel() {
  if (cancelButton_) return;
  cancelButton_ = new QPushButton("Abbrechen", this);
  cancelButton_->setObjectName("cancelButton");
  rows_->addWidget(cancelButton_);
  connect(cancelButton_, &QPushButton::clicked, this, &CDlgProgressBar::cancel);
  setWindowModality(Qt::ApplicationModal);
}

void CDlgProgressBar::cancel() {
  cancelled_ = true;
  cancelButton_->setEnabled(false);
}

void CDlgProgressBar::reject() {
  // QDialog closes through reject() as well; only Escape cancels.
  if (closing_ || !cancelButton_) {
    QDialog::reject();
    return;
  }
  if (cancelButton_->isEnabled()) cancel();
}

void CDlgProgressBar::show() {
  if (!shown_) {
    label_->setText(text_);
    bar_->setRange(low_, high_);
    bar_->setValue(position_);
    QDialog::show();
    if (parentWidget()) {
      const QRect owner = parentWidget()->window()->geometry();
      move(owner.center() - rect().center());
    }
    shown_ = true;
  } else {
    showNormal();
  }
  repaintNow();
}

void CDlgProgressBar::setText(const QString& text) {
  text_ = text;
  if (!shown_) return;
  label_->setText(text);
  bar_->setRange(low_, high_);
  bar_->setValue(position_);
  repaintNow();
}

void CDlgProgressBar::setRange(int low, int high) {
  low_ = low;
  high_ = high;
  if (!shown_) return;
  bar_->setRange(low, high);
  repaintNow();
}

void CDlgProgressBar::setPosition(int position) {
  position_ = position;
  if (!shown_) return;
  bar_->setValue(position);
  // A repaint costs milliseconds of the working thread, and a fast task moves the bar hundreds of
  // times a second: a few dozen pictures a second look just as smooth.
  if (sincePaint_.isValid() && sincePaint_.elapsed() < kPositionPaintInterval) return;
  repaintNow();
}

void CDlgProgressBar::close() {
  closing_ = true;
  QDialog::close();
}

void CDlgProgressBar::repaintNow() {
  paintNow(this);
  sincePaint_.restart();
  // Expose and paint events of the other windows (the main window under a closed file dialog)
  // pass a few times a second; more would slow the work down.
  if (!sinceEvents_.isValid() || sinceEvents_.elapsed() >= 100) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    sinceEvents_.restart();
  }
}

}  // namespace faltrix
