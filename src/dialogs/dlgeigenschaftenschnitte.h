// CDlgEigenschaftenSchnitte (dialog 156 "Eigenschaften Schnitte"): cut lines, transparency, the
// cut-line colour and the number of steps. Works on copies; the caller stores them on OK.
#pragma once

#include <QDialog>

#include "view/viewsettings.h"

class QCheckBox;
class QPushButton;
class QSlider;

namespace faltrix {

class CDlgEigenschaftenSchnitte : public QDialog {
  Q_OBJECT
 public:
  static constexpr int DialogId = 156;

  explicit CDlgEigenschaftenSchnitte(QWidget* parent);

  void setValues(const ViewSettings& settings);
  // Stores the flags, the chosen colour and the step count (at least 1).
  void storeValues(ViewSettings& settings) const;

 private:
  void updateControls();
  void chooseColor();

  QCheckBox* showLines_;
  QCheckBox* transparency_;
  QCheckBox* automatic_;
  QPushButton* colorButton_;
  QSlider* steps_;
  ColorRef userColor_ = 0;
  ColorRef autoColor_ = 0;
};

}  // namespace faltrix
