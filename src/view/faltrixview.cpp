/*
 * Implements the view's life cycle, its command dispatch, check marks, the help and manual
 * commands, and the frame itself. The constructor reads the settings file and configures the
 * cursor and camera from it; the destructor writes the settings back together with the main
 * window's placement. handleCommand maps every view-owned command to its handler and then requests
 * a repaint. paintGL either repaints the kept frame under the caption or, after taking over a
 * pending model refit and rebuilding the mesh if needed, draws the scene in a fixed layer order.
 */
#include "view/faltrixview.h"

#include <GL/gl.h>
#include <malloc.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QPainter>
#include <QUrl>
#include <ctime>
#include <utility>

#include "app/commands.h"
#include "app/qt_reporter.h"
#include "dialogs/dlggrundeinstellungen.h"
#include "dialogs/dlghelp.h"
#include "dialogs/dlgstatistik.h"
#include "model/modelstore.h"
#include "model/statistics.h"
#include "render/gl_state.h"
#include "version.h"
#include "viewcore/manual_location.h"
#include "viewcore/settings_file.h"

namespace faltrix {
namespace {

// Standard view commands and their camera view types.
constexpr std::pair<int, int> standardViews[] = {
    {cmd::ViewTop, 1},   {cmd::ViewBottom, 2}, {cmd::ViewLeft, 3}, {cmd::ViewRight, 4},
    {cmd::ViewFront, 5}, {cmd::ViewBack, 6},   {cmd::ViewIso, 7}};

}  // namespace

// The settings are loaded first because the cursor, the perspective flag and the camera speeds
// below are all read from them.
CFaltrixView::CFaltrixView(QWidget* parent, CFaltrixDoc& doc, const std::string& configFolder,
                           const std::string& documentsFolder)
    : QOpenGLWidget(parent), doc_(doc), documentsFolder_(documentsFolder) {
  settingsPath_ = settingsFilePath(configFolder);
  // The current time is passed as std::time gives it, widened to int64_t.
  loadViewSettings(settings_, settingsPath_, documentsFolder_,
                   static_cast<int64_t>(std::time(nullptr)));
  setCursor(settings_.crosshairCursor ? Qt::CrossCursor : Qt::ArrowCursor);
  camera_.setBaseFov(30.0);
  camera_.setPerspective(settings_.perspective != 0);
  camera_.setSpeeds(settings_.zoomSpeed, settings_.rotationSpeed);
  setFocusPolicy(Qt::StrongFocus);
  setupNavigation();
}

// The placement is fetched before saving so that the file holds the window's present geometry; GL
// objects are deleted only while a context exists, and only after making it current.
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
  // The save folder reaches the document only when saveFolderMode is nonzero; otherwise an empty
  // string is passed.
  doc_.setSaveFolder(settings_.saveFolderMode != 0 ? settings_.saveFolder : std::string());
}

bool CFaltrixView::handleCommand(int id) {
  const Command* command = findCommand(id);
  // Unknown ids and ids owned by the document, frame or application return false so the caller can
  // route them elsewhere.
  if (!command || command->owner != Owner::View) return false;
  // From here on `id` is the handler id, while command->id keeps the id that was received; the
  // Print case depends on that difference to tell PrintDirect from Print.
  id = handlerId(id);
  // A standard view changes only the camera, so it repaints and returns at once.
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
      // SaveAscii sets a format override of 1 and SaveBinary sets 0, and both then route Save
      // through the main window; without sendCommand only the override is set.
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
      // Wireframe and the wireframe overlay exclude each other, so switching either one on clears
      // the other.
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
      gridDialogCommand();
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
    case cmd::HelpManualFolder:
      openManualFolder();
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
    case cmd::SavePicture:
      savePicture();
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
  // Every view-owned id, including the ids that no case handles, ends here with a repaint and
  // true.
  update();
  return true;
}

// Cut modes 1 to 4 map to the X, Y, Z and parallel check marks; any check not listed is false.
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

