/*
 * Checks where settings are kept and how they are used: the settings file written at exit and read
 * at the next start, the restored window placement, the basic settings dialog and how it passes
 * values to the document, and the checks on folder paths, alone and in the folder chooser. The
 * file's layout is checked by reading values at fixed offsets with memcpy. Dialogs are answered
 * from timers or driven directly, and messages are answered from gui.answers.
 */
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <cstring>

#include "dialogs/dlggrundeinstellungen.h"
#include "dialogs/pathdialog.h"
#include "gui_harness.h"
#include "gui_tests.h"
#include "model/modelstore.h"
#include "view/faltrixview.h"
#include "viewcore/settings_file.h"

namespace faltrix::test {
namespace {

template <typename T>
T at(const QByteArray& bytes, int offset) {
  // memcpy avoids unaligned reads, because offsets such as 20 or 36 are not aligned for every T.
  // Each read needs offset + sizeof(T) bytes to be present.
  T value;
  std::memcpy(&value, bytes.constData() + offset, sizeof(T));
  return value;
}

QByteArray readAll(const QString& path) {
  QFile file(path);
  // A file that cannot be opened reads as empty, so the size check after it fails instead of the
  // test crashing.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

void SettingsTest::settingsFileWrittenAtExitAndReadNextStart() {
  GuiHarness gui;
  QVERIFY(gui.start());
  // On a first start no settings file exists yet.
  QVERIFY(!gui.frame()->view()->settings().settingsLoaded);
  // This command toggles the axis system; the stopped program writes that state to the file.
  gui.frame()->onCommand(32780);  // axis system off, kept for the next start
  gui.stop();
  QByteArray bytes = readAll(gui.settingsFile());
  QCOMPARE(bytes.size(), 851);
  const int header[] = {0, 7, 5, 0, 1};
  for (int i = 0; i < 5; ++i) QCOMPARE(at<int32_t>(bytes, 4 * i), header[i]);
  QCOMPARE(at<int64_t>(bytes, 20), at<int64_t>(bytes, 28));
  // The record at offset 36 starts with 44, the same first value that mainWindowPlacement holds in
  // the next test.
  QCOMPARE(at<int32_t>(bytes, 36), 44);
  QCOMPARE(int(bytes[84]), 0);
  // The values at +28 and +36 of that record are in the positions of the eighth and tenth entries
  // of mainWindowPlacement, so their difference is the saved width, at least 640.
  QVERIFY(at<int32_t>(bytes, 36 + 36) - at<int32_t>(bytes, 36 + 28) >= 640);

  QVERIFY(gui.start());
  const ViewSettings& s = gui.frame()->view()->settings();
  QVERIFY(s.settingsLoaded);
  QCOMPARE(s.startCount, 2);
  QCOMPARE(s.showAxisSystem, uint8_t{0});
  QVERIFY(!gui.frame()->action(32780)->isChecked());
  gui.stop();
  bytes = readAll(gui.settingsFile());
  QCOMPARE(at<int32_t>(bytes, 16), 2);
}

void SettingsTest::savedPlacementIsAppliedRestoredAndAtLeast640x480() {
  GuiHarness gui;
  ViewSettings saved;
  // The saved window is minimised and only 300 x 200 in size.
  saved.mainWindowPlacement = {44, 0, ShowMinimized, -1, -1, -1, -1, 50, 60, 350, 260};
  QVERIFY(saveViewSettings(saved, settingsFilePath(gui.configFolder().toStdString())));
  QVERIFY(gui.start());
  settle(200);
  QVERIFY(!gui.frame()->isMinimized());
  // At start the window is restored and enlarged to the 640 x 480 minimum.
  QCOMPARE(gui.frame()->size(), QSize(640, 480));
}

void SettingsTest::basicSettingsStoreAndHandOver() {
  GuiHarness gui;
  QVERIFY(gui.start());
  bool seen = false;
  // The dialog is modal: answer it from the event loop.
  QTimer::singleShot(100, [&seen] {
    auto* dialog = qobject_cast<CDlgGrundeinstellungen*>(QApplication::activeModalWidget());
    if (!dialog) return;
    seen = true;
    QCOMPARE(dialog->findChild<QLineEdit*>("ctl1083")->text().endsWith('/'), true);
    // Clicking the button replaces the folder with the overwrite marker text shown in the next
    // check.
    dialog->findChild<QPushButton*>("ctl1079")->click();  // "Überschreiben"
    QCOMPARE(dialog->findChild<QLineEdit*>("ctl1083")->text(), QString("- Overwrite file -"));
    dialog->findChild<QCheckBox*>("ctl1052")->setChecked(false);
    dialog->findChild<QRadioButton*>("ctl1077")->setChecked(true);
    dialog->accept();
  });
  gui.frame()->onCommand(32797);
  QVERIFY(seen);
  const ViewSettings& s = gui.frame()->view()->settings();
  QCOMPARE(s.saveFolderMode, 0);
  QCOMPARE(s.saveFolder, std::string("- Overwrite file -"));
  QCOMPARE(s.messageAfterSave, 0);
  QCOMPARE(s.saveFormat, 1);
  const CFaltrixDoc& doc = gui.app().document();
  // Accepting the dialog also copies the values into the document.
  QCOMPARE(doc.useSaveFolder, 0);
  QCOMPARE(doc.messageAfterSave, 0);
  QCOMPARE(doc.saveFormat, 1);

  // Cancel changes nothing.
  QTimer::singleShot(100, [] {
    if (auto* dialog = QApplication::activeModalWidget()) {
      // Button 1080 is clicked before reject, so a change made in the dialog must still be thrown
      // away on cancel.
      dialog->findChild<QPushButton*>("ctl1080")->click();
      qobject_cast<QDialog*>(dialog)->reject();
    }
  });
  gui.frame()->onCommand(32797);
  QCOMPARE(gui.frame()->view()->settings().saveFolderMode, 0);
}

void SettingsTest::folderPathCheck() {
  QTemporaryDir root;
  const struct {
    QString path;
    FolderCheck checked;
  } cases[] = {{"", FolderCheck::InvalidName},
               {"relative/dir", FolderCheck::InvalidName},
               {"/", FolderCheck::Valid},
               {root.path(), FolderCheck::Valid},
               {root.path() + "/", FolderCheck::InvalidName},
               {root.path() + "//x", FolderCheck::InvalidName},
               {root.path() + "/a" + QChar(0) + "b", FolderCheck::InvalidName},
               {root.path() + "/new/level", FolderCheck::Valid}};
  // With true, a missing path is only checked and not created; "/new" still not existing
  // afterwards proves it.
  for (const auto& c : cases) QCOMPARE(checkFolderPath(c.path, true), c.checked);
  QVERIFY(!QDir(root.path() + "/new").exists());
  // With false, the missing folders are created, including the parent "new".
  QCOMPARE(checkFolderPath(root.path() + "/new/level", false), FolderCheck::Valid);
  QVERIFY(QDir(root.path() + "/new/level").exists());
  QFile blocker(root.path() + "/file");
  QVERIFY(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  // A plain file in the way makes creating the folder fail, which is reported as CannotCreate.
  QCOMPARE(checkFolderPath(root.path() + "/file/sub", false), FolderCheck::CannotCreate);
}

void SettingsTest::folderChooserValidatesAndAsksBeforeCreating() {
  GuiHarness gui;
  QTemporaryDir root;
  CPathDialog chooser("Speichern von STL Dateien", "Bitte wählen Sie einen Ordner ...", root.path(),
                      nullptr);
  auto* edit = chooser.findChild<QLineEdit*>("ctl14148");
  QVERIFY(edit);
  QCOMPARE(edit->text(), root.path());

  edit->setText("export/stl");
  // accept() runs the validation: a relative path gives a warning and leaves the dialog not
  // accepted.
  chooser.accept();
  QCOMPARE(chooser.result(), int(QDialog::Rejected));
  QCOMPARE(QString::fromStdString(gui.messages.back().text),
           QString("Das Verzeichnisname:\n\nexport/stl\n\nist ungültig. Bitte ändern."));
  QCOMPARE(gui.messages.back().icon, MessageIcon::Exclamation);

  const QString target = root.path() + "/Export/STL";
  edit->setText(target);
  // The next question is answered with No.
  gui.answers = {MessageAnswer::No};
  chooser.accept();
  QCOMPARE(QString::fromStdString(gui.messages.back().text),
           "Das Verzeichnis:\n\n" + target + "\n\nexistiert nicht. Wollen Sie es erzeugen?");
  QCOMPARE(gui.messages.back().buttons, MessageButtons::YesNo);
  QVERIFY(!QDir(target).exists());
  QCOMPARE(chooser.result(), int(QDialog::Rejected));

  gui.answers = {MessageAnswer::Yes};
  // With Yes the folder is created and the dialog is accepted, returning the entered path.
  chooser.accept();
  QVERIFY(QDir(target).exists());
  QCOMPARE(chooser.result(), int(QDialog::Accepted));
  QCOMPARE(chooser.path(), target);
}

}  // namespace faltrix::test
