// CFaltrixView: mouse, wheel and keys turned into camera operations, the rotation centres and
// their markers, and the animated alignment of the view with a triangle edge.
#include <GL/gl.h>
#include <GL/glu.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <cmath>

#include "dialogs/dlglokaletrafos.h"
#include "model/modelstore.h"
#include "view/faltrixview.h"
#include "viewcore/picking.h"
#include "viewcore/virtual_keys.h"

namespace faltrix {
namespace {

// The virtual-key code of a toolkit key, or 0 for keys the view does not know.
int virtualKey(int key) {
  // Callers treat 0 as a key the camera ignores and hand the event to the base widget.
  switch (key) {
    case Qt::Key_Shift:
      return vk::Shift;
    case Qt::Key_Control:
      return vk::Control;
    case Qt::Key_PageUp:
      return vk::PageUp;
    case Qt::Key_PageDown:
      return vk::PageDown;
    case Qt::Key_Left:
      return vk::Left;
    case Qt::Key_Up:
      return vk::Up;
    case Qt::Key_Right:
      return vk::Right;
    case Qt::Key_Down:
      return vk::Down;
    case Qt::Key_Insert:
      return vk::Insert;
    case Qt::Key_F5:
      return vk::F5;
    case Qt::Key_F9:
      return vk::F9;
    default:
      // Letters and digits share their upper-case ASCII codes with the virtual keys.
      if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return key;
      return 0;
  }
}

Vec3 scaledBy(const Vec3& v, double s) {
  return {v[0] * s, v[1] * s, v[2] * s};
}

// Window positions in the camera's pixels.
QPoint devicePosition(const QWidget* widget, QPointF position) {
  // Logical positions are scaled and truncated, e.g. (100.6, 50.2) at ratio 1.5 becomes (150, 75),
  // the units the camera and picking use.
  const qreal ratio = widget->devicePixelRatioF();
  return {static_cast<int>(position.x() * ratio), static_cast<int>(position.y() * ratio)};
}

}  // namespace

void CFaltrixView::setupNavigation() {
  // A marker started by startMarkerTimer disappears one single-shot third of a second later.
  markerTimer_.setSingleShot(true);
  markerTimer_.setInterval(333);
  connect(&markerTimer_, &QTimer::timeout, this, [this] {
    deleteMarker();
    update();
  });
  // The repeating 26 ms timer drives alignmentStep until the alignment reports it has finished.
  alignTimer_.setInterval(26);
  connect(&alignTimer_, &QTimer::timeout, this, [this] { alignmentStep(); });
}

void CFaltrixView::showDynamicViews() {
  CDlgLokaleTrafos dialog(this);
  dialog.setValues(settings_);
  if (dialog.exec() == QDialog::Accepted) dialog.storeValues(settings_);
  // Speeds are reapplied even when the dialog was cancelled; the settings are then unchanged.
  camera_.setSpeeds(settings_.zoomSpeed, settings_.rotationSpeed);
}

void CFaltrixView::mousePressEvent(QMouseEvent* event) {
  const QPoint p = devicePosition(this, event->position());
  // While measuring, Shift picks triangles for an angle instead of centring the view.
  camera_.setKeyState(vk::Shift, (event->modifiers() & Qt::ShiftModifier) && !measureMode_);
  camera_.setKeyState(vk::Control, event->modifiers() & Qt::ControlModifier);
  if (event->button() == Qt::LeftButton) {
    stopAlignment();
    leftButtonDown_ = true;
    // The camera's mouseButton takes button 1 (left, and middle below) or 2 (right), and state 1
    // press, 0 release, 2 double click.
    camera_.mouseButton(1, 1, p.x(), p.y());
    // Whether to centre is decided by the camera from the Shift state set above.
    if (camera_.centreRequested()) {
      // The background unprojects to the far plane: centring still moves across the view.
      Vec3 point;
      // The result of depthPoint is not checked: a background click still yields a far-plane point
      // to centre on.
      depthPoint(p.x(), p.y(), point);
      camera_.centreOn(point);
    }
    // Kept so the release can tell a measuring click from a drag.
    measurePress_ = p;
    // F9 picks a rotation point, Control picks with the mouse; otherwise the press only starts a
    // camera drag.
    if (camera_.keyHeld(vk::F9))
      chooseRotationPoint(p.x(), p.y());
    else if (camera_.keyHeld(vk::Control))
      pickWithMouse(p.x(), p.y());
  } else if (event->button() == Qt::RightButton) {
    rightButtonDown(p.x(), p.y());
  } else if (event->button() == Qt::MiddleButton && !leftButtonDown_) {
    // The middle button pans, as in most 3D programs; Shift does not centre here.
    stopAlignment();
    // Ignored while the left button is down; the middle drag is passed to the camera as a left
    // drag with Shift cleared.
    middleButtonDown_ = true;
    camera_.setKeyState(vk::Shift, false);
    camera_.mouseButton(1, 1, p.x(), p.y());
  }
}

void CFaltrixView::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint p = devicePosition(this, event->position());
  if ((event->button() == Qt::LeftButton && leftButtonDown_) ||
      (event->button() == Qt::MiddleButton && middleButtonDown_)) {
    // Both flags clear together because left and middle drags both use camera button 1.
    leftButtonDown_ = middleButtonDown_ = false;
    camera_.mouseButton(1, 0, p.x(), p.y());
    // A click, not a pan: the mouse stayed within a few pixels. Ctrl and F9 clicks pick for
    // their own purposes.
    if (measureMode_ && !(event->modifiers() & Qt::ControlModifier) && !camera_.keyHeld(vk::F9) &&
        (p - measurePress_).manhattanLength() <= 3)
      measureWithMouse(p.x(), p.y(), event->modifiers() & Qt::ShiftModifier);
    update();
  } else if (event->button() == Qt::RightButton && rightButtonDown_) {
    rightButtonDown_ = false;
    camera_.mouseButton(2, 0, p.x(), p.y());
    deleteMarker();
    update();
  }
}

