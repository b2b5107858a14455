// Overlays of the view: axis system, coordinate grid, axis letters, grid values and the blinking
// caption. Lines and arrows are drawn with OpenGL; all text is drawn with QPainter over the
// finished GL picture, projected from model points where it labels them.
#include <GL/gl.h>
#include <GL/glu.h>

#include <QFont>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "dialogs/dlgkoordinatenraster.h"
#include "model/modelstore.h"
#include "render/gl_state.h"
#include "view/faltrixview.h"
#include "viewcore/axis_style.h"

namespace faltrix {
namespace {

QColor toQColor(const ColorFloats& c) {
  return QColor::fromRgbF(c[0], c[1], c[2]);
}

void vertexOnPlane(int a, double u, int b, double v) {
  double p[3] = {0, 0, 0};
  p[a] = u;
  p[b] = v;
  glVertex3dv(p);
}

// Lines across the plane spanned by axes a and b at the given values of a, running over b.
void linesAcross(int a, const std::vector<double>& values, int b, double from, double to) {
  glBegin(GL_LINES);
  for (double u : values) {
    vertexOnPlane(a, u, b, from);
    vertexOnPlane(a, u, b, to);
  }
  glEnd();
}

// Draws a cylinder and cone along +z of length L; the caller turns z onto the axis.
void arrow(GLUquadric* quadric, double length) {
  const double r = axisConeRadius(length);
  gluCylinder(quadric, r / 3, r / 3, 0.9 * length, 16, 1);
  glPushMatrix();
  glTranslated(0, 0, 0.9 * length);
  gluCylinder(quadric, r, 0.0, 0.1 * length, 16, 1);
  glPopMatrix();
}

QFont gridLabelFont(const GridFont& f) {
  QFont font(
      QString::fromLatin1(f.faceName.data(), int(strnlen(f.faceName.data(), f.faceName.size()))));
  font.setWeight(static_cast<QFont::Weight>(std::clamp<int>(f.weight, 1, 1000)));
  font.setItalic(f.italic);
  font.setUnderline(f.underline);
  font.setStrikeOut(f.strikeOut);
  return font;
}

}  // namespace

void CFaltrixView::drawOverlays() {
  if (!captionStarted_) {
    captionStarted_ = true;
    captionTimer_.setInterval(CaptionBlink::IntervalMs);
    connect(&captionTimer_, &QTimer::timeout, this, &CFaltrixView::captionTick);
    caption_.firstFrame(settings_.captionBlinkOff != 0);
    if (caption_.timerRunning()) captionTimer_.start();
  }
  pointLabels_.clear();
  const Vec3& d = camera_.viewDir();
  glNormal3d(-d[0], -d[1], -d[2]);
  if (settings_.showAxisSystem) drawAxisSystem();
  drawGrid();
  drawScreenTexts();
}

void CFaltrixView::drawAxisSystem() {
  const double L = axisLength_;
  const int style = settings_.axisStyle;
  GLint polygonMode[2] = {GL_FILL, GL_FILL};
  glGetIntegerv(GL_POLYGON_MODE, polygonMode);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);

  // Black instead of white on a printed white page.
  // The page's white replaces exactly the background colour: on a black background the letters
  // are one step off black so that they stay.
  const bool blackBackground = (settings_.backgroundColor & 0xFFFFFF) == 0;
  const float white = !printColours_ ? 1.0f : blackBackground ? 1.0f / 255.0f : 0.0f;
  const char* letters[] = {"X", "Y", "Z"};
  for (int i = 0; i < 3; ++i) {
    Vec3 p{0, 0, 0};
    p[i] = 1.1 * L;
    pointLabels_.push_back({p, letters[i], {white, white, white}, 12, true});
  }

