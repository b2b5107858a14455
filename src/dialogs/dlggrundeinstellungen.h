// CDlgGrundeinstellungen: statistics after opening, message after saving, save format and the
// save folder (overwrite, Documents folder, or a chosen folder).
#pragma once

#include <QDialog>
#include <string>

#include "viewcore/viewsettings.h"

class QCheckBox;
class QRadioButton;
class QLineEdit;

namespace faltrix {

class CDlgGrundeinstellungen : public QDialog {
  Q_OBJECT
 public:
  static constexpr const char* OverwriteText = "- Overwrite file -";

  // `documentsFolder` ends with "/".
  CDlgGrundeinstellungen(QWidget* parent, const std::string& documentsFolder);

  // Fills the controls; the folder field follows the mode.
  void setValues(const ViewSettings& settings);
  // Stores the values back (on OK); saveFolder takes the folder field's text.
  void storeValues(ViewSettings& settings) const;

  void chooseOverwrite();
  void chooseDocuments();
  void chooseFolder();

 private:
  std::string documentsFolder_;
  QCheckBox* statistics_;
  QCheckBox* messageAfterSave_;
  QRadioButton* formats_[3];
  QLineEdit* folder_;
  int folderMode_ = 1;
};

}  // namespace faltrix
