#include "view/faltrixview.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <malloc.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>
#include <ctime>
#include <vector>

#include "app/commands.h"
#include "dialogs/dlggrundeinstellungen.h"
#include "dialogs/dlghelp.h"
#include "dialogs/dlgstatistik.h"
#include "model/modelstore.h"
#include "model/statistics.h"
#include "version.h"
#include "view/manual_location.h"
#include "view/settings_file.h"

namespace faltrix {
namespace {

// Standard view commands and their camera view types.
constexpr std::pair<int, int> standardViews[] = {
    {cmd::ViewTop, 1},   {cmd::ViewBottom, 2}, {cmd::ViewLeft, 3}, {cmd::ViewRight, 4},
    {cmd::ViewFront, 5}, {cmd::ViewBack, 6},   {cmd::ViewIso, 7}};

const LightRecord standardLight{};

}  // namespace

CFaltrixView::CFaltrixView(QWidget* parent, CFaltrixDoc& doc, const std::string& configFolder,
                           const std::string& documentsFolder)
    : QOpenGLWidget(parent), doc_(doc), documentsFolder_(documentsFolder) {
  settingsPath_ = settingsFilePath(configFolder);
  loadViewSettings(settings_, settingsPath_, documentsFolder_,
                   static_cast<int64_t>(std::time(nullptr)));
  setCursor(settings_.crosshairCursor ? Qt::CrossCursor : Qt::ArrowCursor);
  camera_.setBaseFov(30.0);
  camera_.setPerspective(settings_.perspective != 0);
  camera_.setSpeeds(settings_.zoomSpeed, settings_.rotationSpeed);
  setFocusPolicy(Qt::StrongFocus);
  setupNavigation();
}

CFaltrixView::~CFaltrixView() {
  fetchPlacement();
  saveViewSettings(settings_, settingsPath_);  // a failure loses this run's settings silently
  modeless_.closeAllModeless();
  if (context()) {
    makeCurrent();
    deleteAllLists();
    doneCurrent();
  }
}

void CFaltrixView::handOverDocumentOptions() {
  doc_.setShowStatisticsAfterOpen(settings_.showStatisticsAfterOpen);
  doc_.setMessageAfterSave(settings_.messageAfterSave);
  doc_.setPointTolerance(settings_.pointTolerance);
  doc_.setRemoveDuplicates(0);
  doc_.setSaveFormat(settings_.saveFormat);
  doc_.setSaveFolder(settings_.saveFolderMode != 0 ? settings_.saveFolder : std::string());
}

bool CFaltrixView::handleCommand(int id) {
  const Command* command = findCommand(id);
  if (!command || command->owner != Owner::View) return false;
  id = handlerId(id);
  for (auto [commandId, type] : standardViews) {
    if (id == commandId) {
      camera_.setStandardView(type);
      update();
      return true;
    }
  }
  switch (id) {
    case cmd::SaveAscii:
    case cmd::SaveBinary:
      doc_.setSaveFormatOverride(id == cmd::SaveAscii ? 1 : 0);
      if (sendCommand) sendCommand(cmd::Save);
      break;
    case cmd::Perspective:
      settings_.perspective = !settings_.perspective;
      camera_.setPerspective(settings_.perspective != 0);
      break;
    case cmd::Backfaces:
      settings_.showBackfaces = !settings_.showBackfaces;
      break;
    case cmd::Wireframe:
      settings_.wireframe = !settings_.wireframe;
      if (settings_.wireframe) settings_.wireframeOverlay = 0;
      break;
    case cmd::WireframeOverlay:
      settings_.wireframeOverlay = !settings_.wireframeOverlay;
      if (settings_.wireframeOverlay) settings_.wireframe = 0;
      break;
    case cmd::AxisSystem:
      settings_.showAxisSystem = !settings_.showAxisSystem;
      break;
    case cmd::Grid:
      showGridCommand();
      break;
    case 32783:
      settings_.crosshairCursor = !settings_.crosshairCursor;
      setSelectionCursor();
      break;
    case 32781:
      backgroundColorCommand();
      break;
    case 32782:
      objectColorCommand();
      break;
    case 32824:
      materialCommand();
      break;
    case 32787:
      graphicsDefaultsCommand();
      break;
    case cmd::DynamicViews:
      showDynamicViews();
      break;
    case 32834:
      toggleHideSingleMode();
      break;
    case 32835:
      toggleShowOnlyMode();
      break;
    case 32832:
      invertVisibility();
      break;
    case 32831:
      showEverything();
      break;
    case cmd::Measure:
      toggleMeasureMode();
      break;
    case cmd::CopyMeasurement:
      copyMeasurement();
      break;
    case cmd::Statistics:
      showStatistics();
      break;
    case cmd::BasicSettings:
      showBasicSettings();
      break;
    case cmd::HelpManual:
      openManual();
      break;
    case cmd::HelpAccelerators:
      showOverview(CDlgHlpAccelerators::DialogId);
      break;
    case cmd::HelpDynamicView:
      showOverview(CDlgHlpDynamicView::DialogId);
      break;
    case cmd::SaveBmp:
      saveBmp();
      break;
    case cmd::Snapshot:
      copySnapshot();
      break;
    case cmd::Print:
      print(command->id != cmd::PrintDirect);
      break;
    case cmd::PrintPreview:
      printPreview();
      break;
    case cmd::PrintPicture:
      showPrintPicture();
      break;
    case 32916:
    case 32912:
    case 32914:
    case 32918:
    case 32919:
    case 32921:
      setGraphicAreaFromCommand(id);
      break;
    case 32791:
      recomputeNormalsCommand();
      break;
    case 32792:
      reverseNormalsCommand();
      break;
    case 32823:
      recomputeTopologyCommand();
      break;
    case cmd::Repair:
      repairCommand();
      break;
    case cmd::BoundarySegments:
      showBoundaryDialog();
      break;
    case cmd::NormalsShow:
      showNormalsDialog();
      break;
    case 32908:
      converterSettingsCommand();
      break;
    case 32870:
    case 32871:
    case 32872:
    case 32873:
    case 32875:
      convertCommand(id);
      break;
    case cmd::TransformDimensions:
    case cmd::TransformPlace:
    case cmd::TransformMove:
    case cmd::TransformScale:
    case cmd::TransformRotate:
    case cmd::TransformMirror:
    case cmd::TransformUndo:
      runTransformCommand(id);
      break;
    case 32843:
    case 32844:
    case 32847:
    case 32848:
      toggleCutCommand(id);
      break;
    case 32853:
      reverseCutCommand();
      break;
    case 32855:
    case 32856:
      stepCutCommand(id == 32856);
      break;
    case 32861:
      toggleCutSlider();
      break;
    case 32842:
      cutPropertiesCommand();
      break;
    default:
      break;  // the handlers of the remaining view commands come with their subsystems
  }
  update();
  return true;
}

bool CFaltrixView::checkState(Check check) const {
  switch (check) {
    case Check::Perspective:
      return settings_.perspective;
    case Check::Backfaces:
      return settings_.showBackfaces;
    case Check::Wireframe:
      return settings_.wireframe;
    case Check::WireframeOverlay:
      return settings_.wireframeOverlay;
    case Check::AxisSystem:
      return settings_.showAxisSystem;
    case Check::Crosshair:
      return settings_.crosshairCursor;
    case Check::HideSinglePicking:
      return hideSingleMode_;
    case Check::ShowOnlyPicking:
      return showOnlyMode_;
    case Check::CutX:
      return cut_.cutMode == 1;
    case Check::CutY:
      return cut_.cutMode == 2;
    case Check::CutZ:
      return cut_.cutMode == 3;
    case Check::CutParallel:
      return cut_.cutMode == 4;
    case Check::CutReversed:
      return cut_.cutReversed;
    case Check::CutSliderOpen:
      return cutSlider_ != nullptr;
    case Check::Measuring:
      return measureMode_;
    default:
      return false;
  }
}

void CFaltrixView::showStatistics() {
  CDlgStatistik dialog(this, &modeless_, doc_, formatMessageLine(doc_));
  dialog.exec();
  // Boundary segments deserve a look: offer their display right away.
  if (doc_.boundarySegmentCount > 0 && sendCommand) sendCommand(cmd::BoundarySegments);
}

void CFaltrixView::showBasicSettings() {
  settings_.showStatisticsAfterOpen = doc_.showStatisticsAfterOpen;
  settings_.messageAfterSave = doc_.messageAfterSave;
  CDlgGrundeinstellungen dialog(this, documentsFolder_);
  dialog.setValues(settings_);
  if (dialog.exec() != QDialog::Accepted) return;
  dialog.storeValues(settings_);
  doc_.setShowStatisticsAfterOpen(settings_.showStatisticsAfterOpen);
  doc_.setMessageAfterSave(settings_.messageAfterSave);
  doc_.setSaveFormat(settings_.saveFormat);
  doc_.setSaveFolder(settings_.saveFolderMode != 0 ? settings_.saveFolder : std::string());
}

void CFaltrixView::showOverview(int dialogId) {
  modeless_.closeModeless(dialogId);
  QDialog* dialog = dialogId == CDlgHlpAccelerators::DialogId
                        ? static_cast<QDialog*>(new CDlgHlpAccelerators(this))
                        : static_cast<QDialog*>(new CDlgHlpDynamicView(this));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &QDialog::finished, this,
          [this, dialog] { modeless_.unregisterModeless(dialog); });
  dialog->show();
  dialog->move(window()->geometry().center() - dialog->rect().center());
  modeless_.registerModeless(dialog, dialogId);
}

