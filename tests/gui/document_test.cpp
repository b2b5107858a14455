#include <QApplication>
#include <QDateTime>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <cstdio>

#include "app/commands.h"
#include "app/file_reload_watcher.h"
#include "dialogs/dlgprogressbar.h"
#include "dialogs/dlgstatistik.h"
#include "gui_harness.h"
#include "gui_tests.h"
#include "model/modelstore.h"
#include "model/reload_decision.h"
#include "progress_watcher.h"
#include "support/stl_files.h"
#include "view/faltrixview.h"

namespace faltrix::test {
namespace {

QString fieldText(QWidget* dialog, int controlId) {
  auto* label = dialog->findChild<QLabel*>(QString("ctl%1").arg(controlId));
  return label ? label->text() : QString("<missing %1>").arg(controlId);
}

QString writeCube(const GuiHarness& gui, const QString& name, bool ascii) {
  const QString path = gui.tempFile(name);
  if (ascii)
    writeAsciiStl(path.toStdString(), "cube", cubeFacets(10.0f));
  else
    writeBinaryStl(path.toStdString(), "cube", cubeFacets(10.0f));
  return path;
}

}  // namespace

void DocumentTest::opensFileFromCommandLineAndShowsIt() {
  GuiHarness gui;
  const QString path = writeCube(gui, "cube.stl", false);
  QVERIFY(gui.start({path}));
  CMainFrame* frame = gui.frame();
  QCOMPARE(shownTitle(frame), QString("cube.stl - Faltrix"));
  QWidget* statistics = frame->view()->modeless().find(CDlgStatistik::DialogId);
  QVERIFY(statistics);
  const std::pair<int, const char*> expected[] = {
      {1094, "10"}, {1095, "10"}, {1096, "10"},  {1085, " 12"}, {1086, " 0"},
      {1130, " 0"}, {1131, " 0"}, {1087, " 0"},  {1088, " 0"},  {1121, " 0"},
      {1091, " 1"}, {1090, " 8"}, {1092, " 0.0"}};
  for (auto [control, text] : expected) QCOMPARE(fieldText(statistics, control), QString(text));
  QVERIFY(fieldText(statistics, 1093).startsWith("Binäre Datei in "));
  QVERIFY(fieldText(statistics, 1093).endsWith(" Sekunden analysiert"));

  // The view shows the cube from above in the object colour on the black background.
  settle(200);
  const QImage image = frame->view()->grabFramebuffer();
  QVERIFY(!image.isNull());
  const QColor corner = image.pixelColor(2, 2);
  QCOMPARE(corner.rgb() & 0xFFFFFF, 0x000000u);
  const QColor centre = image.pixelColor(image.width() / 2, image.height() / 2);
  QVERIFY2(centre.red() > 150 && std::abs(centre.red() - centre.green()) < 8 &&
               std::abs(centre.red() - centre.blue()) < 8,
           qPrintable(centre.name()));
  // The cube fills a square in the middle, not the whole view.
  QCOMPARE(image.pixelColor(image.width() / 2, 2).rgb() & 0xFFFFFF, 0x000000u);
}

void DocumentTest::openPathShowsOneStatisticsDialog() {
  GuiHarness gui;
  QVERIFY(gui.start());
  const QString ascii = writeCube(gui, "ascii.stl", true);
  QVERIFY(gui.frame()->openDocumentFile(ascii));
  QWidget* first = gui.frame()->view()->modeless().find(CDlgStatistik::DialogId);
  QVERIFY(first);
  QVERIFY(fieldText(first, 1093).startsWith("ASCII-Datei in "));
  QPointer<QWidget> firstGuard = first;
  QVERIFY(gui.frame()->openDocumentFile(writeCube(gui, "binary.stl", false)));
  settle();
  QVERIFY(!firstGuard);
  QCOMPARE(gui.frame()->view()->modeless().size(), std::size_t{1});
  QCOMPARE(gui.app().recentFiles().value(0),
           QFileInfo(gui.tempFile("binary.stl")).absoluteFilePath());
  QCOMPARE(gui.app().recentFiles().value(1), QFileInfo(ascii).absoluteFilePath());
  // Closed by the user, the dialog leaves the list; the next load has nothing to close.
  qobject_cast<QDialog*>(gui.frame()->view()->modeless().find(CDlgStatistik::DialogId))->accept();
  settle();
  QCOMPARE(gui.frame()->view()->modeless().size(), std::size_t{0});
  QVERIFY(gui.frame()->openDocumentFile(ascii));
  QCOMPARE(gui.frame()->view()->modeless().size(), std::size_t{1});
}

void DocumentTest::newModelEmptiesDocumentAndClosesDialogs() {
  GuiHarness gui;
  QVERIFY(gui.start({writeCube(gui, "cube.stl", false)}));
  gui.frame()->onCommand(57600);
  settle();
  QCOMPARE(shownTitle(gui.frame()), QString("Unbenannt - Faltrix"));
  QCOMPARE(gui.app().document().triangleCount, 0);
  QCOMPARE(gui.frame()->view()->modeless().size(), std::size_t{0});
  QVERIFY(gui.messages.empty());
}

void DocumentTest::savesAsciiAndBinaryWithMessages() {
  GuiHarness gui;
  QVERIFY(gui.start({writeCube(gui, "cube.stl", false)}));
  const QString asciiTarget = gui.tempFile("out_ascii.stl");
  gui.nextFileName = asciiTarget;
  gui.frame()->onCommand(32805);
  QCOMPARE(gui.messages.size(), std::size_t{1});
  QCOMPARE(QString::fromStdString(gui.messages[0].text),
           "12 Dreiecke im ASCII-Format gespeichert in:\r\n" + asciiTarget);
  QCOMPARE(gui.messages[0].caption, std::string("Datei gespeichert"));
  QFile ascii(asciiTarget);
  QVERIFY(ascii.open(QIODevice::ReadOnly));
  QVERIFY(ascii.readLine().startsWith("solid "));
  QCOMPARE(shownTitle(gui.frame()), QString("out_ascii.stl - Faltrix"));

  const QString binaryTarget = gui.tempFile("out_binary.stl");
  gui.nextFileName = binaryTarget;
  gui.frame()->onCommand(32804);
  QCOMPARE(gui.messages.size(), std::size_t{2});
  QCOMPARE(QString::fromStdString(gui.messages[1].text),
           "12 Dreiecke im binären Format gespeichert in:\r\n" + binaryTarget);
  QCOMPARE(QFileInfo(binaryTarget).size(), qint64{84 + 12 * 50});

  // Ctrl+S after "Speichern BINÄR" writes binary again.
  const QString again = gui.tempFile("again.stl");
  gui.nextFileName = again;
  gui.frame()->onCommand(57604);
  QCOMPARE(QFileInfo(again).size(), qint64{84 + 12 * 50});
  QVERIFY(!gui.frame()->isModified());
}

// The title names the file last saved and marks unsaved changes with "*", as Qt programs do.
void DocumentTest::titleNamesTheSavedFileAndMarksChanges() {
  GuiHarness gui;
  QVERIFY(gui.start({writeCube(gui, "cube.stl", false)}));
  CMainFrame* frame = gui.frame();
  QCOMPARE(shownTitle(frame), QString("cube.stl - Faltrix"));
  gui.answers = {MessageAnswer::Ok};
  frame->onCommand(32792);  // "Umkehren" of the normals
  QCOMPARE(shownTitle(frame), QString("cube.stl* - Faltrix"));

  // The confirmation of the save is shown under the new name already.
  QString titleAtConfirmation;
  const auto recording = UiHooks::message;
  UiHooks::message = [&](const Message& message) {
    titleAtConfirmation = shownTitle(frame);
    return recording(message);
  };
  gui.nextFileName = gui.tempFile("renamed.stl");
  frame->onCommand(57604);
  QCOMPARE(titleAtConfirmation, QString("renamed.stl - Faltrix"));
  QCOMPARE(shownTitle(frame), QString("renamed.stl - Faltrix"));
  UiHooks::message = recording;
  // Cancelling "Speichern unter" keeps the name and the changes.
  gui.answers = {MessageAnswer::Ok};
  frame->onCommand(32792);
  gui.nextFileName.clear();
  frame->onCommand(57604);
  QCOMPARE(shownTitle(frame), QString("renamed.stl* - Faltrix"));

  gui.answers = {MessageAnswer::No};  // "Änderungen in renamed.stl speichern?"
  QVERIFY(frame->newDocument());
  QCOMPARE(shownTitle(frame), QString("Unbenannt - Faltrix"));
}

void DocumentTest::emptyModelIsNotSaved() {
  GuiHarness gui;
  QVERIFY(gui.start());
  gui.nextFileName = gui.tempFile("never.stl");
  for (int id : {57604, 32805, 32804}) {
    gui.messages.clear();
    gui.frame()->onCommand(id);
    QCOMPARE(gui.messages.size(), std::size_t{1});
    QCOMPARE(gui.messages[0].text, std::string("Keine Daten zum Schreiben vorhanden"));
    QCOMPARE(gui.messages[0].caption, std::string("Fehler beim Schreiben der Datei   "));
    QCOMPARE(gui.messages[0].icon, MessageIcon::Error);
  }
  QVERIFY(!QFileInfo::exists(gui.tempFile("never.stl")));
}

void DocumentTest::modifiedModelAsksBeforeItIsReplaced() {
  GuiHarness gui;
  QVERIFY(gui.start({writeCube(gui, "cube.stl", false)}));
  gui.app().document().normalsReversed = 1;
  gui.answers = {MessageAnswer::Cancel};
  QVERIFY(!gui.frame()->newDocument());
  QCOMPARE(gui.messages.size(), std::size_t{1});
  QCOMPARE(QString::fromStdString(gui.messages[0].text),
           QString("Änderungen in cube.stl speichern?"));
  QCOMPARE(gui.messages[0].buttons, MessageButtons::YesNoCancel);
  QCOMPARE(gui.app().document().triangleCount, 12);
  gui.answers = {MessageAnswer::Cancel};
  gui.frame()->onCommand(57665);  // "Beenden" asks the same and stays on Cancel
  QCOMPARE(gui.messages.size(), std::size_t{2});
  QVERIFY(gui.frame()->isVisible());

  gui.answers = {MessageAnswer::Yes};
  gui.nextFileName = gui.tempFile("saved.stl");
  QVERIFY(gui.frame()->newDocument());
  QVERIFY(QFileInfo::exists(gui.tempFile("saved.stl")));
  QCOMPARE(gui.app().document().triangleCount, 0);

  // Unchanged models are replaced without a question, also when loading filled in their normals.
  gui.messages.clear();
  QVERIFY(gui.frame()->openDocumentFile(gui.tempFile("saved.stl")));
  QVERIFY(gui.frame()->newDocument());
  std::vector<Facet> withoutNormals = cubeFacets(10.0f);
  for (Facet& facet : withoutNormals) facet.normal = {0, 0, 0};
  writeBinaryStl(gui.tempFile("no_normals.stl").toStdString(), "cube", withoutNormals);
  QVERIFY(gui.frame()->openDocumentFile(gui.tempFile("no_normals.stl")));
  QCOMPARE(gui.app().document().missingNormalCount, 12);
  QVERIFY(gui.frame()->openDocumentFile(gui.tempFile("saved.stl")));
  QVERIFY2(gui.messages.empty(), gui.messages.empty() ? "" : gui.messages[0].text.c_str());
}

void DocumentTest::unreadableCommandLineFileEndsTheStart() {
  GuiHarness gui;
  QVERIFY(!gui.start({gui.tempFile("missing.stl")}));
  QCOMPARE(gui.messages.size(), std::size_t{1});
  QVERIFY(!gui.frame()->isVisible());
}

}  // namespace faltrix::test

