// Watches the open model's file and reports once when a changed file is ready to be read again.
// Editors and exporters often write a new file and rename it over the old one, which ends a plain
// file watch; the folder is watched too, so that the new file is found again. What counts as a
// change and when the file is whole is decided by decideReload.
#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

#include "model/reload_decision.h"

namespace faltrix {

class FileReloadWatcher : public QObject {
  Q_OBJECT
 public:
  // The file is looked at this long after the last change, and again at this interval while it
  // is not finished.
  static constexpr int SettleMs = 400;

  explicit FileReloadWatcher(QObject* parent = nullptr);

  // Watches `path` from its present state on ("" stops watching). Call again after the program
  // itself wrote or read the file, so that its own write does not count as a change.
  void watch(const QString& path);
  void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }

 signals:
  // The file differs from when watch() was called and is ready to be read.
  void changed(const QString& path);

 private:
  void noticeChange();
  void check();
  QFileSystemWatcher watcher_;
  QTimer checkTimer_;
  QString path_;
  FileStamp loaded_;
  FileStamp previous_;
  int quietChecks_ = 0;
  bool enabled_ = false;
};

}  // namespace faltrix
