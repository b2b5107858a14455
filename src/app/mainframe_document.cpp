// The framework's document steps of the main frame: new, open (also a file of another format,
// converted), reload, save under a name and the save-modified check.
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStatusBar>
#include <QTime>
#include <utility>

#include "app/app.h"
#include "app/mainframe.h"
#include "app/ui_hooks.h"
#include "convert/stl_source.h"
#include "dialogs/dlgstatistik.h"
#include "dialogs/file_dialogs.h"
#include "dialogs/paint_now.h"
#include "model/load_pipeline.h"
#include "model/reload_decision.h"
#include "model/save_model.h"
#include "model/statistics.h"
#include "model/stl_reader.h"
#include "view/faltrixview.h"

namespace faltrix {
namespace {

constexpr const char* FileFilter = "Stereolithografie-Datei (*.stl)";

QString askFileName(QWidget* parent, const QString& caption, const QString& proposed, bool saving) {
  if (UiHooks::fileName) return UiHooks::fileName(caption, proposed, FileFilter, saving);
  const QFileInfo proposal(proposed);
  QFileDialog dialog(parent, caption, saving ? proposal.absolutePath() : proposed, FileFilter);
  prepareFileDialog(dialog);
  dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setDefaultSuffix("stl");
  if (saving) dialog.selectFile(proposal.fileName());
  return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

Message nothingToSave() {
  return {kNothingToSaveText, kSaveErrorCaption, MessageIcon::Error, MessageButtons::Ok};
}

}  // namespace

bool CMainFrame::saveModified(bool changedOnDisk) {
  if (doc_.anyChangeFlag()) modified_ = true;
  applySaveFormatRule(doc_);
  if (!modified_) return true;
  // Before an automatic reload the user must learn why the question comes now, unasked.
  const QString text = changedOnDisk
                           ? QString(
                                 "Die Datei %1 wurde auf der Festplatte geändert und wird neu "
                                 "geladen.\nIhre Änderungen am Modell vorher speichern?")
                                 .arg(title_)
                           : QString("Änderungen in %1 speichern?").arg(title_);
  switch (reporter_.showMessage(
      {text.toStdString(), "Faltrix", MessageIcon::Exclamation, MessageButtons::YesNoCancel})) {
    case MessageAnswer::Yes:
      saveAs();
      return !modified_;
    case MessageAnswer::No:
      return true;
    default:
      return false;
  }
}

bool CMainFrame::newDocument() {
  if (!saveModified()) return false;
  view_->modeless().closeAllModeless();
  doc_.newEmptyModel();
  setDocument(QString());
  view_->update();
  return true;
}

void CMainFrame::openWithDialog() {
  const QString path = askFileName(this, "Öffnen", QFileInfo(pathName_).path(), false);
  if (!path.isEmpty()) openDocumentFile(path);
}

bool CMainFrame::openDocumentFile(const QString& path, bool withStatistics) {
  if (!saveModified()) return false;
  const QString absolute = QFileInfo(path).absoluteFilePath();
  return loadDocumentFile(absolute, absolute, withStatistics);
}

bool CMainFrame::openAnyFile(const QString& path) {
  if (!saveModified()) return false;
  const QString absolute = QFileInfo(path).absoluteFilePath();
  // Converted or refused before the store is emptied: a file without a model keeps the old one.
  const StlSource source(absolute.toStdString(), view_->settings().converterTolerance, reporter_);
  if (!source.ok()) return false;
  return loadDocumentFile(absolute, QString::fromStdString(source.stlPath()), true);
}

bool CMainFrame::loadDocumentFile(const QString& path, const QString& stlPath,
                                  bool withStatistics) {
  // Emptying the document closes the dialogs that showed the old model.
  if (isStlFile(stlPath.toStdString())) view_->modeless().closeAllModeless();
  const LoadResult result = loadModelFile(doc_, stlPath.toStdString());
  const bool converted = stlPath != path;
  // A file that cannot be read or holds no model leaves the recent-file list; the model on screen
  // stays unless the store was emptied before the reading failed. A converted model has no STL file
  // yet: it is named after its source and saved under a new name.
  if (result.status == LoadStatus::Loaded) {
    setDocument(converted ? QString() : path);
    if (converted) {
      title_ = QFileInfo(path).completeBaseName() + ".stl";
      updateTitle();
    } else {
      app_.addRecentFile(path);
    }
  } else {
    if (result.status == LoadStatus::Emptied) setDocument(QString());
    if (!converted) app_.removeRecentFile(path);
  }
  rebuildRecentFiles();
  if (result.status == LoadStatus::CannotOpen) return false;
  if (result.status == LoadStatus::Loaded && doc_.showStatisticsAfterOpen && withStatistics) {
    // Opened from the command line, the statistics come before the main window is shown; they
    // stay above it only if the window system knows their owner already.
    winId();
    auto* statistics =
        new CDlgStatistik(view_, &view_->modeless(), doc_, loadMessageLine(doc_, result.seconds));
    statistics->showModeless();
    paintNow(statistics);  // before the drawing of a big model keeps the thread busy
  }
  view_->update();
  return true;
}

void CMainFrame::reload(bool byUser) {
  if (pathName_.isEmpty()) return;
  const QString name = QFileInfo(pathName_).fileName();
  // A bad write over the file (a text, half a file) keeps the model read last; the watch goes on
  // and takes the next good write.
  if (!isReadableNow(pathName_.toStdString())) {
    const QString text = QString(
                             "„%1“ ist zurzeit nicht lesbar; das zuletzt gelesene Modell "
                             "bleibt, die Datei wird weiter beobachtet")
                             .arg(name);
    statusBar()->showMessage(text);
    if (byUser) reporter_.showMessage({text.toStdString(), "Neu laden", MessageIcon::Exclamation});
    return;
  }
  if (!saveModified(!byUser)) return;
  const Point3f oldMin = doc_.boundsMin;
  const Point3f oldMax = doc_.boundsMax;
  view_->keepCameraForNextModel(true);
  // A refused file leaves the model untitled: no camera is kept for the empty model. A model much
  // larger or smaller than before is fitted into the kept view.
  const bool loaded = loadDocumentFile(pathName_, pathName_, byUser) && !pathName_.isEmpty();
  view_->keepCameraForNextModel(loaded);
  if (loaded && needsRefitAfterReload(oldMin, oldMax, doc_.boundsMin, doc_.boundsMax))
    view_->fitReloadedModel();
  if (loaded) {
    statusBar()->showMessage(
        QString("„%1“ neu geladen um %2").arg(name, QTime::currentTime().toString("HH:mm:ss")));
  }
}

void CMainFrame::saveAs() {
  if (doc_.triangleCount < 1) {
    reporter_.showMessage(nothingToSave());
    return;
  }
  modified_ = true;
  const std::string fileName =
      (pathName_.isEmpty() ? title_ : QFileInfo(pathName_).fileName()).toStdString();
  const QString proposed = QString::fromStdString(
      proposedSavePath(doc_, fileName, pathName_.toStdString(), QDir::homePath().toStdString()));
  applySaveFormatRule(doc_);
  const QString path = askFileName(this, "Speichern unter", proposed, true);
  if (path.isEmpty()) return;  // cancelled: the model stays modified
  const QString absolute = QFileInfo(path).absoluteFilePath();
  // The confirmation after saving is shown under the new name, without the "*".
  const QString previousTitle = std::exchange(title_, QFileInfo(absolute).fileName());
  showTitle(false);
  if (!saveModel(doc_, absolute.toStdString())) {
    title_ = previousTitle;
    updateTitle();
    return;
  }
  setDocument(absolute);
  app_.addRecentFile(pathName_);
  rebuildRecentFiles();
}

}  // namespace faltrix