namespace faltrix::test {

void DocumentTest::statisticsCommandIsModalAndReplacesTheModelessOne() {
  GuiHarness gui;
  QVERIFY(gui.start({writeCube(gui, "cube.stl", false)}));
  QPointer<QWidget> modeless = gui.frame()->view()->modeless().find(CDlgStatistik::DialogId);
  QVERIFY(modeless);
  QString line;
  QTimer::singleShot(100, [&line] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog) return;
    line = fieldText(dialog, 1093);
    qobject_cast<QDialog*>(dialog)->accept();
  });
  gui.frame()->onCommand(32793);
  settle();
  QCOMPARE(line, QString("Datei besitzt binäres Format"));
  QVERIFY(!modeless);
  QCOMPARE(gui.frame()->view()->modeless().size(), std::size_t{0});
}

void DocumentTest::droppedFileOpens() {
  GuiHarness gui;
  QVERIFY(gui.start());
  const QString path = writeCube(gui, "dropped.stl", true);
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(path)});
  // A drop is delivered only after the window accepted the drag entering it.
  QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(gui.frame(), &enter);
  QVERIFY(enter.isAccepted());
  QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(gui.frame(), &drop);
  QCOMPARE(shownTitle(gui.frame()), QString("dropped.stl - Faltrix"));
  QCOMPARE(gui.app().document().triangleCount, 12);
}

