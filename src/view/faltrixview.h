// CFaltrixView: the 3D view. Owns the view settings (read at construction, written at
// destruction), the camera, the display lists and the list of open modeless dialogs, and handles
// every command the document, frame and application do not own.
#pragma once

#include <QOpenGLWidget>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analysis/model_repair.h"
#include "cuts/planar_cut.h"
#include "cuts/section_measure.h"
#include "dialogs/dlgschnittebene.h"
#include "output/bmp_image.h"
#include "render/kept_frame.h"
#include "render/model_mesh.h"
#include "render/scene_frame.h"
#include "view/modeless_list.h"
#include "viewcore/axis_alignment.h"
#include "viewcore/camera.h"
#include "viewcore/caption.h"
#include "viewcore/grid_layout.h"
#include "viewcore/measurement.h"
#include "viewcore/overlay_display.h"
#include "viewcore/viewsettings.h"

class QPainter;
class QPaintDevice;
class QPrinter;

namespace faltrix {

class CFaltrixDoc;
enum class Check;

class CFaltrixView : public QOpenGLWidget {
  Q_OBJECT
 public:
  // Reads the settings file from `configFolder`/Faltrix; `documentsFolder` ends with "/".
  CFaltrixView(QWidget* parent, CFaltrixDoc& doc, const std::string& configFolder,
               const std::string& documentsFolder);
  // Writes the settings file with the main window's placement.
  ~CFaltrixView() override;

  // Hands the document its load and save options.
  void handOverDocumentOptions();
  // Runs the handler of a view command; false when the id is not a view command.
  bool handleCommand(int id);
  bool checkState(Check check) const;
  // Switches any planar cut off and closes the slider window (view_cuts.cpp).
  void resetCut();
  const PlanarCut& cut() const { return cut_; }
  CDlgSchnittebene* cutSlider() const { return cutSlider_; }

  // The next model keeps the present camera instead of a fitted standard view (a reload).
  void keepCameraForNextModel(bool keep);
  // A reloaded model of a much other size is fitted into the kept view (its direction stays): at
  // once when it is already on screen, else with its first frame.
  void fitReloadedModel();

  // The settings for change: the next frame draws everything again.
  ViewSettings& settings() {
    keptFrameCurrent_ = false;
    return settings_;
  }
  const OglView& camera() const { return camera_; }
  ModelessList& modeless() { return modeless_; }

  // --- Picture output (view_output.cpp) ---
  // Takes the picture on the screen, at the view's size; whiteBackground turns the pixels of
  // exactly the background colour white.
  void captureWindowImage(bool whiteBackground);
  // The file name proposed for a picture of the view: the model's file name with `extension`.
  std::string proposedPictureName(const std::string& extension) const;
  // "Speichern als BMP": file dialog, then the picture as a BMP file.
  void saveBmp();
  // "Speichern als Bild": size dialog, file dialog, then a PNG, JPEG or BMP file (view_image.cpp).
  void savePicture();
  // The picture at `size` device pixels: the one on the screen at the view's size, else drawn
  // anew offscreen. Null when the driver cannot make a buffer of that size.
  QImage renderPicture(QSize size);
  // "Schnappschuss": the picture to the clipboard.
  void copySnapshot();
  void showPrintPicture();
  void showPrintSetup();
  // Prints the picture on one page of printer(), after the print dialog unless printing directly.
  void print(bool withDialog);
  void printPreview();
  // Sets the view to width x height pixels by resizing the main window (at most 10 tries).
  void setGraphicAreaSize(int width, int height, bool moveToOrigin);
  // The commands of "Größe Grafikbereich": a fixed size, or "Ganzseitiger Druck" (the page
  // proportions of the printer).
  void setGraphicAreaFromCommand(int id);
  // The printer settings that printing, preview, set-up and the full-page area share.
  QPrinter& printer();
  // True from the start to the end of a print job or preview.
  bool isPrinting() const { return printing_; }
  bool captionVisible() const { return caption_.visible(); }
  bool captionBlinking() const { return captionTimer_.isActive(); }

  // Sends a command to the main window's routing (save commands, follow-ups).
  std::function<void(int)> sendCommand;
  // Tells the main window that the model changed (a transformation), so that it asks to save.
  std::function<void()> documentChanged;
  // Shows the prompt of a picking mode, the figures of the measurement and the cut's place and
  // section in the status bar ("" clears).
  std::function<void(const QString&)> showInfo;
  // Tells the main window that a check mark changed outside a command (a pick that ends a mode,
  // Escape), so that menus and toolbars follow.
  std::function<void()> checksChanged;
  bool measuring() const { return measureMode_; }
  // Asks for a new frame with everything drawn again. Hides QWidget::update() on purpose: a paint
  // that nobody asked for through it (the caption's blinking, a window system's request) puts back
  // the kept frame instead, when there is one.
  void update();
  // Opens an STL file written by a conversion, as the open command does.
  std::function<void(const QString&)> openConvertedFile;
  // The open model's file ("" for a model without one), for the print's footer and PDF name.
  std::function<QString()> documentPath;

