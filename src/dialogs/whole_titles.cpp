#include "dialogs/whole_titles.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>

namespace faltrix {
namespace {

class TitleWidthFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() != QEvent::Show) return false;
    auto* dialog = qobject_cast<QDialog*>(object);
    if (!dialog || !dialog->isWindow() || dialog->windowTitle().isEmpty()) return false;
    // The title font is the window manager's; the bold title font is a fair estimate, and the
    // buttons of the title bar take about 120 pixels.
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    const int needed = QFontMetrics(font).horizontalAdvance(dialog->windowTitle()) + 120;
    if (dialog->width() < needed) dialog->resize(needed, dialog->height());
    return false;
  }
};

}  // namespace

void keepDialogTitlesWhole(QCoreApplication& application) {
  application.installEventFilter(new TitleWidthFilter(&application));
}

}  // namespace faltrix
