/*
 * A folder chooser that pairs a directories-only tree over the file system with a line edit
 * holding the path. Selecting in the tree writes into the edit, and the edit's text becomes path_.
 * OK runs checkFolderPath twice, first checking names only and then, after the user agrees,
 * creating each level. Messages are shown through showMessage.
 */
#include "dialogs/pathdialog.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "app/qt_reporter.h"

namespace faltrix {

FolderCheck checkFolderPath(const QString& path, bool checkOnly) {
  // A relative path such as "a/b" is refused before any splitting.
  if (!path.startsWith('/')) return FolderCheck::InvalidName;
  if (path == "/") return FolderCheck::Valid;
  if (path.endsWith('/')) return FolderCheck::InvalidName;
  // mid(1) drops the leading slash, so "/a/b" splits into "a" and "b", while "/a//b" yields an
  // empty name and becomes InvalidName.
  const QStringList names = path.mid(1).split('/');
  QString current;
  for (const QString& name : names) {
    if (name.isEmpty() || name.contains(QChar(0))) return FolderCheck::InvalidName;
    current += '/' + name;
    // In check-only mode, the loop still inspects every name but creates nothing.
    if (checkOnly) continue;
    // The mkdir result is not used: it also fails for a folder that already exists, so only isDir
    // afterwards decides. Levels created before a failing one remain.
    QDir().mkdir(current);
    if (!QFileInfo(current).isDir()) return FolderCheck::CannotCreate;
  }
  return FolderCheck::Valid;
}

namespace {

MessageAnswer folderMessage(QWidget* parent, const char* format, const QString& path,
                            MessageIcon icon, MessageButtons buttons) {
  Message message;
  // %1 is replaced by the path.
  message.text = QString::fromUtf8(format).arg(path).toStdString();
  message.caption = "Faltrix";
  message.icon = icon;
  message.buttons = buttons;
  return showMessage(message, parent);
}

// The message of a failed check; false in every case, for the caller to return.
bool reportFolderCheck(QWidget* parent, FolderCheck result, const QString& path) {
  // Every result other than InvalidName gets the cannot-create text.
  folderMessage(parent,
                result == FolderCheck::InvalidName
                    ? "Das Verzeichnisname:\n\n%1\n\nist ungültig. Bitte ändern."
                    : "Das Verzeichnis:\n\n%1\n\nkann nicht erzeugt werden. Bitte überprüfen.",
                path, MessageIcon::Exclamation, MessageButtons::Ok);
  return false;
}

// The validation on OK; creating a missing folder only after the user agreed.
bool validateFolder(QWidget* parent, const QString& path) {
  FolderCheck result = checkFolderPath(path, true);
  if (result != FolderCheck::Valid) return reportFolderCheck(parent, result, path);
  // A folder that already exists is accepted without asking.
  if (QFileInfo(path).isDir()) return true;
  if (folderMessage(parent, "Das Verzeichnis:\n\n%1\n\nexistiert nicht. Wollen Sie es erzeugen?",
                    path, MessageIcon::Question, MessageButtons::YesNo) != MessageAnswer::Yes)
    return false;
  // Second pass: this time each missing level is created.
  result = checkFolderPath(path, false);
  if (result != FolderCheck::Valid) return reportFolderCheck(parent, result, path);
  return true;
}

}  // namespace

CPathDialog::CPathDialog(const QString& caption, const QString& instruction,
                         const QString& initialPath, QWidget* owner)
    : QDialog(owner),
      tree_(new QTreeView(this)),
      model_(new QFileSystemModel(this)),
      edit_(new QLineEdit(this)) {
  if (!caption.isEmpty()) setWindowTitle(caption);
  // Only folders are listed, without "." and "..".
  model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
  model_->setRootPath("/");
  tree_->setModel(model_);
  // Keeps only the name column, hiding every column after it.
  for (int column = 1; column < model_->columnCount(); ++column) tree_->hideColumn(column);
  edit_->setObjectName("ctl14148");
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  ok_ = buttons->button(QDialogButtonBox::Ok);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(instruction, this));
  layout->addWidget(edit_);
  layout->addWidget(tree_);
  layout->addWidget(buttons);
  resize(480, 420);
  connect(buttons, &QDialogButtonBox::accepted, this, &CPathDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // The edit's textChanged handler then updates path_ and the OK button from the selected path.
  connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& index) {
            const QString selected = model_->filePath(index);
            ok_->setEnabled(!selected.isEmpty());
            edit_->setText(selected);
          });
  connect(edit_, &QLineEdit::textChanged, this, [this](const QString& text) {
    // path_ keeps at most 259 characters, and OK is disabled while the text is empty.
    path_ = text.left(259);
    ok_->setEnabled(!text.isEmpty());
  });
  const QString start = initialPath.isEmpty() ? QDir::currentPath() : initialPath;
  QString shown = start;
  // A trailing slash is dropped, except on the root, so that "/home/" becomes "/home": a form both
  // the model lookup and checkFolderPath accept.
  if (shown.size() > 1 && shown.endsWith('/')) shown.chop(1);
  const QModelIndex index = model_->index(shown);
  if (index.isValid()) {
    tree_->setCurrentIndex(index);
    tree_->scrollTo(index);
  }
  // Set after the connections, so path_ and the OK state start from this text.
  edit_->setText(shown);
}

void CPathDialog::accept() {
  path_ = edit_->text().left(259);
  if (!validateFolder(this, path_)) {
    // The dialog stays open, with the caret back in the edit for correcting the path.
    edit_->setFocus();
    return;
  }
  QDialog::accept();
}

int CPathDialog::doModal() {
  return exec() == QDialog::Accepted ? 1 : -1;
}

}  // namespace faltrix
