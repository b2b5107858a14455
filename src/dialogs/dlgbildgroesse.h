// CDlgBildGroesse: "Bildgröße", the size of a saved picture: that of the view, or a width and
// height the user enters.
#pragma once

#include <QDialog>
#include <QSize>

class QRadioButton;
class QSpinBox;

namespace faltrix {

class CDlgBildGroesse : public QDialog {
  Q_OBJECT
 public:
  // Pictures up to this many pixels a side; the graphics driver may allow less.
  static constexpr int MaxSide = 8192;

  CDlgBildGroesse(QWidget* parent, QSize viewSize);
  // The chosen size; the view's size unless "Eigene Größe" is chosen.
  QSize pictureSize() const;

 private:
  QSize viewSize_;
  QRadioButton* custom_;
  QSpinBox *width_, *height_;
};

}  // namespace faltrix
