// CDlgSchnittebene: the borderless slider window that drags the cut plane through the model
// (dialog 157), with the plane's place beside it. Escape closes it; it deletes itself when closed.
#pragma once

#include <QDialog>
#include <functional>

class QKeyEvent;
class QLabel;
class QSlider;

namespace faltrix {

class CDlgSchnittebene : public QDialog {
  Q_OBJECT
 public:
  explicit CDlgSchnittebene(QWidget* owner);

  // Moves the thumb to fraction x (clamped to 0..1) of the range without reporting it.
  void setFraction(double x);
  // The plane's place beside the slider ("Schnitt X = -3.25").
  void setPlaceText(const QString& text);
  int position() const { return position_; }
  QSlider* slider() const { return slider_; }

  // Told the fraction the user moved the thumb to.
  std::function<void(double)> fractionMoved;
  // Told that the user closed the window with Escape, just before it closes.
  std::function<void()> closedByUser;


 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void userMoved(int value);

  static constexpr int kMin = 0, kMax = 10000;
  QSlider* slider_;
  QLabel* place_;
  int position_ = 5000;
  bool setting_ = false;
};

}  // namespace faltrix
