#include "app/file_reload_watcher.h"

#include <QFileInfo>

namespace faltrix {

FileReloadWatcher::FileReloadWatcher(QObject* parent) : QObject(parent) {
  checkTimer_.setSingleShot(true);
  checkTimer_.setInterval(SettleMs);
  connect(&checkTimer_, &QTimer::timeout, this, &FileReloadWatcher::check);
  connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &FileReloadWatcher::noticeChange);
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &FileReloadWatcher::noticeChange);
}

void FileReloadWatcher::watch(const QString& path) {
  checkTimer_.stop();
  if (!watcher_.files().isEmpty()) watcher_.removePaths(watcher_.files());
  if (!watcher_.directories().isEmpty()) watcher_.removePaths(watcher_.directories());
  path_ = path;
  loaded_ = previous_ = stampOf(path.toStdString());
  quietChecks_ = 0;
  if (!enabled_ || path.isEmpty()) return;
  const QFileInfo info(path);
  watcher_.addPath(info.absolutePath());
  if (loaded_.exists) watcher_.addPath(path);
}

void FileReloadWatcher::setEnabled(bool enabled) {
  enabled_ = enabled;
  watch(path_);
}

void FileReloadWatcher::noticeChange() {
  checkTimer_.start();  // each further change restarts the wait
}

void FileReloadWatcher::check() {
  const std::string path = path_.toStdString();
  ReloadCheck state{loaded_, stampOf(path)};
  quietChecks_ = state.current == previous_ ? quietChecks_ + 1 : 0;
  previous_ = state.current;
  state.quietChecks = quietChecks_;
  if (!state.current.exists) return;  // removed, or not yet renamed into place: the folder tells
  // A replaced file ended the watch on the old one.
  if (!watcher_.files().contains(path_)) watcher_.addPath(path_);
  if (state.current != loaded_) state.completeness = completenessOf(path);
  switch (decideReload(state)) {
    case ReloadAction::None:
      return;
    case ReloadAction::Wait:
      checkTimer_.start();
      return;
    case ReloadAction::Reload:
      loaded_ = state.current;
      quietChecks_ = 0;
      emit changed(path_);
      // The reload stamps the file after reading it: a write while it was read must still count.
      if (path_.toStdString() == path && loaded_ != state.current) {
        loaded_ = previous_ = state.current;
        quietChecks_ = 0;
        if (stampOf(path) != state.current) checkTimer_.start();
      }
      return;
  }
}

}  // namespace faltrix
