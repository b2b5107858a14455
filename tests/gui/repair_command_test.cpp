/*
 * Checks the repair command on a model with a hole and a loose triangle. The repair dialog's
 * choices, the confirmation box, the repaired counts, the result message and the statistics window
 * are all checked. A test with no model checks that no dialog opens. One test bypasses the
 * harness's canned answers and checks that the real message box returns the button that was
 * pressed. The dialog is answered through whenModal and the confirmation through gui.answers,
 * which the harness uses for the next message.
 */
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <utility>

#include "app/qt_reporter.h"
#include "app/ui_hooks.h"
#include "dialogs/dlgreparieren.h"
#include "dialogs/dlgstatistik.h"
#include "gui_harness.h"
#include "gui_tests.h"
#include "modal_answer.h"
#include "model/modelstore.h"
#include "support/stl_files.h"
#include "view/faltrixview.h"

namespace faltrix::test {
namespace {

// The 10-unit cube without its bottom, and an isolated triangle beside it.
QString writeOpenCube(const GuiHarness& gui) {
  std::vector<Facet> facets = cubeFacets(10.0f);
  // The cube's 12 facets become 10; the added loose triangle makes 11.
  facets.erase(facets.begin(), facets.begin() + 2);
  facets.push_back({{0, 0, 1}, {Point3f{20, 0, 0}, Point3f{21, 0, 0}, Point3f{20, 1, 0}}});
  const QString path = gui.tempFile("open.stl");
  writeBinaryStl(path.toStdString(), "open", facets);
  return path;
}

// Runs "Reparieren"; the dialog is checked by `answer` and accepted.
template <typename Answer>
bool repair(GuiHarness& gui, Answer answer) {
  bool seen = false;
  whenModal<CDlgReparieren>(&seen, [answer](CDlgReparieren* dialog) {
    answer(dialog);
    dialog->accept();
  });
  // onCommand runs the dialog, the confirmation and the repair before it returns, so callers can
  // check the results at once.
  gui.frame()->onCommand(32925);
  return seen;
}

}  // namespace

void RepairCommandTest::closesHolesAfterConfirmationAndShowsStatistics() {
  GuiHarness gui;
  QVERIFY(gui.start({writeOpenCube(gui)}));
  CFaltrixDoc& doc = gui.app().document();
  QCOMPARE(doc.triangleCount, 11);
  // The 7 open edges are the 4 around the missing face plus the 3 of the loose triangle.
  QCOMPARE(doc.boundarySegmentCount, 7);

  // The dialog offers OK only with a choice; cancelling the confirmation changes nothing.
  gui.answers = {MessageAnswer::Cancel};
  QVERIFY(repair(gui, [](CDlgReparieren* dialog) {
    auto* fill = dialog->findChild<QCheckBox*>("fillHoles");
    auto* ok = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    QVERIFY(fill && ok);
    QVERIFY(fill->isChecked());
    QCOMPARE(dialog->findChild<QSpinBox*>("maxHoleEdges")->value(), 1000);
    fill->setChecked(false);
    // With neither repair chosen, OK is disabled.
    QVERIFY(!ok->isEnabled());
    dialog->findChild<QCheckBox*>("removeSmallMeshes")->setChecked(true);
    QVERIFY(ok->isEnabled());
    dialog->findChild<QCheckBox*>("removeSmallMeshes")->setChecked(false);
    fill->setChecked(true);
    dialog->findChild<QCheckBox*>("removeIsolated")->setChecked(true);
  }));
  QCOMPARE(doc.triangleCount, 11);
  QCOMPARE(gui.messages.back().caption, std::string("Reparieren"));
  // Cancel was pressed in the OK/Cancel confirmation, so the repair did not run: the count is
  // still 11 and the file is unchanged.
  QCOMPARE(gui.messages.back().buttons, MessageButtons::OkCancel);
  QVERIFY(!gui.frame()->isModified());

  // The choices are offered again; on OK the model is repaired and the statistics show it.
  gui.answers = {MessageAnswer::Ok};
  QVERIFY(repair(gui, [](CDlgReparieren* dialog) {
    // The choice from the cancelled run is kept for the next run.
    QVERIFY(dialog->findChild<QCheckBox*>("removeIsolated")->isChecked());
  }));
  // Two triangles fill the square hole and the loose one is removed: 11 + 2 - 1 = 12.
  QCOMPARE(doc.triangleCount, 12);
  QCOMPARE(doc.boundarySegmentCount, 0);
  QCOMPARE(doc.isolatedTriangleCount, 0);
  QCOMPARE(gui.messages.back().text,
           std::string("1 Löcher geschlossen, 0 offen gelassen\r\n1 Dreiecke entfernt"));
  QCOMPARE(gui.messages.back().icon, MessageIcon::Information);
  QVERIFY(gui.frame()->isModified());
  // After the repair, the statistics window is open among the view's modeless windows and shows
  // the new count.
  QWidget* statistics = gui.frame()->view()->modeless().find(CDlgStatistik::DialogId);
  QVERIFY(statistics);
  QCOMPARE(controlText(statistics, 1085), QString(" 12"));
  QVERIFY(controlText(statistics, 1093).startsWith("Daten in "));
}

void RepairCommandTest::confirmationBoxAnswersWhatWasPressed() {
  // The real message box, without the harness's answers.
  const auto hook = std::exchange(UiHooks::message, nullptr);
  for (const QMessageBox::StandardButton button : {QMessageBox::Ok, QMessageBox::Cancel}) {
    // The timer clicks the button once showMessage has blocked in the box's event loop.
    QTimer::singleShot(100, [button] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box) box->button(button)->click();
    });
    const MessageAnswer answer = showMessage(
        {kRepairConfirmText, kRepairCaption, MessageIcon::Question, MessageButtons::OkCancel});
    QCOMPARE(answer, button == QMessageBox::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel);
  }
  UiHooks::message = hook;
}

void RepairCommandTest::emptyModelReportsNoGeometry() {
  GuiHarness gui;
  QVERIFY(gui.start());
  bool seen = false;
  // settle gives the handler time to run if a dialog did appear, so !seen shows that none opened.
  whenModal<CDlgReparieren>(&seen, [](CDlgReparieren*) {});
  gui.frame()->onCommand(32925);
  settle(200);
  QVERIFY(!seen);
  QCOMPARE(gui.messages.size(), std::size_t{1});
  QCOMPARE(gui.messages[0].text, std::string("Es ist keine Geometrie zum Reparieren vorhanden!  "));
}

}  // namespace faltrix::test