 protected:
  void initializeGL() override;
  void resizeGL(int width, int height) override;
  void paintGL() override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  void deleteAllLists();
  void buildModelMesh();
  void startNewModel();
  // The camera takes the model's boxes from the document's bounds; with `keepView` the picture
  // stays where it was (after a transformation), else the view is fitted anew.
  void takeModelBoxes(bool keepView);
  void applyPlacementOnce();
  void fetchPlacement();
  void showStatistics();
  void showBasicSettings();
  void showOverview(int dialogId);
  // The manual's full path (findManual).
  std::string manualPath() const;
  void openManual();
  void openManualFolder();
  // Names the job after the model, turns the page to the picture's shape unless the user chose
  // an orientation, and proposes the PDF file next to the model.
  void preparePrinter();
  void beginPrinting();
  void endPrinting();
  void printPage(QPrinter& target);
  void fitGraphicAreaToPage();
  void recomputeNormalsCommand();
  void reverseNormalsCommand();
  void recomputeTopologyCommand();
  // "Reparieren": holes and stray parts (view_repair.cpp).
  void repairCommand();
  // One of the five converter commands.
  void convertCommand(int id);
  void converterSettingsCommand();
  // The menu "Transform": the command's dialog, the document operation, and after a change the
  // cut reset, the rebuilt drawing and the refitted camera (view_transform.cpp).
  void runTransformCommand(int id);
  // The follow-up of a changed model; the model is fitted anew when it left the picture or
  // `refit` asks for it. Returns whether it was.
  bool finishTransform(bool refit);

  // The menu "Grafik" (view_display_settings.cpp).
  void backgroundColorCommand();
  void objectColorCommand();
  void materialCommand();
  void graphicsDefaultsCommand();

  // Boundary segments and normals (view_boundary.cpp).
  void showBoundaryDialog();
  void showNormalsDialog();
  void resetBoundaryDisplays();
  void deleteBoundaryLists();
  // Ends "Alle Dreiecke transparent" once no boundary kind is shown; true while it is on.
  bool modelTransparent();
  void drawNormals();
  void drawBoundary();
  // The model once more, translucent: all of it, or with a see-through cut what the cut takes
  // away.
  void drawTransparentModel(const SceneFrame& scene);

  // Planar cuts (view_cuts.cpp): the toolbar "Planare Schnitte", the arrow-key steps, the slider
  // window and the clip plane and section lines in the frame.
  void toggleCutCommand(int id);
  void reverseCutCommand();
  void stepCutCommand(bool forward);
  void toggleCutSlider();
  // "Eigenschaften Schnitte": the display properties and the step count.
  void cutPropertiesCommand();
  void placeCutByFraction(double x);
  void closeCutSlider();
  // Escape in the slider window or the view: closed as by its command.
  void closeCutSliderByUser();
  // The slider's thumb and place text follow the plane.
  void syncCutSlider();
  // Before the model: the clip plane of an active cut; after the model and its overlays: off.
  void beginCutClip();
  void endCutClip();
  void drawCutLines();

  // Navigation (view_navigation.cpp).
  void setupNavigation();
  void showDynamicViews();
  void stopAlignment();
  void rightButtonDown(int x, int y);
  void chooseRotationPoint(int x, int y);
  void startAxisAlignment(int x, int y);
  void alignmentStep();
  // The unprojected depth under (x, y); false on the background.
  bool depthPoint(int x, int y, Vec3& point);
  void setPointMarker(const Vec3& p);
  void setLineMarker(const Vec3& a, const Vec3& b);
  void deleteMarker();
  void drawMarker();
  void drawPointLabel();
  void startMarkerTimer();

  // Picking and visibility (view_picking.cpp).
  void toggleHideSingleMode();
  void toggleShowOnlyMode();
  void invertVisibility();
  void showEverything();
  void pickWithMouse(int x, int y);
  // The side of an active cut that is drawn; picks on the other side do not count.
  std::array<double, 4> keptSide() const;
  void setSelectionCursor();
  void resetSelectionModes();
  // The prompt of the picking mode that is on, for the status bar.
  std::string pickPrompt() const;