namespace {

// Drops the local files `paths` on the main window as a file manager would.
void dropFiles(GuiHarness& gui, const QStringList& paths) {
  QMimeData data;
  QList<QUrl> urls;
  for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
  data.setUrls(urls);
  QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(gui.frame(), &enter);
  QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(gui.frame(), &drop);
}

}  // namespace

void DocumentTest::droppedFileOfAnotherFormatIsConvertedAndNeverClosesTheModel() {
  GuiHarness gui;
  QVERIFY(gui.start({writeCube(gui, "cube.stl", false)}));
  const CFaltrixDoc& doc = gui.app().document();
  const QString title = "cube.stl - Faltrix";

  // Files that give no model leave the model on screen as it was.
  const QString notes = gui.tempFile("notes.stl");
  writeTextFile(notes.toStdString(), "no model here\n");
  const QString noFaces = gui.tempFile("points.obj");
  writeTextFile(noFaces.toStdString(), "v 0 0 0\nv 1 0 0\n");
  const QString animated = gui.tempFile("proto.wrl");
  writeTextFile(animated.toStdString(), "#VRML V2.0 utf8\nPROTO P [ ] { Group { } }\n");
  const struct {
    QString path;
    std::string message;
  } refused[] = {
      {notes, "Datei enthält keine geeigneten Daten:\r\n" + notes.toStdString() +
                  "\r\nSie ist keine STL-Datei, oder sie wurde nicht vollständig geschrieben. "
                  "Exportieren Sie das Modell erneut als STL-Datei."},
      {noFaces, "Warnung: keine Dreiecksfacette gefunden in Datei:\r\npoints.obj"},
      {animated,
       "Datei besitzt fehlerhafte Struktur!\r\nproto.wrl\r\nLesen beendet bei Knoten "
       "„PROTO“ in Zeile 2"},
  };
  for (const auto& c : refused) {
    gui.messages.clear();
    dropFiles(gui, {c.path});
    QCOMPARE(doc.triangleCount, 12);
    QCOMPARE(shownTitle(gui.frame()), title);
    QVERIFY(!gui.messages.empty());
    QCOMPARE(gui.messages.front().text, c.message);
  }

  // Another format is converted and opened under its own name, to be saved as STL.
  gui.messages.clear();
  const QString off = gui.tempFile("triangle.off");
  writeTextFile(off.toStdString(), "OFF 3 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n");
  const QString other = writeCube(gui, "other.stl", true);
  dropFiles(gui, {off, other});
  QCOMPARE(doc.triangleCount, 1);
  QCOMPARE(shownTitle(gui.frame()), QString("triangle.stl - Faltrix"));
  QVERIFY(gui.messages.empty());
  gui.frame()->updateCommandUi();
  QVERIFY(!gui.frame()->action(cmd::Reload)->isEnabled());  // no STL file behind it yet
  // Several files: only the first is opened, and the status bar says so.
  QCOMPARE(gui.frame()->statusBar()->currentMessage(),
           QString("2 Dateien abgelegt; nur die erste wurde geöffnet: triangle.off"));
}

