// CDlgDruckbild (dialog 130 "Druckbild"): how the view picture goes onto the paper, centred and
// with a white background.
#pragma once

#include <QDialog>

#include "viewcore/viewsettings.h"

class QCheckBox;

namespace faltrix {

class CDlgDruckbild : public QDialog {
  Q_OBJECT
 public:
  static constexpr int DialogId = 130;

  explicit CDlgDruckbild(QWidget* parent);

  void setValues(const ViewSettings& settings);
  // Stores both flags back (on OK).
  void storeValues(ViewSettings& settings) const;

 private:
  QCheckBox* centered_;
  QCheckBox* whiteBackground_;
};

}  // namespace faltrix
