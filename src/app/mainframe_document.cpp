// The framework's document steps of the main frame: new, open, save under a name and the
// save-modified check.
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <array>
#include <utility>

#include "app/app.h"
#include "app/mainframe.h"
#include "app/ui_hooks.h"
#include "dialogs/dlgstatistik.h"
#include "dialogs/file_dialogs.h"
#include "dialogs/paint_now.h"
#include "model/load_pipeline.h"
#include "model/save_model.h"
#include "model/statistics.h"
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

// The change flags as a whole, to tell the repairs of loading from the user's own changes.
std::array<int32_t, 5> changeFlags(const CFaltrixDoc& doc) {
  return {doc.orientationCorrected, doc.normalsReversed, doc.geometryRepaired,
          doc.normalsRecomputed, doc.topologyRecomputed};
}

Message nothingToSave() {
  return {kNothingToSaveText, kSaveErrorCaption, MessageIcon::Error, MessageButtons::Ok};
}

}  // namespace

bool CMainFrame::saveModified() {
  if (doc_.anyChangeFlag()) modified_ = true;
  applySaveFormatRule(doc_);
  if (!modified_) return true;
  const QString text = QString("Änderungen in %1 speichern?").arg(title_);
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
  // Emptying the document closes the dialogs that showed the old model.
  if (QFileInfo(absolute).isReadable()) view_->modeless().closeAllModeless();
  const LoadResult result = loadModelFile(doc_, absolute.toStdString());
  // A file that cannot be read or holds no model leaves the recent-file list; a refused one
  // leaves the empty model untitled.
  if (result.status == LoadStatus::Loaded) {
    flagsAfterLoad_ = changeFlags(doc_);
    setDocument(absolute);
    app_.addRecentFile(absolute);
  } else {
    if (result.status == LoadStatus::Refused) setDocument(QString());
    app_.removeRecentFile(absolute);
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
  // What loading repaired silently is read again: only the user's own changes are worth a question.
  if (!modified_ && changeFlags(doc_) == flagsAfterLoad_) doc_.clearChangeFlags();
  view_->keepCameraForNextModel(true);
  // A refused file leaves the model untitled: no camera is kept for the empty model.
  const bool loaded = openDocumentFile(pathName_, byUser) && !pathName_.isEmpty();
  view_->keepCameraForNextModel(loaded);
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
