#include "app/icons.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace faltrix {
namespace {

struct IconChoice {
  int id;
  const char* image;  // our drawing: resources/icons/<image>.svg
  bool themeFirst;    // a generic file action: the desktop's icon where the theme has one
};

// clang-format off
constexpr IconChoice icons[] = {
  {57600, "document-new", true}, {57601, "document-open", true}, {57604, "document-save", true},
  {57607, "document-print", true},
  {32805, "save-ascii", false}, {32804, "save-binary", false}, {57634, "snapshot", false},
  {32778, "central_projection", false}, {32798, "backfaces", false}, {32779, "wireframe", false},
  {32874, "wireframe-overlay", false}, {32780, "axes", false}, {32796, "grid", false},
  {32790, "normals", false}, {32795, "boundary", false}, {32841, "cut-toolbar", false},
  {32834, "hide-single", false}, {32835, "show-only", false}, {32832, "invert-visibility", false},
  {32831, "show-all", false}, {32940, "measure", false},
  {32842, "cut-properties", false}, {32843, "cut-x", false}, {32844, "cut-y", false},
  {32847, "cut-z", false}, {32848, "cut-parallel", false}, {32853, "cut-reverse", false},
  {32861, "cut-slider", false}, {32855, "cut-step-back", false}, {32856, "cut-step-forward", false},
  {32777, "view-iso", false}, {32771, "view-top", false}, {32772, "view-bottom", false},
  {32773, "view-left", false}, {32774, "view-right", false}, {32775, "view-front", false},
  {32776, "view-back", false},
};
// clang-format on

// The drawing rendered at the usual toolbar and menu sizes and their doubles, so that every size
// and screen ratio gets a sharp image of its own rather than a scaled one.
QIcon drawnIcon(const char* image) {
  QSvgRenderer renderer(QString(":/faltrix/icons/%1.svg").arg(image));
  QIcon icon;
  if (!renderer.isValid()) return icon;
  for (int side : {16, 20, 24, 32, 40, 48, 64}) {
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    painter.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

}  // namespace

QIcon commandIcon(int id) {
  for (const IconChoice& icon : icons) {
    if (icon.id != id) continue;
    const QIcon drawn = drawnIcon(icon.image);
    return icon.themeFirst ? QIcon::fromTheme(icon.image, drawn) : drawn;
  }
  return {};
}

QIcon programIcon() {
  return QIcon(":/faltrix/faltrix.png");
}

}  // namespace faltrix
