// CDlgGrafikStandard: "Grafik Standards", the graphics defaults: smoothing and shading, the axis
// system's style and colours, line, edge and point sizes, the object, background and highlight
// colours, transparency, back-face shading and the light; with a reset of all of them.
#pragma once

#include <QDialog>

#include "viewcore/viewsettings.h"

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace faltrix {

class CColorButton;

class CDlgGrafikStandard : public QDialog {
  Q_OBJECT
 public:
  static constexpr int DialogId = 131;

  // The entries of "Punkte" for the largest point size the driver reports: at most 24, and 8
  // when it reports less than 2; of "Linien" and "Ränder" for the largest line width: 8 when it
  // reports more than 8 or less than 2.
  static int pointSizeEntries(int largestReported);
  static int lineWidthEntries(int largestReported);

  // `settings` is the dialog's copy; the lists are filled for the driver's largest sizes.
  CDlgGrafikStandard(QWidget* parent, const ViewSettings& settings, int largestPointSize,
                     int largestLineWidth);

  // The values as chosen, for OK. objectColorChanged(): a colour was chosen for "Objekte" or the
  // dialog was reset.
  const ViewSettings& values();
  bool objectColorChanged() const { return objectColorChanged_; }

 private:
  void showValues();
  void resetAll();
  void updateEnabling();

  ViewSettings values_;
  bool objectColorChanged_ = false;
  QCheckBox *smoothing_, *shading_, *colorSmoothing_, *brightColors_, *transparency_;
  QRadioButton* axisStyle_[3];
  QRadioButton* axisColor_[2];
  QRadioButton* backface_[3];
  QRadioButton* light_[2];
  QComboBox *lines_, *edges_, *points_;
  CColorButton *object_, *background_, *highlight_;
};

}  // namespace faltrix
