// CPathDialog: a folder chooser with the folder tree and an editable path that can create the
// folder it names. Paths are absolute Linux paths.
#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QTreeView;
class QFileSystemModel;
class QPushButton;

namespace faltrix {

enum class FolderCheck { Valid = 0, InvalidName = 1, CannotCreate = 2 };

// Checks an absolute folder path: it starts with "/", does not end with "/" (except the root
// "/"), and every name between separators is non-empty and holds no NUL. Unless checkOnly, each
// level is created on the way and CannotCreate is returned when it does not exist afterwards.
FolderCheck checkFolderPath(const QString& path, bool checkOnly);

class CPathDialog : public QDialog {
  Q_OBJECT
 public:
  CPathDialog(const QString& caption, const QString& instruction, const QString& initialPath,
              QWidget* owner);
  // 1 when a folder was accepted, -1 otherwise.
  int doModal();
  QString path() const { return path_; }

  // OK: validates the edited path, asks whether to create a missing folder, and accepts.
  void accept() override;

 private:
  QTreeView* tree_;
  QFileSystemModel* model_;
  QLineEdit* edit_;
  QPushButton* ok_;
  QString path_;
};

}  // namespace faltrix
