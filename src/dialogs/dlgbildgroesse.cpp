/*
 * Two radio buttons with the dialog as their common parent, and so mutually exclusive, choose
 * between the view's size and two spin boxes. The boxes are enabled only while the custom choice
 * is checked, and pictureSize reads whichever choice applies.
 */
#include "dialogs/dlgbildgroesse.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "dialogs/dialog_buttons.h"

namespace faltrix {
namespace {

QSpinBox* sideBox(QWidget* parent, const char* name, int value) {
  auto* box = new QSpinBox(parent);
  box->setObjectName(name);
  // Sides run from 16 to MaxSide; a view side outside that range starts clamped by the spin box,
  // so a 10-pixel-high view shows 16.
  box->setRange(16, CDlgBildGroesse::MaxSide);
  box->setSuffix(" Pixel");
  box->setValue(value);
  return box;
}

}  // namespace

CDlgBildGroesse::CDlgBildGroesse(QWidget* parent, QSize viewSize)
    : QDialog(parent), viewSize_(viewSize) {
  setWindowTitle(QString::fromUtf8("Bildgröße"));
  auto* layout = new QVBoxLayout(this);
  auto* view = new QRadioButton(QString::fromUtf8("Größe der Ansicht (%1 × %2 Pixel)")
                                    .arg(viewSize.width())
                                    .arg(viewSize.height()),
                                this);
  view->setObjectName("viewSize");
  view->setChecked(true);
  custom_ = new QRadioButton(QString::fromUtf8("Eigene Größe"), this);
  custom_->setObjectName("customSize");
  layout->addWidget(view);
  layout->addWidget(custom_);
  auto* form = new QFormLayout;
  width_ = sideBox(this, "width", viewSize.width());
  height_ = sideBox(this, "height", viewSize.height());
  form->addRow("Breite:", width_);
  form->addRow(QString::fromUtf8("Höhe:"), height_);
  layout->addLayout(form);
  layout->addWidget(okCancelButtons(this));
  const auto enable = [this] {
    width_->setEnabled(custom_->isChecked());
    height_->setEnabled(custom_->isChecked());
  };
  connect(custom_, &QRadioButton::toggled, this, enable);
  // Run once so that the boxes start disabled, because the view size is checked at first.
  enable();
}

QSize CDlgBildGroesse::pictureSize() const {
  // The view size is returned as given, not limited to the spin boxes' range.
  return custom_->isChecked() ? QSize(width_->value(), height_->value()) : viewSize_;
}

}  // namespace faltrix
