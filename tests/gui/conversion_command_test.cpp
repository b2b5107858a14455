#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstring>

#include "dialogs/dlgapproxtoleranz.h"
#include "gui_harness.h"
#include "gui_tests.h"
#include "modal_answer.h"
#include "progress_watcher.h"
#include "support/stl_files.h"
#include "view/faltrixview.h"

namespace faltrix::test {
namespace {

struct FileRequest {
  QString title, proposed, filter;
  bool saving;
};

// Answers the file dialogs with `open` and `save` in turn and records what they were asked.
void chooseFiles(std::vector<FileRequest>& asked, const QString& open, const QString& save) {
  UiHooks::fileName = [&asked, open, save](const QString& title, const QString& proposed,
                                           const QString& filter, bool saving) {
    asked.push_back({title, proposed, filter, saving});
    return saving ? save : open;
  };
}

QByteArray readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

void ConversionCommandTest::offFileBecomesStlWithFinalMessage() {
  GuiHarness gui;
  QVERIFY(gui.start());
  const QString input = gui.tempFile("square.off");
  writeTextFile(input.toStdString(), "OFF\n4 1 0\n0 0 0\n1 0 0\n1 1 0\n0 1 0\n4 0 1 2 3\n");
  const QString output = gui.tempFile("square.stl");
  std::vector<FileRequest> asked;
  // Chosen without its extension: the default one is appended.
  chooseFiles(asked, gui.tempFile("square"), output);
  ProgressWatcher watcher(gui.frame()->view());
  gui.answers = {MessageAnswer::Yes};  // the new file is opened
  gui.frame()->onCommand(32870);
  QVERIFY(watcher.texts.isEmpty());  // below the size that shows progress

  QCOMPARE(asked.size(), std::size_t{2});
  QCOMPARE(asked[0].title, QString("Konvertierung Princeton Shape Benchmark GEOMVIEW-Datei"));
  QCOMPARE(asked[0].filter, QString("Princeton GEOMVIEW Datei (*.off);;Alle Dateien (*)"));
  QVERIFY(!asked[0].saving);
  QCOMPARE(asked[1].proposed, output);
  QCOMPARE(asked[1].filter, QString("Stereolithografie-Datei (*.stl);;Alle Dateien (*)"));
  QVERIFY(asked[1].saving);

  const QByteArray stl = readAll(output);
  QCOMPARE(stl.size(), 84 + 2 * 50);
  QVERIFY(stl.startsWith("Converted by Faltrix from square.off "));
  uint32_t count = 0;
  std::memcpy(&count, stl.constData() + 80, 4);
  QCOMPARE(count, 2u);
  QCOMPARE(gui.messages.size(), std::size_t{1});
  QCOMPARE(gui.messages[0].text, "2 Dreiecksfacetten geschrieben in Datei:\r\n" +
                                     output.toStdString() + "\r\n\r\nDie STL-Datei jetzt öffnen?");
  QCOMPARE(gui.messages[0].caption, std::string("Datei erzeugt"));
  QCOMPARE(gui.messages[0].icon, MessageIcon::Information);
  QCOMPARE(gui.messages[0].buttons, MessageButtons::YesNo);
  QVERIFY(!gui.messages[0].noIsDefault);
  QCOMPARE(gui.app().document().triangleCount, 2);
}

void ConversionCommandTest::largeInputShowsProgress() {
  GuiHarness gui;
  QVERIFY(gui.start());
  // Over 1,000,000 bytes: 40,000 vertices and the triangles of a fan over them.
  std::string off = "OFF\n40000 39998 0\n";
  for (int i = 0; i < 40000; ++i)
    off += std::to_string(i) + ".123456 " + std::to_string(i % 7) + ".654321 0.000001\n";
  for (int i = 1; i < 39999; ++i)
    off += "3 0 " + std::to_string(i) + " " + std::to_string(i + 1) + "\n";
  QVERIFY(off.size() > 1000000);
  const QString input = gui.tempFile("fan.off");
  writeTextFile(input.toStdString(), off);
  std::vector<FileRequest> asked;
  chooseFiles(asked, input, gui.tempFile("fan.stl"));
  ProgressWatcher watcher(gui.frame()->view());
  gui.answers = {MessageAnswer::No};
  gui.frame()->onCommand(32870);
  QCOMPARE(watcher.texts, QStringList{"Konvertierung läuft ..."});
  settle();
  QVERIFY(!gui.frame()->findChild<CDlgProgressBar*>());
  QCOMPARE(gui.messages.back().caption, std::string("Datei erzeugt"));
  // Grouped as the statistics group their counts.
  QVERIFY(gui.messages.back().text.starts_with("39\u202f998 Dreiecksfacetten"));
  QCOMPARE(gui.app().document().triangleCount, 0);  // the offer to open it was declined
}

void ConversionCommandTest::cancelledOrMissingFilesWriteNothing() {
  GuiHarness gui;
  QVERIFY(gui.start());
  const QString input = gui.tempFile("shape.ply");
  writeTextFile(input.toStdString(), "ply\n");
  std::vector<FileRequest> asked;

  chooseFiles(asked, QString(), gui.tempFile("never.stl"));  // open cancelled
  gui.frame()->onCommand(32875);
  QCOMPARE(asked.size(), std::size_t{1});
  QCOMPARE(asked[0].title, QString("Konvertierung Stanford Polygon-Datei"));

  chooseFiles(asked, input, QString());  // save cancelled
  gui.frame()->onCommand(32875);
  QCOMPARE(asked.back().proposed, gui.tempFile("shape.stl"));
  QVERIFY(gui.messages.empty());

  // The input chosen as output would be truncated before it is read: refused.
  chooseFiles(asked, input, input);
  gui.frame()->onCommand(32875);
  QCOMPARE(readAll(input), QByteArray("ply\n"));
  QCOMPARE(gui.messages.size(), std::size_t{1});
  QCOMPARE(gui.messages[0].text,
           "Datei kann nicht erzeugt werden: " + input.toStdString() + " !!!");
  QCOMPARE(gui.messages[0].caption, std::string("Fehler beim Speichern"));

  chooseFiles(asked, gui.tempFile("absent.wrl"), gui.tempFile("absent.stl"));
  gui.frame()->onCommand(32873);
  QCOMPARE(gui.messages.back().text, "Datei kann nicht geöffnet werden: " +
                                         gui.tempFile("absent.wrl").toStdString() + " !!!");
  QCOMPARE(gui.messages.back().caption, std::string("Fehler beim Lesen"));
  QVERIFY(!QFile::exists(gui.tempFile("absent.stl")));
}

void ConversionCommandTest::failedConversionKeepsTheTargetAndAPartialOneIsNotOpened() {
  GuiHarness gui;
  QVERIFY(gui.start());
  std::vector<FileRequest> asked;
  // A refused VRML file over an existing STL file, the overwrite confirmed in the file dialog.
  const QString scene = gui.tempFile("switch.wrl");
  writeTextFile(scene.toStdString(), "#VRML V2.0 utf8\nSwitch { choice [ ] }\n");
  const QString existing = gui.tempFile("model.stl");
  writeTextFile(existing.toStdString(), "old");
  chooseFiles(asked, scene, existing);
  gui.frame()->onCommand(32873);
  QCOMPARE(readAll(existing), QByteArray("old"));
  QCOMPARE(gui.messages.size(), std::size_t{2});
  QCOMPARE(gui.messages[1].caption, std::string("Datei nicht ersetzt"));
  QCOMPARE(gui.messages[1].text,
           "Keine Dreiecksfacette konvertiert: die vorhandene Datei wurde nicht ersetzt und bleibt "
           "unverändert:\r\n" +
               existing.toStdString());

  // An OFF file cut off in its third face, into a new file: written, but called incomplete, and
  // opening it is no longer the default.
  gui.messages.clear();
  const QString cut = gui.tempFile("cut.off");
  writeTextFile(cut.toStdString(),
                "OFF 4 4 0\n0 0 0\n1 0 0\n1 1 0\n0 1 1\n3 0 1 2\n3 0 2 3\n3 0 1\n");
  const QString partial = gui.tempFile("cut.stl");
  chooseFiles(asked, cut, partial);
  gui.frame()->onCommand(32870);
  QCOMPARE(gui.messages.size(), std::size_t{2});
  QCOMPARE(gui.messages[0].caption, std::string("Konvertierung abgebrochen"));
  QCOMPARE(gui.messages[1].text,
           "2 Dreiecksfacetten geschrieben in Datei:\r\n" + partial.toStdString() +
               "\r\nDie Konvertierung wurde abgebrochen: die Datei ist unvollständig.\r\n\r\n"
               "Die unvollständige STL-Datei trotzdem öffnen?");
  QCOMPARE(gui.messages[1].buttons, MessageButtons::YesNo);
  QVERIFY(gui.messages[1].noIsDefault);
  QCOMPARE(gui.app().document().triangleCount, 0);  // Enter chose No

  // The same onto the file written before: it stays as it was.
  const QByteArray before = readAll(partial);
  gui.messages.clear();
  gui.frame()->onCommand(32870);
  QCOMPARE(readAll(partial), before);
  QCOMPARE(gui.messages.back().caption, std::string("Datei nicht ersetzt"));
}

void ConversionCommandTest::emptyInputIsReportedBeforeTheTargetIsAsked() {
  GuiHarness gui;
  QVERIFY(gui.start());
  const QString input = gui.tempFile("empty.obj");
  writeTextFile(input.toStdString(), "");
  std::vector<FileRequest> asked;
  chooseFiles(asked, input, gui.tempFile("empty.stl"));
  gui.frame()->onCommand(32871);
  QCOMPARE(asked.size(), std::size_t{1});  // no save dialog
  QCOMPARE(gui.messages.size(), std::size_t{1});
  QCOMPARE(gui.messages[0].text, "Die Datei ist leer: " + input.toStdString());
  QVERIFY(!QFile::exists(gui.tempFile("empty.stl")));
}

void ConversionCommandTest::cancelDuringTheConversionKeepsTheOldOutput() {
  GuiHarness gui;
  QVERIFY(gui.start());
  // A small file whose copies would go on for long: 40 DEFs, each using the one before twice. The
  // bar comes once a million facets are out.
  std::string scene = "#Inventor V2.1 ascii\nDEF D0 Cube { }\n";
  for (int i = 1; i <= 40; ++i) {
    const std::string previous = "USE D" + std::to_string(i - 1);
    scene += "DEF D" + std::to_string(i) + " Separator { " + previous + " " + previous + " }\n";
  }
  const QString input = gui.tempFile("many.iv");
  writeTextFile(input.toStdString(), scene);
  const QString output = gui.tempFile("many.stl");
  writeTextFile(output.toStdString(), "old");
  std::vector<FileRequest> asked;
  chooseFiles(asked, input, output);
  // Presses the bar's cancel button as soon as the bar is shown.
  ProgressWatcher watcher(gui.frame()->view());
  bool pressed = false;
  watcher.onShow = [&pressed](CDlgProgressBar* bar) {
    auto* button = bar->findChild<QPushButton*>("cancelButton");
    QVERIFY(button);
    QTimer::singleShot(0, button, [button, &pressed] {
      button->click();
      pressed = true;
    });
  };
  gui.frame()->onCommand(32872);
  QCOMPARE(watcher.texts, QStringList{"Erzeuge STL Datei ..."});
  QVERIFY(pressed);
  QVERIFY(gui.messages.empty());
  QCOMPARE(readAll(output), QByteArray("old"));
  QVERIFY(QDir(gui.tempFile("")).entryList({".many.stl*"}, QDir::Files | QDir::Hidden).isEmpty());
}

void ConversionCommandTest::toleranceDialogStoresTheValue() {
  GuiHarness gui;
  QVERIFY(gui.start());
  bool seen = false;
  whenModal<CDlgApproxToleranz>(&seen, [](CDlgApproxToleranz* dialog) {
    QCOMPARE(dialog->windowTitle(), QString("Einstellungen Konverter"));
    auto* edit = dialog->findChild<QLineEdit*>("ctl1180");
    QVERIFY(edit);
    QCOMPARE(edit->text(), QString("0.05"));
    // The number is a length in the file's own units.
    bool unitShown = false;
    for (const QLabel* label : dialog->findChildren<QLabel*>())
      unitShown = unitShown || label->text().startsWith("Modelleinheiten");
    QVERIFY(unitShown);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, "-");  // refused at once
    QCOMPARE(edit->text(), QString("0.05"));
    edit->selectAll();
    QTest::keyClicks(edit, "1,25");  // a decimal comma counts as the point
    dialog->accept();
  });
  gui.frame()->onCommand(32908);
  QVERIFY(seen);
  QCOMPARE(gui.frame()->view()->settings().converterTolerance, 1.25);

