// Watches the open model's file and reports once when its content settles after a change on disk.
// Editors and exporters often write a new file and rename it over the old one, which ends a plain
// file watch; the folder is watched too, so that the new file is found again.
#pragma once

#include <QDateTime>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

namespace faltrix {

class FileReloadWatcher : public QObject {
  Q_OBJECT
 public:
  // Waits this long after the last change before reporting, so that a file written in several
  // steps is read once, whole.
  static constexpr int SettleMs = 400;

  explicit FileReloadWatcher(QObject* parent = nullptr);

  // Watches `path` from its present state on ("" stops watching). Call again after the program
  // itself wrote or read the file, so that its own write does not count as a change.
  void watch(const QString& path);
  void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }

 signals:
  // The file exists again and differs in time or size from when watch() was called.
  void changed(const QString& path);

 private:
  void noticeChange();
  void settle();
  QFileSystemWatcher watcher_;
  QTimer settleTimer_;
  QString path_;
  QDateTime stampTime_;
  qint64 stampSize_ = -1;
  bool enabled_ = false;
};

}  // namespace faltrix
