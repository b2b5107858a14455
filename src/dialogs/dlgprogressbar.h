// CDlgProgressBar: a modeless, captionless window with a text line and a bar. The core works on
// the user-interface thread without a message loop, so every change repaints the window at once
// and lets the window system's events (but no user input) through.
#pragma once

#include <QDialog>
#include <QElapsedTimer>

class QLabel;
class QProgressBar;

namespace faltrix {

class CDlgProgressBar : public QDialog {
  Q_OBJECT
 public:
  explicit CDlgProgressBar(QWidget* parent);

  // Creates and centres the window over its parent on the first call.
  void show();
  void setText(const QString& text);
  void setRange(int low, int high);
  void setPosition(int position);
  // Closes the window; the object deletes itself.
  void close();

 private:
  void repaintNow();

  QLabel* label_;
  QProgressBar* bar_;
  QString text_ = "AAA";
  bool shown_ = false;
  QElapsedTimer sinceEvents_;
  int low_ = 0, position_ = 0, high_ = 100;
};

}  // namespace faltrix