void CFaltrixView::openManual() {
  const std::string manual =
      findManual(QCoreApplication::applicationDirPath().toStdString(), InstalledManualFolder);
  // A missing file is the desktop's to tell.
  QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(manual)));
}

void CFaltrixView::initializeGL() {
  applyGlState();
}

void CFaltrixView::resizeGL(int width, int height) {
  const qreal ratio = devicePixelRatioF();
  camera_.setViewport(0, static_cast<int>(width * ratio), static_cast<int>(height * ratio), 0);
}

void CFaltrixView::applyGlState() {
  const ColorFloats& bg = settings_.backgroundColorFloats;
  glClearColor(bg[0], bg[1], bg[2], 0.0f);
  glClearDepth(1.0);
  glEnable(GL_LIGHT0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  const GLenum polygonMode = settings_.wireframe ? GL_LINE : GL_FILL;
  if (settings_.polygonSmoothing) {
    glEnable(GL_POINT_SMOOTH);
    glEnable(GL_LINE_SMOOTH);
    glEnable(GL_POLYGON_SMOOTH);
    glLineWidth(settings_.lineWidth * (polygonMode == GL_FILL ? 1.5f : 1.0f));
    glPointSize(settings_.pointSize * 1.5f);
  } else {
    glDisable(GL_POINT_SMOOTH);
    glDisable(GL_LINE_SMOOTH);
    glDisable(GL_POLYGON_SMOOTH);
    glLineWidth(static_cast<float>(settings_.lineWidth));
    glPointSize(static_cast<float>(settings_.pointSize));
  }
  glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
  glHint(GL_POLYGON_SMOOTH_HINT, GL_NICEST);
  glShadeModel(settings_.colorSmoothing ? GL_SMOOTH : GL_FLAT);
  if (settings_.colorShading)
    glEnable(GL_LIGHTING);
  else
    glDisable(GL_LIGHTING);
  glPolygonMode(GL_FRONT_AND_BACK, polygonMode);
}

void CFaltrixView::setLight(const float position[4], const LightRecord& light) {
  glLightfv(GL_LIGHT0, GL_POSITION, position);
  glLightfv(GL_LIGHT0, GL_AMBIENT, light.ambient.data());
  glLightfv(GL_LIGHT0, GL_DIFFUSE, light.diffuse.data());
  glLightfv(GL_LIGHT0, GL_SPECULAR, light.specular.data());
  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
}

void CFaltrixView::applyMaterial(bool useMaterial) {
  const MaterialRecord standard{};
  const MaterialRecord& m = settings_.materialActive && useMaterial ? settings_.material : standard;
  if (settings_.materialActive && useMaterial) {
    glDisable(GL_COLOR_MATERIAL);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, m.ambient.data());
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, m.diffuse.data());
  } else {
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, m.ambient.data());
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, m.diffuse.data());
  }
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, m.specular.data());
  glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, m.shininess);
  glMaterialfv(GL_FRONT, GL_EMISSION, m.emission.data());
  const float o = settings_.backfaceOffset;
  const float backEmission[4] = {o, o, o, 0.0f};
  glMaterialfv(GL_BACK, GL_EMISSION, backEmission);
}