void DocumentTest::progressDialogShowsTextAndPosition() {
  GuiHarness gui;
  QVERIFY(gui.start());
  QtReporter& reporter = gui.frame()->reporter();
  QVERIFY(reporter.openProgress("ASCII Datei wird geschrieben ..."));
  auto* dialog = gui.frame()->findChild<CDlgProgressBar*>();
  QVERIFY(dialog);
  QVERIFY(dialog->isVisible());
  QVERIFY(dialog->windowFlags() & Qt::FramelessWindowHint);
  QVERIFY(!dialog->isModal());
  reporter.setProgressPosition(40);
  QCOMPARE(dialog->findChild<QProgressBar*>("ctl1124")->value(), 40);
  QCOMPARE(dialog->findChild<QLabel*>("ctl1125")->text(),
           QString("ASCII Datei wird geschrieben ..."));
  QPointer<CDlgProgressBar> guard = dialog;
  reporter.closeProgress();
  settle();
  QVERIFY(!guard);
}

void DocumentTest::recentFilesAreOfferedInTheFileMenu() {
  GuiHarness gui;
  QVERIFY(gui.start());
  for (const char* name : {"a.stl", "b.stl", "c.stl", "d.stl", "e.stl"})
    QVERIFY(gui.frame()->openDocumentFile(writeCube(gui, name, false)));
  QMenu* file = gui.frame()->menuBar()->actions().at(0)->menu();
  QStringList items;
  for (QAction* action : file->actions())
    if (action->isVisible()) items << (action->isSeparator() ? QString("-") : action->text());
  const int exit = items.indexOf("Beenden");
  QCOMPARE(
      items.mid(exit - 6, 7),
      (QStringList{"-", "&1 " + gui.tempFile("e.stl"), "&2 " + gui.tempFile("d.stl"),
                   "&3 " + gui.tempFile("c.stl"), "&4 " + gui.tempFile("b.stl"), "-", "Beenden"}));
  QVERIFY(!gui.frame()->action(57616)->isVisible());
}

