// CDlgNormalenAnzeigen: "Darstellung der Normalen", whether the normals are drawn, their length
// (automatic or typed) and their colour.
#pragma once

#include <QDialog>

#include "viewcore/overlay_display.h"

class QCheckBox;

namespace faltrix {

class CColorButton;
class CNumberEdit;

class CDlgNormalenAnzeigen : public QDialog {
  Q_OBJECT
 public:
  static constexpr int DialogId = 136;

  CDlgNormalenAnzeigen(QWidget* parent, const NormalLengthField& length,
                       const NormalsChoice& choice, ColorRef automaticColor);
  const NormalLengthField& length() const { return length_; }
  NormalsChoice choice() const;

 private:
  void enableControls();
  void showLength();
  NormalLengthField length_;
  QCheckBox *show_, *lengthAuto_, *colorAuto_;
  CNumberEdit* edit_;
  CColorButton* color_;
};

}  // namespace faltrix
