// CFaltrixView: the 3D view. Owns the view settings (read at construction, written at
// destruction), the camera, the display lists and the list of open modeless dialogs, and handles
// every command the document, frame and application do not own.
#pragma once

#include <QOpenGLWidget>
#include <functional>
#include <string>

#include "view/camera.h"
#include "view/modeless_list.h"
#include "view/viewsettings.h"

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
  // Switches any planar cut off.
  void resetCut() { cutMode_ = 0; }

  ViewSettings& settings() { return settings_; }
  ModelessList& modeless() { return modeless_; }

  // Sends a command to the main window's routing (save commands, follow-ups).
  std::function<void(int)> sendCommand;
  // Tells the main window that the model changed (a transformation), so that it asks to save.
  std::function<void()> documentChanged;

 protected:
  void initializeGL() override;
  void resizeGL(int width, int height) override;
  void paintGL() override;

 private:
  void applyGlState();
  void applyMaterial(bool useMaterial);
  void setLight(const float position[4], const LightRecord& light);
  void setObjectColour();
  void deleteAllLists();
  void buildTriangleList();
  void startNewModel();
  void applyPlacementOnce();
  void fetchPlacement();
  void showStatistics();
  void showBasicSettings();
  void showOverview(int dialogId);
  void openManual();
  // The menu "Transform": the command's dialog, the document operation, and after a change the
  // cut reset, the rebuilt drawing and the refitted camera (view_transform.cpp).
  void runTransformCommand(int id);
  void finishTransform();

  CFaltrixDoc& doc_;
  ViewSettings settings_;
  std::string settingsPath_;
  std::string documentsFolder_;
  OglView camera_{1};
  ModelessList modeless_;
  unsigned triangleList_ = 0;
  bool trianglesDirty_ = true;
  bool firstPaint_ = true;
  double axisLength_ = 30.0;
  int cutMode_ = 0;  // planar cuts arrive with the cut toolbar's handlers
};

}  // namespace faltrix
