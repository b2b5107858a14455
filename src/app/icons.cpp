#include "app/icons.h"

#include <QPainter>
#include <QPixmap>

namespace faltrix {
namespace {

struct IconChoice {
  int id;
  const char* theme;  // freedesktop icon name, or nullptr
  const char* label;  // short text of the drawn image
};

// clang-format off
constexpr IconChoice icons[] = {
  {57600, "document-new", "N"}, {57601, "document-open", "O"}, {57604, "document-save", "S"},
  {32805, nullptr, "A"}, {32804, nullptr, "B"}, {57607, "document-print", "P"},
  {57634, "edit-copy", "C"}, {32778, nullptr, "Pe"}, {32798, nullptr, "Rs"}, {32779, nullptr, "W"},
  {32874, nullptr, "WO"}, {32780, nullptr, "XYZ"}, {32796, nullptr, "#"}, {32790, nullptr, "N↑"},
  {32795, nullptr, "R"}, {32841, nullptr, "✂"}, {32834, nullptr, "−"}, {32835, nullptr, "1"},
  {32832, nullptr, "±"}, {32831, nullptr, "∗"}, {32842, nullptr, "E"}, {32843, nullptr, "X"},
  {32844, nullptr, "Y"}, {32847, nullptr, "Z"}, {32848, nullptr, "∥"}, {32853, nullptr, "⇅"},
  {32861, nullptr, "↔"}, {32855, nullptr, "◀"}, {32856, nullptr, "▶"}, {32940, nullptr, "⊢⊣"},
};
// clang-format on

QIcon drawnIcon(const QString& label) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setPen(QColor(40, 60, 120));
  painter.drawRect(0, 0, 15, 15);
  QFont font = painter.font();
  font.setPixelSize(label.size() > 2 ? 6 : label.size() > 1 ? 8 : 11);
  font.setBold(true);
  painter.setFont(font);
  painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, label);
  return QIcon(pixmap);
}

}  // namespace

QIcon commandIcon(int id) {
  for (const IconChoice& icon : icons) {
    if (icon.id != id) continue;
    const QIcon fallback = drawnIcon(QString::fromUtf8(icon.label));
    return icon.theme ? QIcon::fromTheme(icon.theme, fallback) : fallback;
  }
  return {};
}

QIcon programIcon() {
  return QIcon(":/faltrix/faltrix.png");
}

}  // namespace faltrix