void CFaltrixView::mouseDoubleClickEvent(QMouseEvent* event) {
  const QPoint p = devicePosition(this, event->position());
  stopAlignment();
  if (event->button() == Qt::LeftButton) camera_.mouseButton(1, 2, p.x(), p.y());
  if (event->button() == Qt::RightButton) camera_.mouseButton(2, 2, p.x(), p.y());
  update();
}

void CFaltrixView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = devicePosition(this, event->position());
  // A middle drag reaches the camera through the same flag as a left drag.
  const bool panning = leftButtonDown_ || middleButtonDown_;
  camera_.mouseMove(panning, rightButtonDown_, false, p.x(), p.y());
  // Hover movement without a button does not repaint.
  if (panning || rightButtonDown_) update();
}

void CFaltrixView::wheelEvent(QWheelEvent* event) {
  stopAlignment();
  const QPoint p = devicePosition(this, event->position());
  // One notch is an angle delta of 120, so 240 gives 2 and -120 gives -1; integer division turns
  // deltas below 120 into 0.
  camera_.wheelAt(event->angleDelta().y() / 120, p.x(), p.y());
  update();
  event->accept();
}

void CFaltrixView::keyPressEvent(QKeyEvent* event) {
  // Escape is taken by measuring first, so it only closes the cut slider when not measuring.
  if (event->key() == Qt::Key_Escape && measureMode_) {
    escapeMeasuring();
    if (checksChanged) checksChanged();  // it may have left the mode
    return;
  }
  if (event->key() == Qt::Key_Escape && cutSlider_) {
    closeCutSliderByUser();
    return;
  }
  const int k = virtualKey(event->key());
  if (k == 0) {
    QOpenGLWidget::keyPressEvent(event);
    return;
  }
  // Auto-repeated presses leave a running alignment alone; only a fresh press stops it.
  if (!event->isAutoRepeat()) stopAlignment();
  // Read before keyDown so F9 and F5 act once per physical press, not per repeat.
  const bool alreadyDown = camera_.keyHeld(k);
  camera_.keyDown(k);
  if (k == vk::PageUp || k == vk::PageDown || k == vk::Insert) update();
  if (k == vk::F9 && !alreadyDown) camera_.clearRotationMode();
  if (k == vk::F5 && !alreadyDown) toggleCaptionBlinking();
  // Left and Right both reach the camera and, with an active cut, also step the cut.
  if ((k == vk::Left || k == vk::Right) && cut_.active()) stepCutCommand(k == vk::Right);
}

