// CFaltrixApp: the application object. Start-up in order (organisation "Halmwerk" and the list of
// 4 recent files, document, frame and view, command line, window), and the commands of the
// application: new, open, recent files, printer set-up, exit and the about box.
#pragma once

#include <QStringList>
#include <memory>

namespace faltrix {

class CFaltrixDoc;
class CMainFrame;

class CFaltrixApp {
 public:
  static constexpr int RecentFileCount = 4;

  CFaltrixApp();
  ~CFaltrixApp();

  // arguments as from QCoreApplication::arguments(): a file name opens it, none gives the empty
  // model. False when the command line cannot be processed (the window is then never shown).
  bool initInstance(const QStringList& arguments);
  bool handleCommand(int id);

  CMainFrame* mainFrame() const { return frame_.get(); }
  CFaltrixDoc& document() { return *doc_; }

  QStringList recentFiles() const { return recent_; }
  void addRecentFile(const QString& path);
  void removeRecentFile(const QString& path);
  // Drops the entries whose files no longer exist.
  void dropMissingRecentFiles();

 private:
  void loadRecentFiles();
  void saveRecentFiles() const;

  std::unique_ptr<CFaltrixDoc> doc_;
  std::unique_ptr<CMainFrame> frame_;
  QStringList recent_;
};

// Loads Qt's German texts for the framework's own dialogs.
void installGermanTranslations();

}  // namespace faltrix
