// CMainFrame: the main window with the menus, three toolbars and status bar built from the command
// table, the routing of commands, and the framework's document steps (new, open, save under a
// name, the save-modified check) for the one document.
#pragma once

#include <QMainWindow>
#include <QMap>
#include <memory>
#include <vector>

#include "app/commands.h"
#include "app/file_reload_watcher.h"
#include "app/qt_reporter.h"

class QAction;
class QLabel;
class QMenu;
class QToolBar;

namespace faltrix {

class CFaltrixApp;
class CFaltrixDoc;
class CFaltrixView;

class CMainFrame : public QMainWindow {
  Q_OBJECT
 public:
  // Creates the view (which reads the settings file), the status bar and the toolbars; the
  // toolbar "Planare Schnitte" starts hidden.
  CMainFrame(CFaltrixApp& app, CFaltrixDoc& doc, const std::string& configFolder,
             const std::string& documentsFolder);
  ~CMainFrame() override;

  // Routes a command: view, document, frame or application, as the table says.
  void onCommand(int id);
  void updateCommandUi();

  // --- Document steps ---
  // Empties the document after the save-modified check: "Unbenannt".
  bool newDocument();
  // Opens `path` through the load pipeline after the save-modified check; false when the file
  // cannot be read (the model stays). The statistics follow the basic settings unless
  // `withStatistics` is false.
  bool openDocumentFile(const QString& path, bool withStatistics = true);
  // Opens a file of any format the program reads (a dropped file): another format than STL is
  // converted first. A file that gives no model leaves the model on screen as it was.
  bool openAnyFile(const QString& path);
  // "Neu laden": reads the open file again with the camera kept, unless the model grew or shrank
  // much; `byUser` false for the automatic reload after a change on disk, which shows no
  // statistics and asks about unsaved changes saying that the file changed. A file that cannot be
  // read now keeps the model, and the status bar says so; a reload says when it happened.
  void reload(bool byUser);
  // The open command: file dialog, then openDocumentFile.
  void openWithDialog();
  // Asks whether to save a modified model; false means the user cancelled. `changedOnDisk`: the
  // question comes because the file changed on disk and is to be read again.
  bool saveModified(bool changedOnDisk = false);
  // Saving under a new name (command 57604).
  void saveAs();

  QString documentTitle() const { return title_; }
  // Changed since the last load or save: by the user, or by the repairs of loading, which saving
  // keeps too.
  bool isModified() const;
  CFaltrixView* view() const { return view_; }
  QAction* action(int id) const { return actions_.value(id); }
  QToolBar* toolbar(int index) const { return toolbars_.at(index); }
  QLabel* lockIndicator(int index) const { return indicators_.at(index); }
  QtReporter& reporter() { return reporter_; }
  void rebuildRecentFiles();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void buildMenus();
  void buildToolbars();
  void buildStatusBar();
  QMenu* menuFor(const QString& path);
  bool frameCheck(Check check) const;
  void handleFrameCommand(int id);
  void setDocument(const QString& path);
  // Loads `stlPath` (the file `path` itself, or the STL file it was converted into); the caller
  // has asked about unsaved changes.
  bool loadDocumentFile(const QString& path, const QString& stlPath, bool withStatistics);
  // The title from the document's name and whether it has unsaved changes.
  void updateTitle();
  void showTitle(bool modified);

  CFaltrixApp& app_;
  CFaltrixDoc& doc_;
  QtReporter reporter_;
  CFaltrixView* view_;
  QMap<int, QAction*> actions_;
  QMap<QString, QMenu*> menus_;
  std::vector<QToolBar*> toolbars_;
  std::vector<QLabel*> indicators_;
  QLabel* infoText_ = nullptr;  // measurement and section figures
  QAction* recentPlaceholder_ = nullptr;
  QAction* recentEnd_ = nullptr;  // the separator above "Beenden"; recent files go before it
  std::vector<QAction*> recentActions_;
  QString pathName_;
  QString title_ = "Unbenannt";
  bool modified_ = false;
  FileReloadWatcher reloadWatcher_;
};

}  // namespace faltrix
