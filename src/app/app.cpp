/*
 * Keeps the application object: it names the organisation and program for the settings, creates
 * the document and main window, opens the file given on the command line or a new document, and
 * handles application-wide commands. It also keeps a most-recent-first list of opened files,
 * stored under "Recent File List" as File1 … FileN and written back after every change.
 * initInstance must run first, because loading the list needs the names it sets.
 */
#include "app/app.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QTranslator>

#include "app/mainframe.h"
#include "app/qt_reporter.h"
#include "dialogs/dlghelp.h"
#include "dialogs/dlgstatistik.h"
#include "model/modelstore.h"
#include "view/faltrixview.h"

namespace faltrix {
namespace {

// Always ends in a slash; falls back to the home folder when Qt reports no documents location.
std::string documentsFolder() {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (folder.isEmpty()) folder = QDir::homePath();
  if (!folder.endsWith('/')) folder += '/';
  return folder.toStdString();
}

std::string configFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString();
}

}  // namespace

// The translator is parented to the application so it lives as long as it does; it is deleted when
// Qt's German base translations cannot be loaded.
void installGermanTranslations() {
  auto* translator = new QTranslator(qApp);
  if (translator->load("qtbase_de", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(translator);
  else
    delete translator;
}

CFaltrixApp::CFaltrixApp() = default;

CFaltrixApp::~CFaltrixApp() {
  frame_.reset();  // the view writes the settings file as it goes
  saveRecentFiles();
}

bool CFaltrixApp::initInstance(const QStringList& arguments) {
  // Set before loadRecentFiles, since a default-constructed QSettings locates its store from these
  // names.
  QCoreApplication::setOrganizationName("Halmwerk");
  QCoreApplication::setApplicationName("Faltrix");
  loadRecentFiles();
  // The file type association is installed with the program (.desktop file and MIME type).
  doc_ = std::make_unique<CFaltrixDoc>();
  frame_ = std::make_unique<CMainFrame>(*this, *doc_, configFolder(), documentsFolder());
  // Only the first argument after the program name is opened; if it fails to open, initInstance
  // fails.
  if (arguments.size() > 1) {
    if (!frame_->openDocumentFile(arguments.at(1))) return false;
  } else {
    frame_->newDocument();
  }
  frame_->show();
  frame_->update();
  // Statistics opened from the command line were mapped and placed before their owner: the window
  // manager then stacks the newly mapped main window above them.
  if (QWidget* statistics = frame_->view()->modeless().find(CDlgStatistik::DialogId)) {
    // A zero timer runs once the event loop has handled the show, then centres the statistics over
    // the main window and brings them to the front.
    QTimer::singleShot(0, statistics, [this, statistics] {
      statistics->move(frame_->geometry().center() - statistics->rect().center());
      statistics->raise();
      statistics->activateWindow();
    });
  }
  return true;
}

bool CFaltrixApp::handleCommand(int id) {
  switch (id) {
    case cmd::New:
      frame_->newDocument();
      return true;
    case cmd::Open:
      frame_->openWithDialog();
      return true;
    case cmd::Exit:
      frame_->close();
      return true;
    case cmd::About: {
      CAboutDlg about(frame_.get());
      about.exec();
      return true;
    }
    case cmd::PrintSetup:
      frame_->view()->showPrintSetup();
      return true;
    // False tells the caller that the id was not handled here.
    default:
      return false;
  }
}

// Removing before prepending keeps each path once and moves a reopened one to the front: [A, B, C]
// plus B gives [B, A, C]. The list is then trimmed to RecentFileCount.
void CFaltrixApp::addRecentFile(const QString& path) {
  recent_.removeAll(path);
  recent_.prepend(path);
  while (recent_.size() > RecentFileCount) recent_.removeLast();
  saveRecentFiles();
}

void CFaltrixApp::removeRecentFile(const QString& path) {
  if (recent_.removeAll(path) > 0) saveRecentFiles();
}

void CFaltrixApp::dropMissingRecentFiles() {
  const QStringList before = recent_;
  recent_.removeIf([](const QString& path) { return !QFileInfo::exists(path); });
  // Writes only when a missing file was actually dropped.
  if (recent_ != before) saveRecentFiles();
}

void CFaltrixApp::loadRecentFiles() {
  QSettings settings;
  settings.beginGroup("Recent File List");
  recent_.clear();
  // Empty or absent keys are skipped, so gaps in the stored numbering close up.
  for (int i = 1; i <= RecentFileCount; ++i) {
    const QString path = settings.value(QString("File%1").arg(i)).toString();
    if (!path.isEmpty()) recent_.append(path);
  }
}

void CFaltrixApp::saveRecentFiles() const {
  QSettings settings;
  settings.beginGroup("Recent File List");
  for (int i = 1; i <= RecentFileCount; ++i) {
    // Keys beyond the current list are removed, so a shorter list leaves no stale entries behind.
    if (i <= recent_.size())
      settings.setValue(QString("File%1").arg(i), recent_.at(i - 1));
    else
      settings.remove(QString("File%1").arg(i));
  }
}

}  // namespace faltrix
