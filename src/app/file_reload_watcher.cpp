#include "app/file_reload_watcher.h"

#include <QFileInfo>

namespace faltrix {

FileReloadWatcher::FileReloadWatcher(QObject* parent) : QObject(parent) {
  settleTimer_.setSingleShot(true);
  settleTimer_.setInterval(SettleMs);
  connect(&settleTimer_, &QTimer::timeout, this, &FileReloadWatcher::settle);
  connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &FileReloadWatcher::noticeChange);
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &FileReloadWatcher::noticeChange);
}

void FileReloadWatcher::watch(const QString& path) {
  settleTimer_.stop();
  if (!watcher_.files().isEmpty()) watcher_.removePaths(watcher_.files());
  if (!watcher_.directories().isEmpty()) watcher_.removePaths(watcher_.directories());
  path_ = path;
  const QFileInfo info(path);
  stampTime_ = info.lastModified();
  stampSize_ = info.exists() ? info.size() : -1;
  if (!enabled_ || path.isEmpty()) return;
  watcher_.addPath(info.absolutePath());
  if (info.exists()) watcher_.addPath(path);
}

void FileReloadWatcher::setEnabled(bool enabled) {
  enabled_ = enabled;
  watch(path_);
}

void FileReloadWatcher::noticeChange() {
  settleTimer_.start();  // each further change restarts the wait
}

void FileReloadWatcher::settle() {
  const QFileInfo info(path_);
  if (!info.exists()) return;  // removed, or not yet renamed into place: the folder tells again
  // A replaced file ended the watch on the old one.
  if (!watcher_.files().contains(path_)) watcher_.addPath(path_);
  if (info.lastModified() == stampTime_ && info.size() == stampSize_) return;
  stampTime_ = info.lastModified();
  stampSize_ = info.size();
  emit changed(path_);
}

}  // namespace faltrix
