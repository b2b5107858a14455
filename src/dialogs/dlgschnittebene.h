// CDlgSchnittebene: the borderless slider window that drags the cut plane through the model
// (dialog 157). It deletes itself when closed.
#pragma once

#include <QDialog>
#include <functional>

class QSlider;

namespace faltrix {

class CDlgSchnittebene : public QDialog {
  Q_OBJECT
 public:
  explicit CDlgSchnittebene(QWidget* owner);

  // Moves the thumb to fraction x (clamped to 0..1) of the range without reporting it.
  void setFraction(double x);
  int position() const { return position_; }
  QSlider* slider() const { return slider_; }

  // Told the fraction the user moved the thumb to.
  std::function<void(double)> fractionMoved;

 private:
  void userMoved(int value);

  static constexpr int kMin = 0, kMax = 10000;
  QSlider* slider_;
  int position_ = 5000;
  bool setting_ = false;
};

}  // namespace faltrix
