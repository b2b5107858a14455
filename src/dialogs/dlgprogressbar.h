// CDlgProgressBar: a modeless, captionless window with a text line and a bar. The core works on
// the user-interface thread without a message loop, so every change repaints the window at once
// and lets the window system's events (but no user input) through. A bar for an operation that
// may be given up has the button "Abbrechen" and blocks input to the other windows, so that the
// events handled while asking for the button start nothing else.
#pragma once

#include <QDialog>
#include <QElapsedTimer>

class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace faltrix {

class CDlgProgressBar : public QDialog {
  Q_OBJECT
 public:
  explicit CDlgProgressBar(QWidget* parent);

  // Adds the cancel button; before the first show().
  void offerCancel();
  bool offersCancel() const { return cancelButton_ != nullptr; }
  // The cancel button (or Escape) was pressed.
  bool cancelled() const { return cancelled_; }

  // Creates and centres the window over its parent on the first call.
  void show();
  void setText(const QString& text);
  void setRange(int low, int high);
  void setPosition(int position);
  // Closes the window; the object deletes itself.
  void close();

  // Escape cancels where the bar offers it, and then leaves the bar open.
  void reject() override;

 private:
  void repaintNow();
  void cancel();

  QLabel* label_;
  QProgressBar* bar_;
  QVBoxLayout* rows_;
  QPushButton* cancelButton_ = nullptr;
  bool cancelled_ = false;
  bool closing_ = false;
  QString text_ = "AAA";
  bool shown_ = false;
  QElapsedTimer sinceEvents_;
  QElapsedTimer sincePaint_;
  static constexpr qint64 kPositionPaintInterval = 40;  // ms
  int low_ = 0, position_ = 0, high_ = 100;
};

}  // namespace faltrix
