#include "dialogs/paint_now.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QWidget>
#include <QWindow>

namespace faltrix {

void paintNow(QWidget* window) {
  // The window system maps a new window asynchronously; until it is exposed nothing drawn into
  // it reaches the screen.
  QElapsedTimer waited;
  waited.start();
  while (!(window->windowHandle() && window->windowHandle()->isExposed()) &&
         waited.elapsed() < 500) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QThread::msleep(5);
  }
  window->repaint();
}

}  // namespace faltrix
