// CDlgFontEx: a font chooser with a title of its own that offers the face (scalable screen fonts
// only), the weight and italic. The effects (underline, strike-out) are shown with the font's
// values but cannot be changed; size and script are not offered.
#pragma once

#include <QDialog>

#include "viewcore/viewsettings.h"

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLabel;

namespace faltrix {

class CDlgFontEx : public QDialog {
  Q_OBJECT
 public:
  CDlgFontEx(QWidget* parent, const GridFont& font, const QString& title = "Schriftart");
  // The start font with the chosen face, weight and italic.
  GridFont font() const;

 private:
  void showSample();
  GridFont start_;
  bool faceChosen_ = false;
  QFontComboBox* face_;
  QComboBox* weight_;
  QCheckBox* italic_;
  QLabel* sample_;
};

}  // namespace faltrix
