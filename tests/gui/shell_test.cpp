/*
 * Tests the main window shell. Each test starts a fresh GuiHarness and checks that it started. It
 * then drives the frame in two ways: it looks up actions by numeric command id, and it sends
 * commands through onCommand. It compares the visible state (title, toolbars, status bar, check
 * marks, modeless dialogs) with literal German texts. UrlCatcher makes itself the QDesktopServices
 * handler for one URL scheme for as long as it lives, so opened files and links can be read back
 * instead of reaching the desktop. The harness records raised messages in gui.messages with their
 * text and caption, and tests expect them either empty or exactly worded.
 */
#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTest>
#include <QToolBar>

#include "app/app.h"
#include "app/commands.h"
#include "app/lock_indicators.h"
#include "dialogs/dlghelp.h"
#include "gui_harness.h"
#include "gui_tests.h"
#include "view/faltrixview.h"

namespace faltrix::test {

void ShellTest::startsEmptyWithToolbarsAndStatusBar() {
  GuiHarness gui;
  QVERIFY(gui.start());
  CMainFrame* frame = gui.frame();
  // shownTitle gives the title as displayed; with no file loaded the document part is the untitled
  // name.
  QCOMPARE(shownTitle(frame), QString("Unbenannt - Faltrix"));
  QVERIFY(frame->toolbar(0)->isVisible());
  QVERIFY(frame->toolbar(1)->isVisible());
  // The third toolbar starts hidden; cutToolbarToggles shows it through command 32841.
  QVERIFY(!frame->toolbar(2)->isVisible());
  QCOMPARE(frame->toolbar(1)->windowTitle(), QString("Aus- / Einblenden"));
  QCOMPARE(frame->toolbar(2)->windowTitle(), QString("Planare Schnitte"));
  // Only the first two toolbars are checked for the top area, since the third is not shown.
  for (int i = 0; i < 2; ++i) QCOMPARE(frame->toolBarArea(frame->toolbar(i)), Qt::TopToolBarArea);
  // Docked side by side: same row, the second to the right of the first.
  QCOMPARE(frame->toolbar(1)->y(), frame->toolbar(0)->y());
  QVERIFY(frame->toolbar(1)->x() > frame->toolbar(0)->x());
  QCOMPARE(frame->statusBar()->currentMessage(), QString("Bereit"));
  // A highlighted item shows its prompt; afterwards the idle text returns.
  frame->action(57601)->showStatusText(frame);
  QCOMPARE(frame->statusBar()->currentMessage(), QString("Öffnet ein bestehendes Dokument."));
  // An empty status tip stands in for the pointer leaving the item; the frame must answer it by
  // restoring "Bereit", not by leaving the bar blank.
  QStatusTipEvent leave{QString()};
  QCoreApplication::sendEvent(frame, &leave);
  QCOMPARE(frame->statusBar()->currentMessage(), QString("Bereit"));
  // The three lock labels are checked as fixed texts in this order; whether they are lit is not
  // tested here.
  const char* indicators[] = {"UF", "NUM", "RF"};
  for (int i = 0; i < 3; ++i) QCOMPARE(frame->lockIndicator(i)->text(), QString(indicators[i]));
  // Reading the lock states is required to succeed only on the xcb platform; elsewhere an empty
  // result is accepted.
  if (QGuiApplication::platformName() == "xcb") QVERIFY(lockStates().has_value());
  // A plain start must raise no message at all.
  QVERIFY(gui.messages.empty());
}

void ShellTest::everyCommandIsPresentWithItsTexts() {
  GuiHarness gui;
  QVERIFY(gui.start());
  // id, menu text, key, status prompt, tooltip: the rows with traps (trailing and leading blanks,
  // keypad keys, umlauts, prompts without tooltip, which only menu items have).
  const struct {
    int id;
    const char* text;
    const char* key;
    const char* status;
    // An empty tip means this row checks no tooltip, because the action then keeps the one Qt
    // derives.
    const char* tip;
  } rows[] = {
      {57600, "Leeres Modell\tStrg+N", "Ctrl+N", "Entfernt sämtliche Geometrie", "Leeres Modell"},
      {57604, "Speichern\tStrg+S ", "Ctrl+S", "Speichert das aktive Dokument unter neuem Namen.",
       "Speichern unter"},
      {32804, "Speichern BINÄR", "", "Speichert die STL Daten im binärer Form", "Speichern BINÄR"},
      {32786, "Speichern als BMP", "", "Speichert die Ansicht als Bitmap Datei (DIB)", ""},
      {57665, "Beenden", "Ctrl+Q",
       "Verläßt die Anwendung; fragt, ob Dokumente gespeichert werden sollen.", "Beenden"},
      {57634, "&Schnappschuss\tStrg+C", "Ctrl+C",
       "Überträgt ein Bild der Ansicht in die Zwischenablage.", "Schnappschuss"},
      {32771, "Oben\tStrg+Shift+O / Strg+NumPad 8", "Ctrl+Shift+O",
       "Zeigt die 3D Standardansicht \"Oben\", (X / Y)", ""},
      {32882, "", "Ctrl+Num+8", "Zeigt die 3D Standardansicht \"Oben\", (X / Y)", ""},
      {32877, "", "Ctrl+Num+0", "Zeigt die 3D Standardansicht \"Hinten\", (-X / Z)", ""},
      {32874, "Drahtgitter überlagert\tStrg+Shift+Y", "Ctrl+Shift+Y",
       "Schaltet das überlagerte Drahtgitter ein oder aus", "Drahtgitter überlagert"},
      {32795, "Randsegmente anzeigen\tStrg+Alt+R", "Ctrl+Alt+R",
       "Legt fest ob und wie Randsegmente dargestellt werden.", " Randsegmente anzeigen"},
      {32865, "Verschieben", "", "Verschiebt Objekt in X-, Y- und Z-Richtung", "3D Verschieben "},
      {32870, "Princeton\t*.off", "", "Konvertierung Princeton OFF-Datei",
       "Konvertierung OFF-Datei"},
      {32803, "Bedienungsanleitung.\t F1", "F1", "Zeigt die Bedienungsanleitung an", ""},
      {57664, "Über Faltrix", "", "Zeigt Programminformationen, Versionsnummer und Copyright an.",
       "Info"},
      {32856, "", "", "Schritt vorwärts", "Schritt vorwärts"},
      {32940, "Messen\tStrg+Shift+M", "Ctrl+Shift+M",
       "Misst den Abstand zweier Punkte oder mit Umschalt den Winkel zweier Dreiecke", "Messen"},
      {32941, "Messergebnis kopieren\tStrg+Shift+C", "Ctrl+Shift+C",
       "Überträgt das letzte Messergebnis als Text in die Zwischenablage.",
       "Messergebnis kopieren"},
      {32925, "Reparieren", "", "Schließt Löcher und entfernt isolierte Dreiecke und kleine Netze",
       "Reparieren"},
  };
  for (const auto& row : rows) {
    QAction* action = gui.frame()->action(row.id);
    // QVERIFY2 names the failing id and stops the test before the null action is dereferenced
    // below.
    QVERIFY2(action, qPrintable(QString::number(row.id)));
    // Menu texts must match byte for byte, including the tab before the key shown and stray
    // blanks. For example, "Speichern\tStrg+S " keeps its trailing blank, while its key is
    // compared separately below as "Ctrl+S".
    QCOMPARE(action->text(), QString::fromUtf8(row.text));
    // Rows such as 32882 have no menu text but a keypad key, so some actions exist only to carry a
    // shortcut.
    QCOMPARE(action->shortcut().toString(), QString(row.key));
    QCOMPARE(action->statusTip(), QString::fromUtf8(row.status));
    if (*row.tip) QCOMPARE(action->toolTip(), QString::fromUtf8(row.tip));  // else Qt's own
  }
  // All ids of the program, and their keys (the accelerator table plus our own).
  const int ids[] = {57600, 57601, 57604, 32805, 32804, 32786, 57607, 57606, 57609, 32785, 32797,
                     57616, 57665, 57608, 57634, 32777, 32771, 32772, 32773, 32774, 32775, 32776,
                     32882, 32889, 32880, 32885, 32887, 32877, 32778, 32798, 32779, 32874, 32780,
                     32796, 59392, 32836, 32841, 59393, 32799, 32916, 32912, 32914, 32918, 32919,
                     32921, 32793, 32795, 32790, 32791, 32792, 32823, 32925, 32864, 32862, 32865,
                     32866, 32867, 32868, 32869, 32781, 32782, 32824, 32787, 32783, 32834, 32835,
                     32832, 32831, 32908, 32872, 32871, 32870, 32875, 32873, 32803, 32800, 32802,
                     57664, 32842, 32843, 32844, 32847, 32848, 32853, 32861, 32855, 32856, 32940,
                     32941, 32942, 32943, 32944, 32960};
  // keys counts the ids whose action carries any shortcut, whether it comes from the table or is
  // added in code.
  int keys = 0;
  for (int id : ids) {
    // Existence is checked first, so the shortcut lookup on the next line never meets a missing
    // action.
    QVERIFY2(gui.frame()->action(id), qPrintable(QString::number(id)));
    if (!gui.frame()->action(id)->shortcut().isEmpty()) ++keys;
  }
  // Only the counts are compared, so a command added to commandTable but not to this array makes
  // the test fail.
  QCOMPARE(static_cast<std::size_t>(commandTable().size()), std::size(ids));
  // The accelerator table, Strg+Z and Strg+Q, the two of measuring and Strg+R.
  QCOMPARE(keys, 34);
}

void ShellTest::menusAndToolbarsFollowTheTable() {
  GuiHarness gui;
  QVERIFY(gui.start());
  QStringList titles;
  // The top-level actions of the menu bar give the menu titles in order, with & marking the
  // mnemonic letter.
  for (QAction* menu : gui.frame()->menuBar()->actions()) titles << menu->text();
  QCOMPARE(titles, (QStringList{"&Datei", "&Bearbeiten", "&Ansicht", "Topologie", "Transform",
                                "Grafik", "Zeigen", "Konvertierung", "&Hilfe"}));
  // One list per toolbar, where 0 stands for a separator. Buttons carry their command id in
  // data(), which is what the loop below reads.
  const std::vector<std::vector<int>> buttons = {
      {57600, 57601, 57604, 0, 32805, 32804, 57607, 57634, 0, 32778, 32798, 32779, 32874, 32780,
       32796, 32790, 32795, 32841},
      {32834, 32835, 32832, 32831, 0, 32940},
      {32842, 32843, 32844, 32847, 32848, 32853, 32861, 32855, 32856}};
  for (int t = 0; t < 3; ++t) {
    std::vector<int> found;
    for (QAction* action : gui.frame()->toolbar(t)->actions())
      found.push_back(action->isSeparator() ? 0 : action->data().toInt());
    QCOMPARE(found, buttons[t]);
  }
  // Check marks mirror their states.
  QVERIFY(gui.frame()->action(32798)->isChecked());  // back faces shown
  // Sending 32778 must both check it and turn on perspective in the view settings, so the check
  // mark and the setting move together.
  QVERIFY(!gui.frame()->action(32778)->isChecked());
  gui.frame()->onCommand(32778);
  QVERIFY(gui.frame()->action(32778)->isChecked());
  QVERIFY(gui.frame()->view()->settings().perspective);
  // 32779 is sent before 32874, so the check below shows that the later switch clears the earlier
  // one.
  gui.frame()->onCommand(32779);
  gui.frame()->onCommand(32874);
  QVERIFY(!gui.frame()->action(32779)->isChecked());  // wireframe and overlay exclude each other
  QVERIFY(gui.frame()->action(32874)->isChecked());
}

void ShellTest::overviewsOpenOnceEach() {
  GuiHarness gui;
  QVERIFY(gui.start());
  CFaltrixView* view = gui.frame()->view();
  gui.frame()->onCommand(32800);
  // The view keeps its modeless dialogs in a registry searchable by dialog id; 32800 opens the one
  // with id 142.
  QWidget* first = view->modeless().find(142);
  QVERIFY(first);
  // A QPointer becomes null when its widget is deleted, which is how the test tells a destroyed
  // dialog from a reused one.
  QPointer<QWidget> firstGuard = first;
  gui.frame()->onCommand(32800);
  // settle lets deferred deletions and queued events run before the registry is counted.
  settle();
  QCOMPARE(view->modeless().size(), std::size_t{1});
  QVERIFY(!firstGuard);  // the first was closed, a new one opened
  QVERIFY(view->modeless().find(142)->isVisible());
  QCOMPARE(view->modeless().find(142)->windowTitle(), QString("Übersicht Beschleunigertasten"));
  // A dialog of a second kind (143) joins the first rather than replacing it, giving two entries.
  gui.frame()->onCommand(32802);
  QCOMPARE(view->modeless().size(), std::size_t{2});
  QCOMPARE(view->modeless().find(143)->windowTitle(), QString("Ansicht dynamisch ändern"));
  // 57600 empties the model, and that also closes every modeless dialog the view holds.
  gui.frame()->onCommand(57600);
  settle();
  QCOMPARE(view->modeless().size(), std::size_t{0});
}

void ShellTest::cutToolbarToggles() {
  GuiHarness gui;
  QVERIFY(gui.start());
  // 32841 starts unchecked because the third toolbar starts hidden.
  QVERIFY(!gui.frame()->action(32841)->isChecked());
  gui.frame()->onCommand(32841);
  QVERIFY(gui.frame()->toolbar(2)->isVisible());
  QVERIFY(gui.frame()->action(32841)->isChecked());
  // 32836 hides the second toolbar, which starts visible, and clears its own check mark.
  gui.frame()->onCommand(32836);
  QVERIFY(!gui.frame()->toolbar(1)->isVisible());
  QVERIFY(!gui.frame()->action(32836)->isChecked());
}

// Registers this object's "open" slot by name as the handler for the scheme.
// QDesktopServices::openUrl then calls it instead of a desktop program. Qt keeps one handler per
// scheme, so a second catcher for the same scheme replaces the first.
UrlCatcher::UrlCatcher(const QString& scheme) : scheme_(scheme) {
  QDesktopServices::setUrlHandler(scheme, this, "open");
}

// The handler is removed by scheme, not by object, so this also drops a handler registered later
// for the same scheme.
UrlCatcher::~UrlCatcher() {
  QDesktopServices::unsetUrlHandler(scheme_);
}

void ShellTest::manualAndAboutLinkOpenThroughTheDesktop() {
  GuiHarness gui;
  QVERIFY(gui.start());
  UrlCatcher files("file");
  // 32803 opens the manual PDF lying next to the executable; it arrives here as a file URL.
  gui.frame()->onCommand(32803);
  QCOMPARE(files.urls.size(), 1);
  QCOMPARE(files.urls[0].toLocalFile(),
           QCoreApplication::applicationDirPath() + "/Faltrix_UserManual.pdf");
  // 32960 opens the folder holding the manual, which is the executable's directory itself.
  gui.frame()->onCommand(32960);
  QCOMPARE(files.urls.size(), 2);
  QCOMPARE(files.urls[1].toLocalFile(), QCoreApplication::applicationDirPath());

  UrlCatcher web("https");
  // The about dialog is built directly rather than through a command, so the test can reach and
  // click its link.
  CAboutDlg about(gui.frame());
  about.show();
  auto* link = about.findChild<CHyperLink*>("ctl1120");
  QVERIFY(link);
  QCOMPARE(link->text(), QString(CAboutDlg::ProductPage));
  QVERIFY(link->font().underline());
  // visited starts false and must turn true only through the click below.
  QVERIFY(!link->visited());
  QTest::mouseClick(link, Qt::LeftButton);
  QCOMPARE(web.urls.size(), 1);
  // The click must open exactly the product page that the link displays.
  QCOMPARE(web.urls[0].toString(), QString(CAboutDlg::ProductPage));
  QVERIFY(link->visited());
  QVERIFY(gui.messages.empty());
}

// Without a program of the desktop to start (no xdg-open on the path), F1 and the folder command
// name the full path instead of doing nothing.
void ShellTest::manualWithoutADesktopProgramShowsItsPath() {
  GuiHarness gui;
  QVERIFY(gui.start());
  const QByteArray path = qgetenv("PATH");
  // PATH is pointed at a temp entry so no desktop launcher can be found. With no catcher
  // registered, both commands must fall back to a message.
  qputenv("PATH", gui.tempFile("no-programs").toUtf8());
  gui.frame()->onCommand(32803);
  gui.frame()->onCommand(32960);
  // PATH is restored before any check, because a failing QCOMPARE returns at once and would
  // otherwise leave the process without its PATH.
  qputenv("PATH", path);
  QCOMPARE(gui.messages.size(), std::size_t(2));
  const QString folder = QCoreApplication::applicationDirPath();
  QCOMPARE(QString::fromStdString(gui.messages[0].text),
           "Das Handbuch kann nicht angezeigt werden: Es ist kein Programm zum Anzeigen von "
           "PDF-Dateien eingerichtet.\n\nSie finden das Handbuch hier:\n" +
               folder + "/Faltrix_UserManual.pdf");
  QCOMPARE(QString::fromStdString(gui.messages[1].text),
           "Der Ordner des Handbuchs kann nicht geöffnet werden: Es ist kein Dateimanager "
           "eingerichtet.\n\nDer Ordner:\n" +
               folder);
  // Only the first message's caption is pinned down; the folder message is checked by its text
  // alone.
  QCOMPARE(gui.messages[0].caption, std::string("Handbuch"));
}

void ShellTest::frameworkTextsAreGerman() {
  // Qt's own dialog texts come from a translation catalogue; the platform theme's Cancel shows
  // whether the German one was installed.
  installGermanTranslations();
  QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Abbrechen"));
}

}  // namespace faltrix::test
