// CDlgFreieRaenderAnzeigen: "Randsegmente anzeigen", which boundary segments are drawn, with or
// without end points, the transparent model and the two boundary colours.
#pragma once

#include <QDialog>

#include "viewcore/overlay_display.h"

class QCheckBox;

namespace faltrix {

class CColorButton;

class CDlgFreieRaenderAnzeigen : public QDialog {
  Q_OBJECT
 public:
  static constexpr int DialogId = 140;

  // `settings` gives the automatic colours.
  CDlgFreieRaenderAnzeigen(QWidget* parent, const BoundaryChoice& choice,
                           const ViewSettings& settings);
  BoundaryChoice choice() const;

 private:
  void enableColors();
  QCheckBox *mesh_, *isolated_, *meshEndPoints_, *isolatedEndPoints_, *transparent_, *auto_;
  CColorButton *meshColor_, *isolatedColor_;
};

}  // namespace faltrix