void CFaltrixView::keyReleaseEvent(QKeyEvent* event) {
  // The toolkit repeats a held key as release and press pairs; only the last release counts.
  if (event->isAutoRepeat()) return;
  const int k = virtualKey(event->key());
  // Unknown keys arrive here as 0 and are still passed to keyUp before the base class gets them.
  camera_.keyUp(k);
  if (k == vk::Control) {
    deleteMarker();
    if (leftButtonDown_ || rightButtonDown_) update();
  }
  if (k == 0) QOpenGLWidget::keyReleaseEvent(event);
}

void CFaltrixView::stopAlignment() {
  // Does nothing unless an alignment animation is running.
  if (!alignment_.running()) return;
  alignment_.stop();
  deleteMarker();
  alignTimer_.stop();
}

void CFaltrixView::rightButtonDown(int x, int y) {
  stopAlignment();
  rightButtonDown_ = true;
  camera_.mouseButton(2, 1, x, y);
  // With F9 the picked edge becomes the rotation axis and is marked briefly; a miss removes any
  // marker.
  if (camera_.keyHeld(vk::F9)) {
    const PickResult pick = pickEdge(doc_, lastFrame_, x, y, keptSide());
    if (pick.triangle >= 0) {
      camera_.setRotationAxis(pick.edgeStart, pick.edgeEnd, pick.edgeDirection);
      setLineMarker(pick.edgeStart, pick.edgeEnd);
      startMarkerTimer();
    } else {
      deleteMarker();
    }
  }
  const bool xHeld = camera_.keyHeld(vk::X), yHeld = camera_.keyHeld(vk::Y),
             zHeld = camera_.keyHeld(vk::Z);
  if (xHeld || yHeld || zHeld) {
    // Held letters combine, e.g. X and Y together give the diagonal axis (L, L, 0).
    const Vec3 d{xHeld ? axisLength_ : 0.0, yHeld ? axisLength_ : 0.0, zHeld ? axisLength_ : 0.0};
    camera_.setRotationAxis({0, 0, 0}, d, d);
    // The marker runs from 20% before the origin to 20% past the axis end.
    setLineMarker(scaledBy(d, -0.2), scaledBy(d, 1.2));
    startMarkerTimer();
  }
  if (camera_.keyHeld(vk::Up)) startAxisAlignment(x, y);
  Vec3 p1, p2, axis;
  // Mode 1 marks a rotation point, mode 2 a rotation line; other modes keep whatever marker was
  // set above.
  const int mode = camera_.rotationMarker(p1, p2, axis);
  if (mode == 1) setPointMarker(p1);
  if (mode == 2) setLineMarker(p1, p2);
  update();
}

void CFaltrixView::chooseRotationPoint(int x, int y) {
  const PickResult pick = pickTriangle(doc_, pickRay(lastFrame_, x, y, keptSide()));
  Vec3 point = pick.point;
  // A triangle hit uses its point; otherwise the depth buffer is tried, and a background click
  // changes nothing.
  if (pick.triangle < 0 && !depthPoint(x, y, point)) return;
  camera_.setRotationPoint(point);
  setPointMarker(point);
  update();
  startMarkerTimer();
}

