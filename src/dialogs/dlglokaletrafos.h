// CDlgLokaleTrafos: "Dynamische Ansichten", the speeds of the trackball rotation and of the zoom
// (0 slow, 1 normal, 2 fast).
#pragma once

#include <QDialog>

#include "viewcore/viewsettings.h"

class QRadioButton;

namespace faltrix {

class CDlgLokaleTrafos : public QDialog {
  Q_OBJECT
 public:
  static constexpr int DialogId = 141;

  explicit CDlgLokaleTrafos(QWidget* parent);

  void setValues(const ViewSettings& settings);
  // Stores the two speeds back (on OK).
  void storeValues(ViewSettings& settings) const;

 private:
  QRadioButton* rotation_[3];
  QRadioButton* zoom_[3];
};

}  // namespace faltrix