void DocumentTest::recentFilesDropFailedAndMissingFiles() {
  GuiHarness gui;
  QVERIFY(gui.start());
  const QString kept = writeCube(gui, "kept.stl", false);
  const QString deleted = writeCube(gui, "deleted.stl", false);
  const QString refused = writeCube(gui, "refused.stl", false);
  for (const QString& path : {kept, deleted, refused}) QVERIFY(gui.frame()->openDocumentFile(path));
  QFile::remove(deleted);
  writeTextFile(refused.toStdString(), "no model here");
  // A refused file keeps the model on screen and its title; both it and the missing file leave
  // the list.
  const int32_t triangles = gui.app().document().triangleCount;
  QVERIFY(gui.frame()->openDocumentFile(refused));
  QCOMPARE(shownTitle(gui.frame()), QString("refused.stl - Faltrix"));
  QCOMPARE(gui.app().document().triangleCount, triangles);
  QCOMPARE(gui.app().recentFiles(), QStringList{kept});
  QVERIFY(!gui.frame()->openDocumentFile(deleted));
  QCOMPARE(gui.app().recentFiles(), QStringList{kept});
}

void DocumentTest::saveProposesAnExistingFolderWithoutDocuments() {
  // An account without a Documents folder: the proposal is the model's own folder, absolute.
  QTemporaryDir home;
  const QByteArray oldHome = qgetenv("HOME");
  qputenv("HOME", home.path().toUtf8());
  GuiHarness gui;
  QVERIFY(gui.start({writeCube(gui, "cube.stl", false)}));
  QString proposed;
  UiHooks::fileName = [&proposed](const QString&, const QString& p, const QString&, bool) {
    proposed = p;
    return QString();
  };
  gui.frame()->onCommand(cmd::Save);
  qputenv("HOME", oldHome);
  QCOMPARE(proposed, gui.tempFile("cube.stl"));
}