// The dialog is modal; only after it closes is the boundary-segment display offered, and only when
// the model has such segments.
void CFaltrixView::showStatistics() {
  CDlgStatistik dialog(this, &modeless_, doc_, formatMessageLine(doc_));
  dialog.exec();
  // Boundary segments deserve a look: offer their display right away.
  if (doc_.boundarySegmentCount > 0 && sendCommand) sendCommand(cmd::BoundarySegments);
}

void CFaltrixView::showBasicSettings() {
  // The document's current flags are copied into the settings first so that the dialog shows them;
  // cancelling leaves both the settings and the document unchanged.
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
  // Any open dialog with the same id is closed first, so at most one of each overview is open at a
  // time.
  modeless_.closeModeless(dialogId);
  QDialog* dialog = dialogId == CDlgHlpAccelerators::DialogId
                        ? static_cast<QDialog*>(new CDlgHlpAccelerators(this))
                        : static_cast<QDialog*>(new CDlgHlpDynamicView(this));
  // The dialog deletes itself on close and leaves the modeless list through its finished signal,
  // so the list never holds a deleted pointer.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &QDialog::finished, this,
          [this, dialog] { modeless_.unregisterModeless(dialog); });
  dialog->show();
  // Places the dialog's centre on the main window's centre.
  dialog->move(window()->geometry().center() - dialog->rect().center());
  modeless_.registerModeless(dialog, dialogId);
}

std::string CFaltrixView::manualPath() const {
  return findManual(QCoreApplication::applicationDirPath().toStdString(), InstalledManualFolder);
}

// The desktop's program for the file is started on its own; when none can be started, the path
// is shown, so that the user can open the manual another way.
void CFaltrixView::openManual() {
  const std::string manual = manualPath();
  const QString path = QString::fromStdString(manual);
  // A missing file is checked first, so openUrl is never tried on a path that does not exist; the
  // message is told which of the two cases happened.
  const bool missing = !QFileInfo(path).isFile();
  if (missing || !QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
    showMessage(manualNotShownMessage(manual, missing), this);
}

void CFaltrixView::openManualFolder() {
  // The folder is the manual path's directory even when the file itself is missing.
  const QString folder = QFileInfo(QString::fromStdString(manualPath())).absolutePath();
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
    showMessage(manualFolderNotShownMessage(folder.toStdString()), this);
}

void CFaltrixView::initializeGL() {
  applyGlState(settings_);
}

// The viewport is kept in device pixels: 800 × 600 at a ratio of 1.5 gives a width of 1200 and a
// height of 900, passed as (left 0, right 1200, top 900, bottom 0).
void CFaltrixView::resizeGL(int width, int height) {
  const qreal ratio = devicePixelRatioF();
  camera_.setViewport(0, static_cast<int>(width * ratio), static_cast<int>(height * ratio), 0);
}

void CFaltrixView::deleteAllLists() {
  mesh_.release();
  deleteBoundaryLists();
  deleteOverlayLists();
}

// All lists are deleted, boundary and overlay lists included, so each is built again for the new
// triangles; the dirty flag clears only after the upload.
void CFaltrixView::buildModelMesh() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  deleteAllLists();
  cut_.cutLinesDirty = true;  // hidden or changed triangles change the section
  mesh_.upload(doc_);
  QApplication::restoreOverrideCursor();
  trianglesDirty_ = false;
}

void CFaltrixView::startNewModel() {
  trianglesDirty_ = true;
  deleteAllLists();
  malloc_trim(0);  // the driver's copy of the old model back to the system
  // The top view is set first; a kept camera then overwrites it, and takeModelBoxes keeps that
  // picture instead of fitting anew.
  camera_.setStandardView(1);
  resetBoundaryDisplays();
  // The grid is switched off for every new model.
  settings_.showGrid = 0;
  if (keptCamera_) camera_ = *keptCamera_;
  takeModelBoxes(keptCamera_.has_value());
  // std::exchange clears the fit request on every call, but zoomAll runs only when a kept camera
  // was restored.
  if (std::exchange(fitKeptCamera_, false) && keptCamera_) camera_.zoomAll();
  keptCamera_.reset();
  resetSelectionModes();
  measure_.clear();
  setSelectionCursor();
  resetCut();
  if (checksChanged) checksChanged();  // the picking modes are off for the new model
}