void CFaltrixView::setObjectColour() {
  const ColorFloats& c = settings_.objectColorFloats;
  if (settings_.transparency)
    glColor4f(c[0], c[1], c[2], 0.2f);
  else
    glColor3f(c[0], c[1], c[2]);
}

void CFaltrixView::deleteAllLists() {
  if (triangleList_) glDeleteLists(triangleList_, 1);
  triangleList_ = 0;
  deleteBoundaryLists();
  deleteOverlayLists();
}

void CFaltrixView::buildTriangleList() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  deleteAllLists();
  cut_.cutLinesDirty = true;  // hidden or changed triangles change the section
  const int32_t n = doc_.triangleCount;
  std::vector<int32_t> visible;
  visible.reserve(n > 0 ? static_cast<std::size_t>(n) : 0);
  for (int32_t t = 0; t < n; ++t)
    if (doc_.triangleVisible[t]) visible.push_back(t);
  if (!visible.empty()) {
    triangleList_ = glGenLists(1);
    glNewList(triangleList_, GL_COMPILE);
    glBegin(GL_TRIANGLES);
    for (int32_t t : visible) {
      glNormal3fv(doc_.triangleNormals[t].data());
      for (int32_t corner : doc_.triangleVertices[t]) glVertex3fv(doc_.points[corner].data());
    }
    glEnd();
    glEndList();
  }
  QApplication::restoreOverrideCursor();
  trianglesDirty_ = false;
}