void DocumentTest::farModelIsFramedOnTheFirstFrame() {
  // A part at x = 100,000 fills the picture on the first frame and in every standard view.
  GuiHarness gui;
  std::vector<Facet> facets = cubeFacets(10.0f);
  for (Facet& facet : facets)
    for (Point3f& corner : facet.corners) corner[0] += 100000.0f;
  const QString path = gui.tempFile("far.stl");
  writeBinaryStl(path.toStdString(), "far", facets);
  QVERIFY(gui.start({path}));
  CFaltrixView* view = gui.frame()->view();
  showModelOnly(view);
  const auto modelShare = [view] {
    settle(100);
    const QImage image = view->grabFramebuffer();
    qint64 lit = 0;
    for (int y = 0; y < image.height(); y += 4)
      for (int x = 0; x < image.width(); x += 4) lit += (image.pixel(x, y) & 0xFFFFFF) != 0;
    return double(lit) / ((image.width() / 4) * (image.height() / 4));
  };
  QVERIFY2(modelShare() > 0.2, "first frame");
  for (int id : {cmd::ViewIso, cmd::ViewFront, cmd::ViewTop}) {
    gui.frame()->onCommand(id);
    QVERIFY2(modelShare() > 0.15, qPrintable(QString::number(id)));
  }
}

void DocumentTest::reloadKeepsTheCameraAndFollowsTheFileOnDisk() {
  GuiHarness gui;
  const QString path = gui.tempFile("part.stl");
  // A degenerate triangle that loading removes: a silent repair, not a change worth a question.
  std::vector<Facet> withDegenerate = cubeFacets(10.0f);
  withDegenerate.push_back({{0, 0, 0}, {Point3f{1, 1, 1}, Point3f{1, 1, 1}, Point3f{1, 1, 1}}});
  writeBinaryStl(path.toStdString(), "part", withDegenerate);
  QVERIFY(gui.start({path}));
  CFaltrixView* view = gui.frame()->view();
  const CFaltrixDoc& doc = gui.app().document();
  QCOMPARE(doc.degenerateRemovedOnRead, 1);
  gui.frame()->onCommand(cmd::ViewTop);
  settle(100);
  const Vec3 direction = view->camera().viewDir(), up = view->camera().up();
  // Where the eye stands across the line of sight; its distance follows the new model's depth.
  const auto across = [view, direction] {
    const Vec3& e = view->camera().eye();
    const double along = e[0] * direction[0] + e[1] * direction[1] + e[2] * direction[2];
    return Vec3{e[0] - along * direction[0], e[1] - along * direction[1],
                e[2] - along * direction[2]};
  };
  const Vec3 eyeAcross = across();
  const auto statistics = [view] {
    return view->modeless().find(CDlgStatistik::DialogId) != nullptr;
  };

  // A smaller part in the same file: read again, seen from where the user looked.
  std::vector<Facet> smaller = cubeFacets(8.0f);
  smaller.pop_back();
  writeBinaryStl(path.toStdString(), "part", smaller);
  gui.frame()->onCommand(cmd::Reload);
  settle(100);
  QCOMPARE(doc.triangleCount, 11);
  QCOMPARE(view->camera().viewDir(), direction);
  QCOMPARE(view->camera().up(), up);
  for (int i = 0; i < 3; ++i) QVERIFY(std::abs(across()[i] - eyeAcross[i]) < 1e-9);
  QVERIFY(statistics());
  QCOMPARE(shownTitle(gui.frame()), QString("part.stl - Faltrix"));
  QVERIFY(gui.messages.empty());  // no question whether to save

  // Automatic: an exporter writes a new file and renames it over the old one; no statistics pop
  // up, and the choice lasts into the next start.
  QVERIFY(!checked(gui, cmd::AutoReload));
  gui.frame()->onCommand(cmd::AutoReload);
  QVERIFY(checked(gui, cmd::AutoReload));
  view->modeless().closeAllModeless();
  const QString next = gui.tempFile("part.stl.new");
  writeBinaryStl(next.toStdString(), "part", cubeFacets(10.0f));
  QCOMPARE(std::rename(next.toLocal8Bit().constData(), path.toLocal8Bit().constData()), 0);
  QTRY_COMPARE_WITH_TIMEOUT(doc.triangleCount, 12, 5000);
  settle(100);
  QCOMPARE(view->camera().viewDir(), direction);
  QVERIFY(!statistics());
  // Written in place a second time: the watch survived the rename.
  writeBinaryStl(path.toStdString(), "part", smaller);
  QTRY_COMPARE_WITH_TIMEOUT(doc.triangleCount, 11, 5000);

  // Copied over in place with its size and modification time kept, as cp -p does.
  const QDateTime modified = QFileInfo(path).lastModified();
  std::vector<Facet> larger = cubeFacets(20.0f);
  larger.pop_back();
  writeBinaryStl(path.toStdString(), "part", larger);
  QFile kept(path);
  QVERIFY(kept.open(QIODevice::ReadWrite));
  QVERIFY(kept.setFileTime(modified, QFileDevice::FileModificationTime));
  kept.close();
  QTRY_COMPARE_WITH_TIMEOUT(doc.boundsMax[0], 20.0f, 5000);

  // A writer that pauses halfway for longer than the watch waits: only the whole file is read.
  const QString whole = gui.tempFile("whole.stl");
  writeBinaryStl(whole.toStdString(), "part", cubeFacets(10.0f));
  QFile source(whole);
  QVERIFY(source.open(QIODevice::ReadOnly));
  const QByteArray bytes = source.readAll();
  QFile target(path);
  QVERIFY(target.open(QIODevice::WriteOnly | QIODevice::Truncate));
  target.write(bytes.left(bytes.size() / 2));
  target.flush();
  settle(3 * FileReloadWatcher::SettleMs);
  QCOMPARE(doc.triangleCount, 11);
  QVERIFY(gui.messages.empty());
  target.write(bytes.mid(bytes.size() / 2));
  target.close();
  QTRY_COMPARE_WITH_TIMEOUT(doc.triangleCount, 12, 5000);
  QVERIFY(gui.messages.empty());

  gui.stop();
  QVERIFY(gui.start());
  QVERIFY(checked(gui, cmd::AutoReload));
  QVERIFY(!gui.frame()->action(cmd::Reload)->isEnabled());  // nothing open to read again
}

