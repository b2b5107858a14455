// CDlgEigenschaftenSchnitte (dialog 156 "Eigenschaften Schnitte"): cut lines, transparency, the
// cut-line colour and the number of steps. Works on copies; the caller stores them on OK.
#pragma once

#include <QDialog>
#include <optional>
#include <string>

#include "cuts/planar_cut.h"
#include "transform/number_fields.h"
#include "viewcore/viewsettings.h"

class QCheckBox;
class QLabel;
class QSlider;

namespace faltrix {

class CColorButton;
class CNumberEdit;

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
  // The active cut, whose place the dialog shows and takes typed; without it the field is off.
  void setCut(const PlanarCut& cut);
  // The place typed for the plane, when the user changed the shown one.
  std::optional<double> typedCoordinate() const;

  // OK with 0 steps or a place outside the model is refused with a message; the dialog stays
  // open with everything as typed.
  void accept() override;

 private:
  void updateControls();

  QCheckBox* showLines_;
  QCheckBox* transparency_;
  QCheckBox* automatic_;
  CColorButton* colorButton_;
  QSlider* steps_;
  QLabel* section_;
  QLabel* placeAxis_;
  CNumberEdit* placeEdit_;
  QLabel* placeRange_;
  std::optional<PlanarCut> cut_;
  CoordinateField place_{""};
  std::string shownPlace_;
};

}  // namespace faltrix