void CFaltrixView::startNewModel() {
  trianglesDirty_ = true;
  deleteAllLists();
  malloc_trim(0);  // the driver's copy of the old model back to the system
  camera_.setStandardView(1);
  resetBoundaryDisplays();
  settings_.showGrid = 0;
  takeModelBoxes(false);
  resetSelectionModes();
  measure_.clear();
  setSelectionCursor();
  resetCut();
}

void CFaltrixView::takeModelBoxes(bool keepView) {
  const Vec3 min{doc_.boundsMin[0], doc_.boundsMin[1], doc_.boundsMin[2]};
  const Vec3 max{doc_.boundsMax[0], doc_.boundsMax[1], doc_.boundsMax[2]};
  const ModelBoxes boxes = modelBoxesFor(min, max);
  camera_.setCentreBox(boxes.centreMin, boxes.centreMax);
  if (keepView) {
    camera_.setModelBoxKeepView(boxes.modelMin, boxes.modelMax);
    // A model that grew or turned out of the picture is fitted anew.
    if (!camera_.showsBox(min, max)) camera_.zoomAll();
  } else {
    camera_.setModelBox(boxes.modelMin, boxes.modelMax);
  }
  axisLength_ = boxes.axisLength;
}

void CFaltrixView::paintGL() {
  if (firstPaint_) {
    firstPaint_ = false;
    applyPlacementOnce();
  }
  if (doc_.takeViewRefitPending()) startNewModel();

  applyMaterial(false);
  const FrameSetup f = camera_.setupFrame();
  lastFrame_ = f;
  const ColorFloats& bg = settings_.backgroundColorFloats;
  glClearColor(bg[0], bg[1], bg[2], 0.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  if (f.perspective)
    gluPerspective(f.fov, f.aspect, f.nearPlane, f.farPlane);
  else
    glOrtho(f.left, f.right, f.bottom, f.top, f.nearPlane, f.farPlane);
  glViewport(f.viewportLeft, f.viewportBottom, f.viewportWidth, f.viewportHeight);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  gluLookAt(f.eye[0], f.eye[1], f.eye[2], f.target[0], f.target[1], f.target[2], f.up[0], f.up[1],
            f.up[2]);
  applyGlState();

  const Vec3& d = camera_.viewDir();
  // Behind the eye; unless it is a headlight, also above left, so that the faces of a box differ.
  const double aside = settings_.headlight ? 0.0 : 0.4 * (10 * axisLength_ + camera_.eyeDistance());
  const Vec3& up = camera_.up();
  const Vec3& right = camera_.right();
  float light[4] = {0, 0, 0, 1.0f};
  for (int i = 0; i < 3; ++i)
    light[i] = float(f.eye[i] - 10 * axisLength_ * d[i] + aside * (up[i] - right[i]));
  glNormal3f(float(-d[0]), float(-d[1]), float(-d[2]));
  setLight(light, standardLight);
  setObjectColour();
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.0f, 1.0f);
  if (settings_.showBackfaces) {
    glDisable(GL_CULL_FACE);
  } else {
    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);
  }

  setObjectColour();
  setLight(light, settings_.light);
  applyMaterial(true);
  if (trianglesDirty_ || !triangleList_) buildTriangleList();
  beginCutClip();
  const bool transparent = modelTransparent() || (cut_.active() && settings_.cutTransparency);
  // With a cut the kept side stays solid even when the model is drawn transparent.
  if (triangleList_ && (!transparent || cut_.active())) glCallList(triangleList_);
  applyMaterial(false);
  setLight(light, standardLight);
  drawNormals();
  glDisable(GL_POLYGON_OFFSET_FILL);
  drawWireframeOverlay();
  drawBoundary();
  if (transparent) drawTransparentModel(light);
  endCutClip();
  drawCutLines();
  drawMarker();
  drawMeasurement();
  drawOverlays();
}

void CFaltrixView::applyPlacementOnce() {
  if (!settings_.settingsLoaded || !settings_.placementLoaded) return;
  const WindowPlacement p = placementToApply(settings_.mainWindowPlacement);
  QWidget* frame = window();
  frame->resize(p.normalRight - p.normalLeft, p.normalBottom - p.normalTop);
  frame->move(p.normalLeft, p.normalTop);
  if (p.showCmd == ShowMaximized)
    frame->showMaximized();
  else
    frame->showNormal();
}

void CFaltrixView::fetchPlacement() {
  const QWidget* frame = window();
  WindowPlacement& p = settings_.mainWindowPlacement;
  p.length = 44;
  p.showCmd = frame->isMinimized()   ? ShowMinimized
              : frame->isMaximized() ? ShowMaximized
                                     : ShowNormal;
  QRect normal = frame->normalGeometry();
  if (!normal.isValid()) normal = frame->geometry();
  p.normalLeft = normal.left();
  p.normalTop = normal.top();
  p.normalRight = normal.left() + normal.width();
  p.normalBottom = normal.top() + normal.height();
}

}  // namespace faltrix