void DocumentTest::largeFileLoadsWithProgressAndFrozenView() {
  GuiHarness gui;
  QVERIFY(gui.start());
  const QString path = gui.tempFile("torus.stl");
  writeBinaryStl(path.toStdString(), "torus", torusFacets(150, 120));
  ProgressWatcher watcher(gui.frame()->view());
  QVERIFY(gui.frame()->openDocumentFile(path));
  QVERIFY(!watcher.texts.isEmpty());
  QCOMPARE(watcher.texts.first(), QString("Schritt 1: Binäre Datei wird gelesen ..."));
  QVERIFY(!watcher.viewUpdatesWhileShown);
  QVERIFY(gui.frame()->view()->updatesEnabled());
  settle();  // the closed window deletes itself from the event loop
  QVERIFY(!gui.frame()->findChild<CDlgProgressBar*>());
  QWidget* statistics = gui.frame()->view()->modeless().find(CDlgStatistik::DialogId);
  QCOMPARE(fieldText(statistics, 1085), QString::fromUtf8(" 36\u202F000"));  // grouped
}

void DocumentTest::reloadKeepsTheLastGoodModelThroughABadWrite() {
  GuiHarness gui;
  const QString path = gui.tempFile("part.stl");
  writeBinaryStl(path.toStdString(), "part", cubeFacets(10.0f));
  QVERIFY(gui.start({path}));
  const CFaltrixDoc& doc = gui.app().document();
  // The choice lasts from an earlier test in this process.
  if (!checked(gui, cmd::AutoReload)) gui.frame()->onCommand(cmd::AutoReload);
  QVERIFY(checked(gui, cmd::AutoReload));
  QStatusBar* bar = gui.frame()->statusBar();
  const QString unreadable =
      "„part.stl“ ist zurzeit nicht lesbar; das zuletzt gelesene Modell bleibt, die Datei wird "
      "weiter beobachtet";

  // A text written over the file: the model stays, under its name, and can still be reloaded.
  writeTextFile(path.toStdString(),
                "These notes were saved under the name of the model by mistake; they hold no "
                "model.\n");
  QTRY_COMPARE_WITH_TIMEOUT(bar->currentMessage(), unreadable, 5000);
  QCOMPARE(doc.triangleCount, 12);
  QCOMPARE(shownTitle(gui.frame()), QString("part.stl - Faltrix"));
  gui.frame()->updateCommandUi();
  QVERIFY(gui.frame()->action(cmd::Reload)->isEnabled());
  QVERIFY(gui.messages.empty());

  // The next good write is read, and the status bar says when.
  std::vector<Facet> smaller = cubeFacets(10.0f);
  smaller.pop_back();
  writeBinaryStl(path.toStdString(), "part", smaller);
  QTRY_COMPARE_WITH_TIMEOUT(doc.triangleCount, 11, 5000);
  QVERIFY(bar->currentMessage().startsWith("„part.stl“ neu geladen um "));

  // Half a file that stays half: waited for, then kept out as well.
  QFile whole(path);
  QVERIFY(whole.open(QIODevice::ReadOnly));
  const QByteArray bytes = whole.readAll();
  whole.close();
  QFile target(path);
  QVERIFY(target.open(QIODevice::WriteOnly | QIODevice::Truncate));
  target.write(bytes.left(bytes.size() / 2));
  target.close();
  QTRY_COMPARE_WITH_TIMEOUT(
      bar->currentMessage(), unreadable,
      (kQuietChecksBeforeReadingIncomplete + 4) * FileReloadWatcher::SettleMs);
  QCOMPARE(doc.triangleCount, 11);

  // Asked for by the user, the same file gets a message.
  gui.frame()->onCommand(cmd::Reload);
  QCOMPARE(gui.messages.size(), std::size_t{1});
  QCOMPARE(gui.messages[0].text, unreadable.toStdString());
  QCOMPARE(doc.triangleCount, 11);
}