  const auto colors = axisColors(style, settings_.axisColorMode, settings_.brightColors != 0);
  if (style == 0) {
    if (axisDirty_ && axisList_) glDeleteLists(axisList_, 1), axisList_ = 0;
    if (!axisList_) {
      axisList_ = glGenLists(1);
      glNewList(axisList_, GL_COMPILE);
      GLUquadric* quadric = gluNewQuadric();
      gluQuadricNormals(quadric, GLU_SMOOTH);
      const double turns[3][4] = {{90, 0, 1, 0}, {-90, 1, 0, 0}, {0, 0, 0, 1}};
      for (int i = 0; i < 3; ++i) {
        glColor3fv(colors[i].data());
        glPushMatrix();
        glRotated(turns[i][0], turns[i][1], turns[i][2], turns[i][3]);
        arrow(quadric, L);
        glPopMatrix();
      }
      gluDeleteQuadric(quadric);
      glEndList();
    }
    glCallList(axisList_);
    axisDirty_ = false;
  } else {
    glDisable(GL_CULL_FACE);
    if (style == 2) {
      glLineStipple(1, axisStipple(style));
      glEnable(GL_LINE_STIPPLE);
    }
    glLineWidth(smoothingWidth(settings_, settings_.edgeWidth));
    glBegin(GL_LINES);
    for (int i = 0; i < 3; ++i) {
      double end[3] = {0, 0, 0};
      end[i] = L;
      glColor3fv(colors[i].data());
      glVertex3d(0, 0, 0);
      glVertex3dv(end);
    }
    glEnd();
    glLineStipple(1, 0xFFFF);
    glDisable(GL_LINE_STIPPLE);
    glLineWidth(smoothingWidth(settings_, settings_.lineWidth));
    if (!settings_.showBackfaces) glEnable(GL_CULL_FACE);
  }
  glPolygonMode(GL_FRONT_AND_BACK, polygonMode[0]);
  setObjectColour(settings_);
}

void CFaltrixView::deleteOverlayLists() {
  if (axisList_) glDeleteLists(axisList_, 1);
  axisList_ = 0;
  deleteGridLists();
}

void CFaltrixView::deleteGridLists() {
  for (unsigned& list : gridLists_) {
    if (list) glDeleteLists(list, 1);
    list = 0;
  }
}

void CFaltrixView::compileGridLists() {
  const double w = grid_.step;
  for (int k = 0; k < 3; ++k) {
    const int a = (k + 1) % 3, b = (k + 2) % 3;
    gridLists_[k] = glGenLists(1);
    glNewList(gridLists_[k], GL_COMPILE);
    for (auto [u, v] : {std::pair{a, b}, std::pair{b, a}}) {
      const double from = grid_.start[v] - w / 4, to = grid_.end[v] + w / 4;
      linesAcross(u, gridMajorValues(grid_, u), v, from, to);
      glEnable(GL_LINE_STIPPLE);
      glLineStipple(1, 0xAAAA);
      linesAcross(u, gridHalfValues(grid_, u), v, from, to);
      if (settings_.fineGrid) {
        glLineStipple(1, 0x1111);
        linesAcross(u, gridFineValues(grid_, u), v, from, to);
      }
      glLineStipple(1, 0xFFFF);
      glDisable(GL_LINE_STIPPLE);
    }
    glEndList();
  }
}