bool CFaltrixView::depthPoint(int x, int y, Vec3& point) {
  float depth = 1.0f;
  // Called outside painting, so the GL context must be made current to read the depth buffer.
  makeCurrent();
  // GL rows count from the bottom, hence the flipped y.
  glReadPixels(x, camera_.viewportHeight() - y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
  doneCurrent();
  point = unproject(lastFrame_, x, y, depth);
  // Depth 1 is the cleared background; the point is filled in even then, and only the return value
  // reports it.
  return depth <= 0.99999f;
}

void CFaltrixView::startAxisAlignment(int x, int y) {
  const PickResult pick = pickEdge(doc_, lastFrame_, x, y, keptSide());
  if (pick.triangle < 0) return;
  // The alignment may refuse to start; then no marker or timer is started.
  if (!alignment_.start(pick.edgeDirection, pick.edgeStart, camera_.viewDir(), camera_.target()))
    return;
  setLineMarker(pick.edgeStart, pick.edgeEnd);
  alignTimer_.start();
}

void CFaltrixView::alignmentStep() {
  Vec3 direction;
  const Vec3 target = alignment_.step(camera_.target(), direction);
  // The last step's target and direction are still applied after the alignment stops; only marker
  // and timer end here.
  if (!alignment_.running()) {
    deleteMarker();
    alignTimer_.stop();
  }
  camera_.setTarget(target);
  camera_.alignViewDirection(direction);
  update();
}

void CFaltrixView::setPointMarker(const Vec3& p) {
  // markerKind_ is 0 for none, 1 for a point (with its ring label), 2 for a line.
  markerKind_ = 1;
  markerA_ = p;
}

void CFaltrixView::setLineMarker(const Vec3& a, const Vec3& b) {
  markerKind_ = 2;
  markerA_ = a;
  markerB_ = b;
}

void CFaltrixView::deleteMarker() {
  markerKind_ = 0;
}

void CFaltrixView::startMarkerTimer() {
  markerTimer_.start();
}

void CFaltrixView::drawMarker() {
  if (markerKind_ == 0) return;
  const ColorFloats& c = settings_.highlightColorFloats;
  glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LIGHTING_BIT | GL_POINT_BIT | GL_LINE_BIT);
  glDisable(GL_LIGHTING);
  glDisable(GL_COLOR_MATERIAL);  // the marker's colour must not become the model's material
  glDisable(GL_DEPTH_TEST);
  glColor3f(c[0], c[1], c[2]);
  // Unlike the measurement overlay, these sizes are not scaled by the device pixel ratio.
  glPointSize(7.0f);
  glLineWidth(2.0f);
  glBegin(markerKind_ == 1 ? GL_POINTS : GL_LINES);
  glVertex3d(markerA_[0], markerA_[1], markerA_[2]);
  if (markerKind_ == 2) glVertex3d(markerB_[0], markerB_[1], markerB_[2]);
  glEnd();
  glPopAttrib();
  // The ring is drawn after the pop so it sets up its own state and matrices.
  if (markerKind_ == 1) drawPointLabel();
}

// The label "O" beside the rotation point, drawn as a small ring in window pixels so that it
// needs no font.
void CFaltrixView::drawPointLabel() {
  GLdouble modelView[16], projection[16], x, y, z;
  GLint viewport[4];
  glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  glGetIntegerv(GL_VIEWPORT, viewport);
  if (!gluProject(markerA_[0], markerA_[1], markerA_[2], modelView, projection, viewport, &x, &y,
                  &z))
    return;
  const double ratio = devicePixelRatioF();
  // The ring sits 10 device pixels right of and above the point, in viewport coordinates with y
  // upward.
  const double centreX = x - viewport[0] + 10 * ratio, centreY = y - viewport[1] + 10 * ratio;
  const ColorFloats& c = settings_.highlightColorFloats;
  glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LIGHTING_BIT | GL_LINE_BIT);
  glDisable(GL_LIGHTING);
  glDisable(GL_COLOR_MATERIAL);
  glDisable(GL_DEPTH_TEST);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  // An orthographic projection in viewport pixels makes the ring's sizes window pixels.
  glOrtho(0, viewport[2], 0, viewport[3], -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glColor3f(c[0], c[1], c[2]);
  glLineWidth(static_cast<float>(1.5 * ratio));
  glBegin(GL_LINE_LOOP);
  // 24 segments trace an ellipse 3.5 by 5 pixels in radius, taller than wide like the letter O.
  for (int i = 0; i < 24; ++i) {
    const double a = i * 2 * M_PI / 24;
    glVertex2d(centreX + 3.5 * ratio * std::cos(a), centreY + 5 * ratio * std::sin(a));
  }
  glEnd();
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopAttrib();
}

}  // namespace faltrix