void DocumentTest::reloadFitsAMuchSmallerModelAndSaysWhy() {
  GuiHarness gui;
  const QString path = gui.tempFile("part.stl");
  writeBinaryStl(path.toStdString(), "part", cubeFacets(10.0f));
  QVERIFY(gui.start({path}));
  CFaltrixView* view = gui.frame()->view();
  settle(100);
  // The width of the orthographic window the model is seen through.
  const auto windowWidth = [view] {
    OglView camera = view->camera();
    const FrameSetup frame = camera.setupFrame();
    return frame.right - frame.left;
  };
  const double fittedWidth = windowWidth();

  // A hundred times larger, then back: the small model is fitted again, not left a speck.
  writeBinaryStl(path.toStdString(), "part", cubeFacets(1000.0f));
  gui.frame()->onCommand(cmd::Reload);
  settle(100);
  QVERIFY(windowWidth() > 50 * fittedWidth);
  writeBinaryStl(path.toStdString(), "part", cubeFacets(10.0f));
  gui.frame()->onCommand(cmd::Reload);
  settle(100);
  QVERIFY2(std::abs(windowWidth() - fittedWidth) <= 1e-6 * fittedWidth,
           qPrintable(QString("%1 %2").arg(windowWidth()).arg(fittedWidth)));

  // With changes of the user's own, the automatic reload says that the file changed on disk.
  if (!checked(gui, cmd::AutoReload)) gui.frame()->onCommand(cmd::AutoReload);
  QVERIFY(checked(gui, cmd::AutoReload));
  view->documentChanged();
  gui.messages.clear();
  gui.answers = {MessageAnswer::No};  // the changes are dropped, the file is read
  std::vector<Facet> smaller = cubeFacets(10.0f);
  smaller.pop_back();
  writeBinaryStl(path.toStdString(), "part", smaller);
  QTRY_COMPARE_WITH_TIMEOUT(gui.app().document().triangleCount, 11, 5000);
  QVERIFY(!gui.messages.empty());
  QCOMPARE(gui.messages[0].text,
           std::string("Die Datei part.stl wurde auf der Festplatte geändert und wird neu "
                       "geladen.\nIhre Änderungen am Modell vorher speichern?"));
  QCOMPARE(gui.messages[0].buttons, MessageButtons::YesNoCancel);
}

}  // namespace faltrix::test