void CFaltrixView::drawGrid() {
  if (!settings_.showGrid) {
    deleteGridLists();
    gridDirty_ = false;
    return;
  }
  GLint polygonMode[2] = {GL_FILL, GL_FILL};
  glGetIntegerv(GL_POLYGON_MODE, polygonMode);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  if (gridDirty_) deleteGridLists();
  gridDirty_ = false;
  const TrackedColor& tracked = settings_.gridColor;
  const ColorFloats colour = settings_.gridColorAuto ? tracked.autoFloats : tracked.userFloats;
  glColor3fv(colour.data());
  const Vec3 min{doc_.boundsMin[0], doc_.boundsMin[1], doc_.boundsMin[2]};
  const Vec3 max{doc_.boundsMax[0], doc_.boundsMax[1], doc_.boundsMax[2]};
  grid_ = gridLayoutFor(min, max);
  if (!gridLists_[0]) compileGridLists();

  const Vec3& d = camera_.viewDir();
  for (int k = 0; k < 3; ++k) {
    double shift[3] = {0, 0, 0};
    shift[k] = gridPlaneOffset(grid_, k, d[k]);
    glPushMatrix();
    glTranslated(shift[0], shift[1], shift[2]);
    glCallList(gridLists_[k]);
    glPopMatrix();
  }

  if (settings_.showGridLabels) {
    const double w = grid_.step, h = gridLabelHeight(grid_, settings_.largeGridDigits != 0);
    const int pixels = labelPixels(grid_.start, h);
    for (int k = 0; k < 3; ++k) {
      if (std::abs(d[k]) < 0.1) continue;  // a plane seen edge-on would pile its labels up
      const int a = (k + 1) % 3, b = (k + 2) % 3;
      for (auto [u, v] : {std::pair{a, b}, std::pair{b, a}}) {
        // Along the edge of the plane nearest to the viewer, half a label height outside.
        Vec3 p{};
        p[k] = gridPlaneOffset(grid_, k, d[k]);
        p[v] = d[v] > 0 ? grid_.start[v] - w / 4 - h : grid_.end[v] + w / 4 + h;
        for (double value : gridMajorValues(grid_, u)) {
          p[u] = value;
          pointLabels_.push_back({p, gridValueText(value), colour, pixels, false, true});
        }
      }
    }
  }
  glPolygonMode(GL_FRONT_AND_BACK, polygonMode[0]);
  setObjectColour(settings_);
}

int CFaltrixView::labelPixels(const Vec3& at, double height) const {
  GLdouble model[16], projection[16];
  GLint viewport[4];
  glGetDoublev(GL_MODELVIEW_MATRIX, model);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  glGetIntegerv(GL_VIEWPORT, viewport);
  const Vec3& up = lastFrame_.up;
  double x0, y0, z0, x1, y1, z1;
  gluProject(at[0], at[1], at[2], model, projection, viewport, &x0, &y0, &z0);
  gluProject(at[0] + height * up[0], at[1] + height * up[1], at[2] + height * up[2], model,
             projection, viewport, &x1, &y1, &z1);
  const double pixels = std::hypot(x1 - x0, y1 - y0) / textScale();
  if (!std::isfinite(pixels)) return 12;
  return std::clamp(static_cast<int>(std::lround(pixels)), 6, 48);
}