  // Measuring (view_measure.cpp): the mode, picks by click, the overlay and the status text.
  void toggleMeasureMode();
  // A click in measuring mode: a point, or with `triangle` a triangle for the angle.
  void measureWithMouse(int x, int y, bool triangle);
  // Escape: clears the measurement, or leaves the mode when nothing is measured.
  void escapeMeasuring();
  void clearMeasurement();
  void copyMeasurement();
  void drawMeasurement();
  void drawMeasurementLabel(QPainter& painter);
  // The status-bar text: the picking mode's prompt, the measurement, the cut's place and section.
  void publishInfo();

  // Overlays (view_overlays.cpp): axis system, grid, texts and the blinking caption.
  void drawOverlays();
  void drawAxisSystem();
  void drawGrid();
  void compileGridLists();
  void drawScreenTexts();
  // The caption's lines, over a viewport `viewportHeight` device pixels high.
  void paintCaption(QPainter& painter, int viewportHeight);
  void deleteOverlayLists();
  void deleteGridLists();
  // Pixel height of a label `height` model units tall at `at`, within 6 … 48.
  int labelPixels(const Vec3& at, double height) const;
  void captionTick();
  void toggleCaptionBlinking();
  // "Koordinatenraster": the grid dialog; the grid, its labels, font and colour.
  void gridDialogCommand();

  CFaltrixDoc& doc_;
  ViewSettings settings_;
  std::string settingsPath_;
  std::string documentsFolder_;
  OglView camera_{1};
  std::optional<OglView> keptCamera_;
  bool fitKeptCamera_ = false;  // the kept camera is fitted to the next model
  ModelessList modeless_;
  ModelMesh mesh_;  // the visible triangles; the view keeps no copy of its own
  bool trianglesDirty_ = true;
  bool firstPaint_ = true;
  double axisLength_ = 30.0;
  // Per entry of the document's transformation history, oldest first: whether the model was
  // fitted anew after that step, so that its undo fits it again.
  std::vector<bool> refittedSteps_;
  PlanarCut cut_;
  QPointer<CDlgSchnittebene> cutSlider_;
  unsigned cutLineList_ = 0;
  Capture capture_;
  std::shared_ptr<QPrinter> printer_;  // made on first use: looking up printers takes time
  bool orientationChosen_ = false;     // in "Druckereinrichtung": printing keeps it
  QString pdfProposedFor_;             // the model whose PDF name the printer holds
  bool printing_ = false;
  bool printColours_ = false;  // while the picture for a white page is taken
  // The topology recomputation's last duplicates choice, for this run only.
  bool removeDuplicates_ = false;
  // The repair's last choices, for this run only.
  RepairOptions repairChoices_{.fillHoles = true, .maxHoleEdges = kMaxHoleEdges, .strayParts = {}};

  FrameSetup lastFrame_;  // the matrices of the frame on screen, for picking and unprojecting
  bool leftButtonDown_ = false, rightButtonDown_ = false, middleButtonDown_ = false;
  int markerKind_ = 0;  // 0 none, 1 point, 2 line
  Vec3 markerA_{}, markerB_{};
  QTimer markerTimer_, alignTimer_;
  AxisAlignment alignment_;
  int normalSelection_ = 1, hideSingleMode_ = 0, showOnlyMode_ = 0;
  bool measureMode_ = false;
  MeasureSession measure_;
  QPoint measurePress_;                    // where the left button went down in measuring mode
  std::optional<SectionMeasure> section_;  // of the active cut, once its lines were drawn
  BoundaryDisplay boundary_;
  NormalsDisplay normals_;
  unsigned boundaryList_ = 0, isolatedList_ = 0, normalsList_ = 0;

  unsigned axisList_ = 0, gridLists_[3] = {0, 0, 0};
  bool axisDirty_ = true, gridDirty_ = true;
  GridLayout grid_;
  std::vector<PointText> pointLabels_;
  CaptionBlink caption_;
  bool captionStarted_ = false;
  QTimer captionTimer_;
  std::vector<ScreenText> screenTexts_;
  // The frame under the caption, kept while the caption blinks or when it took long to draw, and
  // whether nothing changed since it was kept.
  KeptFrame frameUnderCaption_;
  bool keptFrameCurrent_ = false;
  std::chrono::steady_clock::time_point frameStart_;
  // While a picture of another size is drawn: its text target and its width over the view's.
  QPaintDevice* pictureDevice_ = nullptr;
  double pictureScale_ = 0;
  // Device pixels per text pixel: the screen's ratio, or the picture's scale while drawing one.
  double textScale() const;
};

}  // namespace faltrix
