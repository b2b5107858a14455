// CDlgEigenschaftenSchnitte (dialog 156 "Eigenschaften Schnitte"): cut lines, transparency, the
// cut-line colour and the number of steps. Works on copies; the caller stores them on OK.
#pragma once

#include <QDialog>
#include <string>

#include "viewcore/viewsettings.h"

class QCheckBox;
class QLabel;
class QSlider;

namespace faltrix {

class CColorButton;

class CDlgEigenschaftenSchnitte : public QDialog {
  Q_OBJECT
 public:
  static constexpr int DialogId = 156;

  explicit CDlgEigenschaftenSchnitte(QWidget* parent);

  void setValues(const ViewSettings& settings);
  // Stores the flags, the chosen colour and the step count (at least 1).
  void storeValues(ViewSettings& settings) const;
  // The measured section of the active cut (sectionText); "" leaves "Kein Schnitt aktiv".
  void setSectionText(const std::string& text);

 private:
  void updateControls();

  QCheckBox* showLines_;
  QCheckBox* transparency_;
  QCheckBox* automatic_;
  CColorButton* colorButton_;
  QSlider* steps_;
  QLabel* section_;
};

}  // namespace faltrix