void CFaltrixView::drawScreenTexts() {
  GLdouble model[16], projection[16];
  GLint viewport[4];
  glGetDoublev(GL_MODELVIEW_MATRIX, model);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  glGetIntegerv(GL_VIEWPORT, viewport);
  const double ratio = textScale();

  // Where each label projects; labels behind the model stay hidden as depth-tested GL text would.
  std::vector<QPointF> places(pointLabels_.size(), QPointF(-1e9, -1e9));
  for (std::size_t i = 0; i < pointLabels_.size(); ++i) {
    const Vec3& p = pointLabels_[i].point;
    double x, y, z;
    if (!gluProject(p[0], p[1], p[2], model, projection, viewport, &x, &y, &z)) continue;
    const int px = static_cast<int>(x), py = static_cast<int>(y);
    if (z >= 0.0 && z <= 1.0 && px >= viewport[0] && py >= viewport[1] &&
        px < viewport[0] + viewport[2] && py < viewport[1] + viewport[3]) {
      float depth = 1.0f;
      glReadPixels(px, py, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
      if (depth < z - 1e-4) continue;
    }
    places[i] = QPointF(x / ratio, (viewport[3] - y) / ratio);
  }

  // The painter draws its glyphs as polygons: in wireframe mode they would be outlines. The next
  // frame sets the mode again.
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  QPainter painter;
  painter.begin(pictureDevice_ ? pictureDevice_ : static_cast<QPaintDevice*>(this));
  if (pictureDevice_) painter.scale(ratio, ratio);
  painter.setRenderHint(QPainter::TextAntialiasing);
  for (std::size_t i = 0; i < pointLabels_.size(); ++i) {
    const PointText& label = pointLabels_[i];
    if (places[i].x() < -1e8) continue;
    QFont font("Arial");
    if (label.inGridFont) font = gridLabelFont(settings_.gridFont);
    font.setPixelSize(label.pixelHeight);
    if (label.bold) font.setBold(true);
    painter.setFont(font);
    painter.setPen(toQColor(label.colour));
    const QPointF at = places[i];
    const QRectF box(at.x() - 200, at.y() - label.pixelHeight, 400, 2 * label.pixelHeight);
    painter.drawText(box, Qt::AlignCenter, QString::fromStdString(label.text));
  }

  drawMeasurementLabel(painter);
  // The caption goes on top of a kept copy of the frame, so that its blinking need not draw the
  // model again. A frame that took long is kept too: Qt paints a window twice as it shows it.
  const bool onScreen = !pictureDevice_ && !printColours_;
  const bool slow = std::chrono::steady_clock::now() - frameStart_ > std::chrono::milliseconds(50);
  if (onScreen && (caption_.timerRunning() || slow)) {
    painter.end();
    frameUnderCaption_.keep(viewport[0], viewport[1], viewport[2], viewport[3]);
    keptFrameCurrent_ = true;
    painter.begin(this);
  } else if (onScreen) {
    frameUnderCaption_.forget();
  }
  paintCaption(painter, viewport[3]);
  painter.end();
}

void CFaltrixView::paintCaption(QPainter& painter, int viewportHeight) {
  const double ratio = textScale();
  painter.setRenderHint(QPainter::TextAntialiasing);
  const std::vector<ScreenFont> fonts = captionFonts();
  for (const ScreenText& line : screenTexts_) {
    const ScreenFont& f = fonts[static_cast<std::size_t>(line.font) % fonts.size()];
    QFont font(QString::fromStdString(f.face));
    font.setPixelSize(f.height);
    font.setWeight(static_cast<QFont::Weight>(f.weight));
    font.setItalic(f.italic);
    painter.setFont(font);
    painter.setPen(toQColor(line.colour));
    // Window pixels count from the lower left corner; the base line sits at that pixel.
    painter.save();
    painter.translate(line.x, viewportHeight / ratio - line.y);
    if (f.direction == 'U') painter.rotate(-90);
    if (f.direction == 'L') painter.rotate(180);
    if (f.direction == 'D') painter.rotate(90);
    painter.drawText(QPointF(0, 0), QString::fromStdString(line.text));
    painter.restore();
  }
}

void CFaltrixView::captionTick() {
  caption_.tick();
  screenTexts_ = buildCaption(caption_.visible(), settings_.backgroundColorFloats);
  QOpenGLWidget::update();  // the kept frame stays current
}

void CFaltrixView::toggleCaptionBlinking() {
  caption_.toggle(settings_.captionBlinkOff);
  if (caption_.timerRunning())
    captionTimer_.start(CaptionBlink::IntervalMs);
  else
    captionTimer_.stop();
  screenTexts_ = buildCaption(caption_.visible(), settings_.backgroundColorFloats);
  update();
}

void CFaltrixView::gridDialogCommand() {
  CDlgKoordinatenRaster dialog(this, gridChoiceFor(settings_), settings_.gridColor.autoValue);
  if (dialog.exec() == QDialog::Accepted && applyGridChoice(dialog.choice(), settings_))
    gridDirty_ = true;
  if (!context()) return;  // not shown yet: the first frame applies the state
  makeCurrent();
  applyGlState(settings_);
  doneCurrent();
}

}  // namespace faltrix
