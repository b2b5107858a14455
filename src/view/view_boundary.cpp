// CFaltrixView: the boundary-segment and normals overlays, their dialogs, and the transparent
// model that lets boundary segments behind the surface show.
#include <GL/gl.h>

#include <QApplication>
#include <algorithm>

#include "dialogs/dlgfreieraenderanzeigen.h"
#include "dialogs/dlgnormalenanzeigen.h"
#include "render/gl_state.h"
#include "view/faltrixview.h"
#include "viewcore/overlay_geometry.h"

namespace faltrix {
namespace {

// Compiles the lines and points into a new list.
unsigned compileLines(const OverlayLines& geometry) {
  const unsigned list = glGenLists(1);
  glNewList(list, GL_COMPILE);
  glBegin(GL_LINES);
  for (const Point3f& p : geometry.lines) glVertex3fv(p.data());
  glEnd();
  if (!geometry.points.empty()) {
    glBegin(GL_POINTS);
    for (const Point3f& p : geometry.points) glVertex3fv(p.data());
    glEnd();
  }
  glEndList();
  return list;
}

void deleteList(unsigned& list) {
  if (list) glDeleteLists(list, 1);
  list = 0;
}

// Boundary segments are a diagnosis the user looks for: at least this wide, whatever the edge
// width, so that a hole's outline stands out on the surface at a glance.
constexpr int kMinBoundaryWidth = 3;
// How far the segments are pulled towards the viewer, as a share of the depth range: a wide line
// covers pixels beside its edge, where a sloping surface lies nearer than the edge itself.
constexpr double kBoundaryDepthPull = 0.002;

// Draws what follows `share` of the depth range nearer, alike at every depth: the clip-space z
// less share·2·w. (glDepthRange would pull the far end only: it cannot move the near end below 0.)
void beginDepthPull(double share) {
  double projection[16];
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  const double shift[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -2 * share, 1};
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadMatrixd(shift);
  glMultMatrixd(projection);
  glMatrixMode(GL_MODELVIEW);
}

void endDepthPull() {
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
}

}  // namespace

void CFaltrixView::showBoundaryDialog() {
  if (doc_.boundarySegmentCount == 0) {
    doc_.reporter->showMessage(noBoundarySegmentsMessage());
    return;
  }
  CDlgFreieRaenderAnzeigen dialog(this, boundaryChoiceFor(doc_, settings_, boundary_), settings_);
  if (dialog.exec() == QDialog::Accepted)
    applyBoundaryChoice(dialog.choice(), doc_, settings_, boundary_);
}

void CFaltrixView::showNormalsDialog() {
  const double automatic = automaticNormalLength(doc_);
  if (doc_.triangleCount <= 0) settings_.normalLength = 10.0;
  NormalsChoice choice;
  choice.colorAuto = settings_.normalsColorAuto != 0;
  choice.color = settings_.normalsColor.user;
  CDlgNormalenAnzeigen dialog(
      this,
      NormalLengthField(settings_.normalLengthAuto != 0, settings_.normalLengthUser, automatic),
      choice, settings_.normalsColor.autoValue);
  if (dialog.exec() == QDialog::Accepted)
    applyNormalsChoice(dialog.choice(), dialog.length(), settings_, normals_);
  if (!context()) return;  // not shown yet: the first frame applies the state
  makeCurrent();
  applyGlState(settings_);
  doneCurrent();
}

void CFaltrixView::resetBoundaryDisplays() {
  boundary_.reset(settings_);
  normals_.showNormals = 0;
  normals_.normalsDirty = true;
}

void CFaltrixView::deleteBoundaryLists() {
  deleteList(boundaryList_);
  deleteList(isolatedList_);
  deleteList(normalsList_);
}

bool CFaltrixView::modelTransparent() {
  if (!boundary_.showBoundary && !boundary_.showIsolatedBoundary) boundary_.allTransparent = 0;
  return boundary_.allTransparent != 0;
}

void CFaltrixView::drawNormals() {
  if (!normals_.showNormals) {
    normals_.normalsDirty = false;
    deleteList(normalsList_);
    return;
  }
  if (normals_.normalsDirty || !normalsList_) {
    normals_.normalsDirty = false;
    deleteList(normalsList_);
    if (doc_.triangleCount > 0) {
      QApplication::setOverrideCursor(Qt::WaitCursor);
      if (settings_.normalLengthAuto) settings_.normalLength = automaticNormalLength(doc_);
      normalsList_ = compileLines({normalLines(doc_, settings_.normalLength), {}});
      QApplication::restoreOverrideCursor();
    }
  }
  const ColorFloats& c = shownColor(settings_.normalsColor, settings_.normalsColorAuto);
  glColor3f(c[0], c[1], c[2]);
  const bool lit = glIsEnabled(GL_LIGHTING);
  glDisable(GL_LIGHTING);
  if (normalsList_) glCallList(normalsList_);
  if (lit) glEnable(GL_LIGHTING);
  setObjectColour(settings_);
}

void CFaltrixView::drawBoundary() {
  if (!boundary_.showBoundary) deleteList(boundaryList_);
  if (!boundary_.showIsolatedBoundary) deleteList(isolatedList_);
  if (!boundary_.showBoundary && !boundary_.showIsolatedBoundary) {
    boundary_.boundaryDirty = false;
    return;
  }
  if (boundary_.boundaryDirty) {
    boundary_.boundaryDirty = false;
    deleteList(boundaryList_);
    deleteList(isolatedList_);
  }
  if (!boundaryList_ && boundary_.showBoundary)
    boundaryList_ = compileLines(meshBoundarySegments(doc_, settings_.boundaryEndPoints != 0));
  if (!isolatedList_ && boundary_.showIsolatedBoundary)
    isolatedList_ = compileLines(isolatedBoundarySegments(doc_, settings_.isolatedEndPoints != 0));

  glLineWidth(smoothingWidth(settings_, std::max(settings_.edgeWidth, kMinBoundaryWidth)));
  beginDepthPull(kBoundaryDepthPull);
  glDisable(GL_CULL_FACE);
  const Vec3& d = camera_.viewDir();
  glNormal3f(float(-d[0]), float(-d[1]), float(-d[2]));
  const ColorFloats& mesh = shownColor(settings_.boundaryColor, settings_.boundaryColorsAuto);
  glColor3f(mesh[0], mesh[1], mesh[2]);
  if (boundaryList_) glCallList(boundaryList_);
  const ColorFloats& isolated =
      shownColor(settings_.isolatedBoundaryColor, settings_.boundaryColorsAuto);
  glColor3f(isolated[0], isolated[1], isolated[2]);
  if (isolatedList_) glCallList(isolatedList_);
  endDepthPull();
  if (!settings_.showBackfaces) glEnable(GL_CULL_FACE);
  glLineWidth(smoothingWidth(settings_, settings_.lineWidth));
  setObjectColour(settings_);
}

void CFaltrixView::drawTransparentModel(const SceneFrame& scene) {
  if (cut_.active() && settings_.cutTransparency) {
    // What the cut takes away: the other side of the plane.
    const double removed[4] = {-cut_.cutPlane[0], -cut_.cutPlane[1], -cut_.cutPlane[2],
                               -cut_.cutPlane[3]};
    glDisable(GL_CLIP_PLANE0);
    glClipPlane(GL_CLIP_PLANE0, removed);
    glEnable(GL_CLIP_PLANE0);
  }
  drawTranslucentModel(mesh_, settings_, scene);
}

}  // namespace faltrix