void CFaltrixView::keepCameraForNextModel(bool keep) {
  if (keep)
    keptCamera_ = camera_;
  else
    keptCamera_.reset();
}

void CFaltrixView::fitReloadedModel() {
  // Loading may have let the window system paint the new model already.
  if (doc_.viewRefitPending) {
    fitKeptCamera_ = true;
    return;
  }
  camera_.zoomAll();
  update();
}

void CFaltrixView::takeModelBoxes(bool keepView) {
  const Vec3 min{doc_.boundsMin[0], doc_.boundsMin[1], doc_.boundsMin[2]};
  const Vec3 max{doc_.boundsMax[0], doc_.boundsMax[1], doc_.boundsMax[2]};
  // placeModel sets the camera's boxes and returns the axis length that the scene frame uses.
  axisLength_ = placeModel(camera_, min, max, keepView);
}

void CFaltrixView::update() {
  // Clearing the flag makes the next paintGL draw everything instead of repainting the kept frame.
  keptFrameCurrent_ = false;
  QOpenGLWidget::update();
}

void CFaltrixView::paintGL() {
  // Nothing changed since the frame was kept (the caption blinked, or the window system asks for
  // a paint): it comes back as pixels, which costs milliseconds where drawing a large model costs
  // seconds.
  const bool unchanged = std::exchange(keptFrameCurrent_, false) && !trianglesDirty_ &&
                         !doc_.viewRefitPending && !pictureDevice_ && !printColours_;
  // A failed restore falls through to a full draw.
  if (unchanged &&
      frameUnderCaption_.restore(0, 0, camera_.viewportWidth(), camera_.viewportHeight())) {
    keptFrameCurrent_ = true;
    QPainter painter(this);
    paintCaption(painter, camera_.viewportHeight());
    return;
  }
  // The frame is timed from here, before any rebuild or new-model work.
  frameStart_ = std::chrono::steady_clock::now();
  if (firstPaint_) {
    firstPaint_ = false;
    // The saved window placement is applied once, at the first paint.
    applyPlacementOnce();
  }
  // takeViewRefitPending consumes the document's request, so startNewModel runs only once for each
  // new model.
  if (doc_.takeViewRefitPending()) startNewModel();

  // After startNewModel the mesh has been released and is empty, so it is always rebuilt here.
  if (trianglesDirty_ || mesh_.empty()) buildModelMesh();
  const SceneFrame scene = beginSceneFrame(camera_, settings_, axisLength_);
  lastFrame_ = scene.frame;
  beginCutClip();
  const bool transparent = modelTransparent() || (cut_.active() && settings_.cutTransparency);
  // With a cut the kept side stays solid even when the model is drawn transparent.
  if (!transparent || cut_.active()) drawSolidModel(mesh_, settings_, scene);
  drawNormals();
  glDisable(GL_POLYGON_OFFSET_FILL);
  drawModelEdges(mesh_, settings_);
  drawBoundary();
  // The translucent pass follows all opaque layers and still lies inside the cut clip.
  if (transparent) drawTransparentModel(scene);
  endCutClip();
  drawCutLines();
  drawMarker();
  drawMeasurement();
  drawOverlays();
}

void CFaltrixView::applyPlacementOnce() {
  // Nothing is applied unless both the settings and a placement were loaded from the file.
  if (!settings_.settingsLoaded || !settings_.placementLoaded) return;
  const WindowPlacement p = placementToApply(settings_.mainWindowPlacement);
  QWidget* frame = window();
  // The size comes from the normal rectangle: left 100 and right 900 give a width of 800.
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
  // When normalGeometry is not valid, the current geometry is stored instead.
  if (!normal.isValid()) normal = frame->geometry();
  p.normalLeft = normal.left();
  p.normalTop = normal.top();
  // Right and bottom are stored as left + width and top + height, so applyPlacementOnce recovers
  // the same size by subtraction.
  p.normalRight = normal.left() + normal.width();
  p.normalBottom = normal.top() + normal.height();
}

}  // namespace faltrix
