// CDlgKoordinatenRaster: "Koordinatenraster", whether and how finely the grid is drawn, its value
// labels with their font, and its colour.
#pragma once

#include <QDialog>

#include "viewcore/grid_settings.h"

class QCheckBox;
class QLabel;

namespace faltrix {

class CColorButton;

class CDlgKoordinatenRaster : public QDialog {
  Q_OBJECT
 public:
  static constexpr int DialogId = 138;

  CDlgKoordinatenRaster(QWidget* parent, const GridChoice& choice, ColorRef automaticColor);
  GridChoice choice() const;

 private:
  void enableControls();
  void chooseFont();
  GridFont font_;
  QCheckBox *show_, *fine_, *labels_, *largeDigits_, *colorAuto_;
  QLabel* fontText_;
  CColorButton* color_;
};

}  // namespace faltrix
