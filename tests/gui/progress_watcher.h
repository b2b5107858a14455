// Records the progress windows a command shows, which are gone again when it returns.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QStringList>
#include <functional>

#include "dialogs/dlgprogressbar.h"

namespace faltrix::test {

// Records the texts of the progress windows shown and whether the view could draw meanwhile.
class ProgressWatcher : public QObject {
 public:
  explicit ProgressWatcher(QWidget* view) : view_(view) { qApp->installEventFilter(this); }
  ~ProgressWatcher() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Show && qobject_cast<CDlgProgressBar*>(object)) {
      texts << object->findChild<QLabel*>("ctl1125")->text();
      viewUpdatesWhileShown = viewUpdatesWhileShown || view_->updatesEnabled();
      if (onShow) onShow(static_cast<CDlgProgressBar*>(object));
    }
    return false;
  }
  QStringList texts;
  bool viewUpdatesWhileShown = false;
  std::function<void(CDlgProgressBar*)> onShow;  // told of every bar shown

 private:
  QWidget* view_;
};

}  // namespace faltrix::test
