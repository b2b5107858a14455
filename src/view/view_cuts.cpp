// CFaltrixView: the planar cut commands, the slider window and the cut in the frame.
#include <GL/gl.h>

#include "cuts/cut_position.h"
#include "cuts/cut_segments.h"
#include "cuts/section_measure.h"
#include "dialogs/dlgeigenschaftenschnitte.h"
#include "dialogs/dlgschnittebene.h"
#include "model/modelstore.h"
#include "render/gl_state.h"
#include "view/faltrixview.h"

namespace faltrix {
namespace {

// Sent through sendCommand to open the slider the same way the menu command does.
constexpr int kSliderCommand = 32861;

// Three menu ids map to modes 1 to 3; every other id, including unknown ones, gives mode 4.
int cutModeOf(int id) {
  switch (id) {
    case 32843:
      return 1;
    case 32844:
      return 2;
    case 32847:
      return 3;
    default:
      return 4;
  }
}

}  // namespace

// Clears the cut and its measured section, publishes the emptied info, closes the slider and
// redraws; settings_.cutSliderOpen is left as it is.
void CFaltrixView::resetCut() {
  cut_.reset();
  section_.reset();
  publishInfo();
  closeCutSlider();
  update();
}

// Toggling a cut drops the old section measure, which drawCutLines() measures again.
void CFaltrixView::toggleCutCommand(int id) {
  if (!checkCutModel(doc_, *doc_.reporter)) return;
  cut_.toggle(cutModeOf(id), doc_, camera_.viewDir(), settings_.cutStepCount);
  section_.reset();
  publishInfo();
  if (!cut_.active()) {
    // closeCutSlider() keeps settings_.cutSliderOpen, so the slider comes back when a cut is
    // switched on again.
    closeCutSlider();
    return;
  }
  // An open slider only takes the new position; a closed one reopens if the setting remembers it
  // as open.
  if (cutSlider_)
    syncCutSlider();
  else if (settings_.cutSliderOpen && sendCommand)
    sendCommand(kSliderCommand);
}

void CFaltrixView::reverseCutCommand() {
  if (!checkCutModel(doc_, *doc_.reporter) || !checkCutActive(cut_, *doc_.reporter)) return;
  cut_.reverse();
  syncCutSlider();
}

void CFaltrixView::stepCutCommand(bool forward) {
  if (!checkCutModel(doc_, *doc_.reporter) || !checkCutActive(cut_, *doc_.reporter)) return;
  if (!cut_.step(forward, *doc_.reporter)) return;
  syncCutSlider();
  update();
}

// Unlike the closes in toggleCutCommand(), the user's toggle is stored in settings_.cutSliderOpen.
void CFaltrixView::toggleCutSlider() {
  if (!checkCutModel(doc_, *doc_.reporter) || !checkCutActive(cut_, *doc_.reporter)) return;
  if (cutSlider_) {
    closeCutSlider();
    settings_.cutSliderOpen = 0;
    return;
  }
  // The slider reports moves back through placeCutByFraction() and its own closing through
  // closeCutSliderByUser().
  cutSlider_ = new CDlgSchnittebene(this);
  cutSlider_->fractionMoved = [this](double x) { placeCutByFraction(x); };
  cutSlider_->closedByUser = [this] { closeCutSliderByUser(); };
  syncCutSlider();
  cutSlider_->show();
  settings_.cutSliderOpen = 1;
}

void CFaltrixView::cutPropertiesCommand() {
  if (!checkCutModel(doc_, *doc_.reporter)) return;
  CDlgEigenschaftenSchnitte dialog(this);
  dialog.setValues(settings_);
  if (cut_.active()) {
    dialog.setCut(cut_);
    if (section_) dialog.setSectionText(sectionText(*section_));
  }
  if (dialog.exec() != QDialog::Accepted) return;
  dialog.storeValues(settings_);
  if (!cut_.active()) return;
  cut_.setStepCount(settings_.cutStepCount);
  // A typed coordinate moves the cut; otherwise the cut keeps its place with the new step count.
  if (const std::optional<double> typed = dialog.typedCoordinate()) {
    cut_.placeAtCoordinate(*typed);  // the dialog accepted only a place inside the model
    syncCutSlider();
  }
  publishInfo();
}

void CFaltrixView::placeCutByFraction(double x) {
  if (!checkCutActive(cut_, *doc_.reporter)) return;
  cut_.placeByFraction(x);
  if (cutSlider_) cutSlider_->setPlaceText(QString::fromStdString(cutPositionText(cut_)));
  update();
}

void CFaltrixView::closeCutSlider() {
  if (cutSlider_) cutSlider_->close();  // deletes itself
  cutSlider_ = nullptr;
}

// When the user closes the slider, the setting is cleared and checksChanged lets check marks
// follow.
void CFaltrixView::closeCutSliderByUser() {
  closeCutSlider();
  settings_.cutSliderOpen = 0;
  if (checksChanged) checksChanged();
}

void CFaltrixView::syncCutSlider() {
  if (!cutSlider_) return;
  cutSlider_->setFraction(cut_.fraction());
  cutSlider_->setPlaceText(QString::fromStdString(cutPositionText(cut_)));
}

// Paired with endCutClip() around the model's drawing; both do nothing without an active cut.
void CFaltrixView::beginCutClip() {
  if (!cut_.active()) return;
  glClipPlane(GL_CLIP_PLANE0, cut_.cutPlane.data());
  glEnable(GL_CLIP_PLANE0);
}

void CFaltrixView::endCutClip() {
  if (cut_.active()) glDisable(GL_CLIP_PLANE0);
}

void CFaltrixView::drawCutLines() {
  const bool showLines = cut_.active() && settings_.showCutLines;
  // Segments are rebuilt when the cut marks them dirty, or when the lines are to show and no list
  // exists; the section is measured here even with the lines hidden.
  if (cut_.active() && (cut_.cutLinesDirty || (showLines && !cutLineList_))) {
    const std::vector<CutSegment> segments = cutSegments(doc_, cut_);
    const Vec3 normal{cut_.cutPlane[0], cut_.cutPlane[1], cut_.cutPlane[2]};
    section_ = measureSection(segments, normal);
    publishInfo();
    if (cutLineList_) glDeleteLists(cutLineList_, 1);
    cutLineList_ = glGenLists(1);
    glNewList(cutLineList_, GL_COMPILE);
    glBegin(GL_LINES);
    for (const CutSegment& s : segments) {
      glVertex3d(s.a[0], s.a[1], s.a[2]);
      glVertex3d(s.b[0], s.b[1], s.b[2]);
    }
    glEnd();
    glEndList();
    cut_.cutLinesDirty = false;
  }
  // Hidden lines free their list, so showing them again rebuilds it through the condition above.
  if (!showLines) {
    if (cutLineList_) glDeleteLists(cutLineList_, 1);
    cutLineList_ = 0;
    return;
  }
  const TrackedColor& colour = settings_.cutLineColor;
  const ColorFloats& c = settings_.cutLineColorAuto ? colour.autoFloats : colour.userFloats;
  const Vec3& d = camera_.viewDir();
  glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT);
  glDisable(GL_CULL_FACE);
  glLineWidth(float(settings_.lineWidth));
  // A normal facing the viewer gives the lines an even shade while lighting stays enabled.
  glNormal3f(float(-d[0]), float(-d[1]), float(-d[2]));
  glColor3f(c[0], c[1], c[2]);
  glCallList(cutLineList_);
  glPopAttrib();
  // glPopAttrib restores cull face, colour and line width, and then the object's colour is set
  // again.
  setObjectColour(settings_);
}

}  // namespace faltrix
