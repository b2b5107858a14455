/*
 * Tests the topology recomputation command 32823, which asks for a point tolerance and whether to
 * remove duplicate triangles, rebuilds the document and shows a statistics dialog. The helpers
 * write a cube with a loose corner and a repeated facet, find the statistics dialog among the
 * view's modeless dialogs, and answer the modal dialog through whenModal. whenModal is armed
 * before the command is sent, because onCommand returns only after the dialog closes.
 * ProgressWatcher records the texts any progress window showed.
 */
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include "dialogs/dlgstatistik.h"
#include "dialogs/dlgtopologieneuberechnen.h"
#include "gui_harness.h"
#include "gui_tests.h"
#include "modal_answer.h"
#include "model/modelstore.h"
#include "progress_watcher.h"
#include "support/stl_files.h"
#include "view/faltrixview.h"

namespace faltrix::test {
namespace {

// A cube with one corner 0.001 off (a ninth point) and one facet given twice.
QString writeLooseCube(const GuiHarness& gui) {
  std::vector<Facet> facets = cubeFacets(10.0f);
  // Moving one corner by 0.001 splits it from its neighbours, giving nine distinct points instead
  // of eight; a tolerance of 0.1 merges it back.
  facets[0].corners[0][0] += 0.001f;
  // Appending facet 5 again gives 12 + 1 = 13 triangles, one of them a duplicate.
  facets.push_back(facets[5]);
  const QString path = gui.tempFile("loose.stl");
  writeBinaryStl(path.toStdString(), "loose", facets);
  return path;
}

QWidget* statistics(const GuiHarness& gui) {
  return gui.frame()->view()->modeless().find(CDlgStatistik::DialogId);
}

// Runs the command with the dialog answered by typing `tolerance` and setting the check box.
bool recompute(GuiHarness& gui, const QString& expectedOffer, bool expectedChoice,
               const QString& tolerance, bool removeDuplicates) {
  bool seen = false;
  // seen turns true only if the dialog actually showed, so callers can detect a command that
  // returned without asking.
  whenModal<CDlgTopologieNeuBerechnen>(&seen, [&](CDlgTopologieNeuBerechnen* dialog) {
    QCOMPARE(dialog->windowTitle(), QString("Neuberechnung der Topologie"));
    auto* edit = dialog->findChild<QLineEdit*>("ctl1122");
    auto* check = dialog->findChild<QCheckBox*>("ctl1176");
    QVERIFY(edit && check);
    QCOMPARE(edit->text(), expectedOffer);
    QCOMPARE(check->isChecked(), expectedChoice);
    // The field holds at most 12 characters, the same limit the transform dialogs use.
    QCOMPARE(edit->maxLength(), 12);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_End);
    // The minus typed at the end is refused outright, so the text must still equal the offered
    // value.
    QTest::keyClicks(edit, "-");  // refused at once
    QCOMPARE(edit->text(), expectedOffer);
    // Selecting everything makes the typed tolerance replace the offer instead of being appended
    // to it.
    edit->selectAll();
    QTest::keyClicks(edit, tolerance);
    check->setChecked(removeDuplicates);
    dialog->accept();
  });
  gui.frame()->onCommand(32823);
  return seen;
}

}  // namespace

