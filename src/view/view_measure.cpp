// CFaltrixView: measuring distances and angles with the mouse, the overlay of the measurement,
// and the status-bar figures of the measurement and the cut's section.
#include <GL/gl.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>

#include "cuts/cut_position.h"
#include "model/modelstore.h"
#include "view/faltrixview.h"

namespace faltrix {
namespace {

constexpr double kSnapPixels = 8.0;

}  // namespace

// Switching the mode in either direction drops the points picked so far, so re-entering the mode
// always starts an empty measurement.
void CFaltrixView::toggleMeasureMode() {
  measureMode_ = !measureMode_;
  measure_.clear();
  setSelectionCursor();
  publishInfo();
  update();
}

void CFaltrixView::measureWithMouse(int x, int y, bool triangle) {
  const PickResult pick = pickTriangle(doc_, pickRay(lastFrame_, x, y, keptSide()));
  // A click that hits no triangle leaves the measurement and the status text unchanged.
  if (pick.triangle < 0) return;
  // Shift at release adds the hit triangle itself; otherwise the hit point is added, moved onto a
  // triangle corner if one lies within the snap radius.
  if (triangle)
    measure_.addTriangle(pick);
  else
    measure_.addPoint(snapToCorner(pick, lastFrame_, x, y, kSnapPixels * devicePixelRatioF()));
  publishInfo();
  update();
}

void CFaltrixView::escapeMeasuring() {
  // Escape works in two stages: the first press clears picked points, a press with nothing picked
  // leaves measuring mode.
  if (measure_.count() == 0) {
    toggleMeasureMode();
    return;
  }
  clearMeasurement();
}

void CFaltrixView::clearMeasurement() {
  measure_.clear();
  publishInfo();
  update();
}

void CFaltrixView::copyMeasurement() {
  // An incomplete measurement leaves the clipboard as it was.
  if (!measure_.complete()) return;
  QGuiApplication::clipboard()->setText(QString::fromStdString(measure_.text()));
}

void CFaltrixView::publishInfo() {
  // Without a status callback nothing is built. Non-empty parts are joined by three spaces, so a
  // lone part such as the measurement text "12.5" appears with no leading separator.
  if (!showInfo) return;
  std::string text = pickPrompt();
  const auto append = [&text](const std::string& part) {
    if (!part.empty()) text += (text.empty() ? "" : "   ") + part;
  };
  if (measureMode_) append(measure_.text());
  if (cut_.active()) append(section_ ? cutStatusText(cut_, *section_) : cutPositionText(cut_));
  showInfo(QString::fromStdString(text));
}

void CFaltrixView::drawMeasurement() {
  if (!measureMode_ || measure_.count() == 0) return;
  const ColorFloats& c = settings_.highlightColorFloats;
  const float ratio = static_cast<float>(devicePixelRatioF());
  // The pushed attributes let glPopAttrib undo the disabled lighting, depth test and clip plane
  // and the changed point size and line width; with depth testing off the points stay visible
  // through the model.
  glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LIGHTING_BIT | GL_POINT_BIT | GL_LINE_BIT);
  glDisable(GL_LIGHTING);
  glDisable(GL_COLOR_MATERIAL);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CLIP_PLANE0);
  glColor3f(c[0], c[1], c[2]);
  for (int i = 0; i < measure_.count(); ++i) {
    // A corner is marked larger than a point on a face.
    const MeasurePoint& p = measure_.point(i);
    // Sizes scale with the device pixel ratio, e.g. a corner is 22 pixels on a 2x screen.
    glPointSize((p.snapped ? 11.0f : 6.0f) * ratio);
    glBegin(GL_POINTS);
    glVertex3d(p.point[0], p.point[1], p.point[2]);
    glEnd();
  }
  // The connecting line is drawn only for a complete distance, between points 0 and 1.
  if (measure_.complete() && measure_.kind() == MeasureSession::Kind::Distance) {
    glLineWidth(2.0f * ratio);
    glBegin(GL_LINES);
    for (int i = 0; i < 2; ++i) {
      const Vec3& p = measure_.point(i).point;
      glVertex3d(p[0], p[1], p[2]);
    }
    glEnd();
  }
  glPopAttrib();
}

void CFaltrixView::drawMeasurementLabel(QPainter& painter) {
  if (!measureMode_ || !measure_.complete()) return;
  const Vec3& a = measure_.point(0).point;
  const Vec3& b = measure_.point(1).point;
  // The label anchors at the midpoint of points 0 and 1, projected to device pixels and divided by
  // the text scale into painter units.
  const std::array<double, 2> at =
      windowPosition(lastFrame_, {(a[0] + b[0]) / 2, (a[1] + b[1]) / 2, (a[2] + b[2]) / 2});
  const double ratio = textScale();
  const QString text = QString::fromStdString(measure_.text());
  QFont font("Arial");
  font.setPixelSize(14);
  font.setBold(true);
  painter.setFont(font);
  // A zero-sized rectangle with TextDontClip lets boundingRect grow to the text, placed 8 units
  // right of and 24 units above the midpoint.
  const QRectF box = painter.boundingRect(QRectF(at[0] / ratio + 8, at[1] / ratio - 24, 0, 0),
                                          Qt::AlignLeft | Qt::TextDontClip, text);
  const ColorFloats& back = settings_.backgroundColorFloats;
  // The box is widened 3 units sideways and 2 vertically and filled with the background colour at
  // 80% opacity so the text stays readable over the model.
  painter.fillRect(box.adjusted(-3, -2, 3, 2), QColor::fromRgbF(back[0], back[1], back[2], 0.8));
  const ColorFloats& c = settings_.highlightColorFloats;
  painter.setPen(QColor::fromRgbF(c[0], c[1], c[2]));
  painter.drawText(box, Qt::AlignLeft, text);
}

}  // namespace faltrix
