/*
 * Shows the basic settings: two check boxes, the save format as three radio buttons, and the save
 * folder as a read-only field set by three buttons. setValues fills the controls from ViewSettings
 * and storeValues writes them back. folderMode_ is the state shared by the three choose methods: 0
 * for overwrite, 1 for the documents folder and 2 for a picked folder. storeValues saves this mode
 * together with the field's text.
 */
#include "dialogs/dlggrundeinstellungen.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "dialogs/dialog_buttons.h"
#include "dialogs/pathdialog.h"

namespace faltrix {

CDlgGrundeinstellungen::CDlgGrundeinstellungen(QWidget* parent, const std::string& documentsFolder)
    : QDialog(parent), documentsFolder_(documentsFolder) {
  setWindowTitle("Grundeinstellungen");
  auto* layout = new QVBoxLayout(this);

  auto* open = new QGroupBox("STL-Datei öffnen", this);
  statistics_ = new QCheckBox("Topologie Statistik anzeigen", open);
  statistics_->setObjectName("ctl1051");
  (new QVBoxLayout(open))->addWidget(statistics_);
  layout->addWidget(open);

  auto* save = new QGroupBox("STL Datei Speichern", this);
  auto* saveLayout = new QVBoxLayout(save);
  messageAfterSave_ = new QCheckBox("Meldung nach Speichern", save);
  messageAfterSave_->setObjectName("ctl1052");
  saveLayout->addWidget(messageAfterSave_);
  auto* formatRow = new QHBoxLayout;
  formatRow->addWidget(new QLabel("Dateiformat:", save));
  // The three buttons share the group box as parent, so they are mutually exclusive; their ids run
  // from 1076 to 1078.
  const char* formatNames[3] = {"Binär", "ASCII", "Beibehalten"};
  for (int i = 0; i < 3; ++i) {
    formats_[i] = new QRadioButton(formatNames[i], save);
    formats_[i]->setObjectName(QString("ctl%1").arg(1076 + i));
    formatRow->addWidget(formats_[i]);
  }
  saveLayout->addLayout(formatRow);
  layout->addWidget(save);

  auto* folderGroup = new QGroupBox("Verzeichnis zum Speichern", this);
  auto* folderLayout = new QVBoxLayout(folderGroup);
  auto* buttonRow = new QHBoxLayout;
  const std::pair<const char*, int> buttons[] = {
      {"Überschreiben", 1079}, {"Ordner Dokumente", 1080}, {"Wählen", 1084}};
  QPushButton* made[3];
  for (int i = 0; i < 3; ++i) {
    made[i] = new QPushButton(buttons[i].first, folderGroup);
    made[i]->setObjectName(QString("ctl%1").arg(buttons[i].second));
    // Not auto-default, so Enter in the dialog does not press a folder button.
    made[i]->setAutoDefault(false);
    buttonRow->addWidget(made[i]);
  }
  connect(made[0], &QPushButton::clicked, this, &CDlgGrundeinstellungen::chooseOverwrite);
  connect(made[1], &QPushButton::clicked, this, &CDlgGrundeinstellungen::chooseDocuments);
  connect(made[2], &QPushButton::clicked, this, &CDlgGrundeinstellungen::chooseFolder);
  folderLayout->addLayout(buttonRow);
  folder_ = new QLineEdit(folderGroup);
  folder_->setObjectName("ctl1083");
  // Read-only, so the text only changes through the three buttons.
  folder_->setReadOnly(true);
  folderLayout->addWidget(folder_);
  layout->addWidget(folderGroup);

  auto* box = okCancelButtons(this);
  layout->addWidget(box);
}

void CDlgGrundeinstellungen::setValues(const ViewSettings& s) {
  statistics_->setChecked(s.showStatisticsAfterOpen != 0);
  messageAfterSave_->setChecked(s.messageAfterSave != 0);
  for (int i = 0; i < 3; ++i) formats_[i]->setChecked(s.saveFormat == i);
  // An out-of-range format checks "Binär".
  if (s.saveFormat < 0 || s.saveFormat > 2) formats_[0]->setChecked(true);
  folderMode_ = s.saveFolderMode;
  // Modes 0 and 1 rebuild the text; any other value shows the stored folder as it is and keeps
  // that mode.
  if (folderMode_ == 0) {
    chooseOverwrite();
  } else if (folderMode_ == 1) {
    chooseDocuments();
  } else {
    folder_->setText(QString::fromStdString(s.saveFolder));
  }
}

void CDlgGrundeinstellungen::storeValues(ViewSettings& s) const {
  s.showStatisticsAfterOpen = statistics_->isChecked() ? 1 : 0;
  s.messageAfterSave = messageAfterSave_->isChecked() ? 1 : 0;
  for (int i = 0; i < 3; ++i)
    if (formats_[i]->isChecked()) s.saveFormat = i;
  s.saveFolderMode = folderMode_;
  // In mode 0 this stores OverwriteText itself.
  s.saveFolder = folder_->text().toStdString();
}

void CDlgGrundeinstellungen::chooseOverwrite() {
  folderMode_ = 0;
  folder_->setText(OverwriteText);
}

void CDlgGrundeinstellungen::chooseDocuments() {
  folderMode_ = 1;
  folder_->setText(QString::fromStdString(withTrailingSlash(documentsFolder_)));
}

void CDlgGrundeinstellungen::chooseFolder() {
  // In overwrite mode the field holds OverwriteText rather than a path, so the chooser starts in
  // the documents folder instead.
  const QString initial =
      folderMode_ == 0 ? QString::fromStdString(documentsFolder_) : folder_->text();
  CPathDialog chooser("Speichern von STL Dateien",
                      "Bitte wählen Sie einen Ordner, wo STL Dateien gespeichert werden sollen ...",
                      initial, this);
  // Any result other than 1 leaves the mode and the field as they were.
  if (chooser.doModal() != 1) return;
  folderMode_ = 2;
  QString chosen = chooser.path();
  // Adds a missing trailing slash, e.g. "/data/stl" becomes "/data/stl/", the same form as the
  // documents folder.
  if (!chosen.endsWith('/')) chosen += '/';
  folder_->setText(chosen);
}

}  // namespace faltrix