void TopologyCommandTest::recomputeWithToleranceAndDuplicatesChangesStatistics() {
  GuiHarness gui;
  QVERIFY(gui.start({writeLooseCube(gui)}));
  CFaltrixDoc& doc = gui.app().document();
  QCOMPARE(doc.triangleCount, 13);
  QCOMPARE(doc.distinctPointCount(), 9);
  QCOMPARE(doc.duplicateTriangleCount, 1);
  // Hiding triangle 3 beforehand lets the check further down show that recomputation makes every
  // triangle visible again.
  doc.triangleVisible[3] = 0;
  doc.setShowStatisticsAfterOpen(0);  // the recomputation shows its statistics regardless

  ProgressWatcher watcher(gui.frame()->view());
  // A tolerance of 0.1 swallows the 0.001 offset, and removing duplicates drops the repeated
  // facet. That takes the model from 13 to 12 triangles and from 9 to 8 points.
  QVERIFY(recompute(gui, "0.0", false, "0.1", true));
  QVERIFY(watcher.texts.isEmpty());  // too small for a progress window
  QCOMPARE(doc.triangleCount, 12);
  QCOMPARE(doc.distinctPointCount(), 8);
  QCOMPARE(doc.triangleVisible[3], uint8_t{1});
  // The chosen tolerance is kept in the view settings; this is what the next dialog offers.
  QCOMPARE(gui.frame()->view()->settings().pointTolerance, 0.1f);
  QWidget* shown = statistics(gui);
  QVERIFY(shown);
  // Statistics fields are read by control id and carry a leading blank. For example, 1085 holds
  // the triangle count " 12" and 1090 the point count " 8".
  const std::pair<int, const char*> expected[] = {{1085, " 12"}, {1130, " 1"}, {1131, " 1"},
                                                  {1088, " 0"},  {1090, " 8"}, {1092, " 0.1"}};
  for (auto [control, text] : expected) QCOMPARE(controlText(shown, control), QString(text));
  QVERIFY(controlText(shown, 1093).startsWith("Daten in "));
  QVERIFY(controlText(shown, 1093).endsWith(" Sekunden analysiert"));

  // The dialog offers the last tolerance and choice; 0.0 without removing restores the load.
  QVERIFY(recompute(gui, "0.1", true, "0.0", false));
  // With tolerance 0.0 and no removal, the loose corner and the repeated facet both come back: 13
  // triangles and 9 points.
  QCOMPARE(doc.triangleCount, 13);
  QCOMPARE(doc.distinctPointCount(), 9);
  QCOMPARE(controlText(statistics(gui), 1131), QString(" 0"));
  QCOMPARE(controlText(statistics(gui), 1130), QString(" 1"));
}

void TopologyCommandTest::largeModelShowsProgress() {
  GuiHarness gui;
  const QString path = gui.tempFile("torus.stl");
  // torusFacets(250, 200) yields 250 × 200 × 2 = 100000 triangles, as the next check confirms.
  writeBinaryStl(path.toStdString(), "torus", torusFacets(250, 200));
  QVERIFY(gui.start({path}));
  QCOMPARE(gui.app().document().triangleCount, 100000);
  ProgressWatcher watcher(gui.frame()->view());
  QVERIFY(recompute(gui, "0.0", false, "0.0", false));
  // At this size the recomputation must open a progress window, and its first text names the first
  // step.
  QVERIFY(!watcher.texts.isEmpty());
  QCOMPARE(watcher.texts.first(), QString("Schritt 1: Identische Punkte werden gesucht ..."));
  settle();
  // Once events have settled, the progress dialog must be gone.
  QVERIFY(!gui.frame()->findChild<CDlgProgressBar*>());
  // The count is grouped with a narrow no-break space (U+202F), so 100000 shows as " 100 000".
  QCOMPARE(controlText(statistics(gui), 1085), QString::fromUtf8(" 100\u202F000"));
}

void TopologyCommandTest::cancelKeepsTheModel() {
  GuiHarness gui;
  QVERIFY(gui.start({writeLooseCube(gui)}));
  const CFaltrixDoc& doc = gui.app().document();
  bool seen = false;
  whenModal<CDlgTopologieNeuBerechnen>(&seen, [](CDlgTopologieNeuBerechnen* dialog) {
    // The tolerance typed before rejecting must not reach the document.
    dialog->findChild<QLineEdit*>("ctl1122")->setText("0.5");
    dialog->reject();
  });
  gui.frame()->onCommand(32823);
  QVERIFY(seen);
  QCOMPARE(doc.triangleCount, 13);
  // Cancelling leaves the recomputed flag at 0 and the stored tolerance at 0.0.
  QCOMPARE(doc.topologyRecomputed, 0);
  QCOMPARE(doc.pointTolerance, 0.0f);
}

void TopologyCommandTest::emptyModelReportsNoGeometry() {
  GuiHarness gui;
  QVERIFY(gui.start());
  bool seen = false;
  // The handler does nothing: with no geometry the command must refuse before showing the dialog,
  // so seen has to stay false.
  whenModal<CDlgTopologieNeuBerechnen>(&seen, [](CDlgTopologieNeuBerechnen*) {});
  gui.frame()->onCommand(32823);
  // settle(200) gives a dialog that wrongly opened time to appear before seen is checked.
  settle(200);
  QVERIFY(!seen);
  QCOMPARE(gui.messages.size(), std::size_t{1});
  QCOMPARE(gui.messages[0].text,
           std::string("Es ist keine Geometrie zur Neuberechnung der Topologie vorhanden!  "));
  QCOMPARE(gui.messages[0].caption, std::string("Keine Geometrie vorhanden"));
  QCOMPARE(gui.messages[0].icon, MessageIcon::Exclamation);
}

}  // namespace faltrix::test
