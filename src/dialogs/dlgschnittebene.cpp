#include "dialogs/dlgschnittebene.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QSlider>
#include <algorithm>

namespace faltrix {

CDlgSchnittebene::CDlgSchnittebene(QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::FramelessWindowHint) {
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName("dlg157");
  slider_ = new QSlider(Qt::Horizontal, this);
  slider_->setObjectName("ctl1136");
  slider_->setRange(kMin, kMax);
  slider_->setValue(position_);
  slider_->setSingleStep(0);
  slider_->setPageStep(0);
  slider_->setTickPosition(QSlider::NoTicks);
  // 390 dialog units; a horizontal unit is a quarter of the average character width.
  slider_->setFixedWidth(390 * fontMetrics().averageCharWidth() / 4);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(slider_);
  place_ = new QLabel(this);
  place_->setObjectName("placeText");
  // Wide enough for "Schnitt Ansicht = -1234.567", so the window keeps its size while dragging.
  place_->setMinimumWidth(place_->fontMetrics().horizontalAdvance("Schnitt Ansicht = -1234.567"));
  layout->addWidget(place_);
  connect(slider_, &QSlider::valueChanged, this, &CDlgSchnittebene::userMoved);
}

void CDlgSchnittebene::setFraction(double x) {
  position_ = std::min(kMax, int(kMin + std::clamp(x, 0.0, 1.0) * (kMax - kMin)));
  setting_ = true;
  slider_->setValue(position_);
  setting_ = false;
}

void CDlgSchnittebene::setPlaceText(const QString& text) {
  place_->setText(text);
}

// Escape only: the window also closes (and rejects) when the cut ends, which is no choice of the
// user's to keep it closed.
void CDlgSchnittebene::keyPressEvent(QKeyEvent* event) {
  if (event->key() != Qt::Key_Escape) {
    QDialog::keyPressEvent(event);
    return;
  }
  if (closedByUser) closedByUser();  // may close the window itself
  if (isVisible()) close();
}

void CDlgSchnittebene::userMoved(int value) {
  if (setting_) return;
  position_ = value;
  if (fractionMoved) fractionMoved(double(value - kMin) / (kMax - kMin));
}

}  // namespace faltrix