  whenModal<CDlgApproxToleranz>(&seen, [](CDlgApproxToleranz* dialog) {
    QCOMPARE(dialog->findChild<QLineEdit*>("ctl1180")->text(), QString("1.25"));
    dialog->findChild<QLineEdit*>("ctl1180")->setText("7");
    dialog->reject();
  });
  gui.frame()->onCommand(32908);
  QVERIFY(seen);
  QCOMPARE(gui.frame()->view()->settings().converterTolerance, 1.25);

  // 0 is refused with a message, and the dialog stays open.
  whenModal<CDlgApproxToleranz>(&seen, [&gui](CDlgApproxToleranz* dialog) {
    dialog->findChild<QLineEdit*>("ctl1180")->setText("0");
    dialog->accept();
    QVERIFY(dialog->isVisible());
    QCOMPARE(gui.messages.back().text, std::string("Die Toleranz muss größer als 0 sein."));
    dialog->reject();
  });
  gui.frame()->onCommand(32908);
  QVERIFY(seen);
  QCOMPARE(gui.frame()->view()->settings().converterTolerance, 1.25);

  // Kept in the settings file for the next start.
  gui.stop();
  QVERIFY(gui.start());
  QCOMPARE(gui.frame()->view()->settings().converterTolerance, 1.25);
}

}  // namespace faltrix::test
