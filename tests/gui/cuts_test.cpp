/*
 * Drives the cut-plane commands on a cube: choosing an axis, reversing the kept side, stepping the
 * plane, the slider window and the properties dialog. Each test starts with startWithCube and
 * issues commands by id through the frame. It then checks the command state, view->cut() and
 * view->settings(), the status bar text and any messages raised. What the cut hides is measured by
 * objectHalves. Modal dialogs are driven from a QTimer::singleShot queued before the command, so
 * the timer fires inside the dialog's own event loop.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include "app/commands.h"
#include "gui_harness.h"
#include "gui_tests.h"
#include "support/stl_files.h"
#include "view/faltrixview.h"

namespace faltrix::test {
namespace {

// Command ids passed to onCommand; the tests also pass them to checked() and action() to read
// whether each command is on.
constexpr int Properties = 32842, CutX = 32843, CutZ = 32847, Reverse = 32853, StepBack = 32855,
              StepForward = 32856, Slider = 32861;

// Pixels that are not the black background left and right of a band around the middle column,
// where the section lines of a plane through the centre are drawn.
struct Halves {
  int left = 0, right = 0;
};

Halves objectHalves(CFaltrixView* view) {
  settle(100);
  const QImage image = view->grabFramebuffer();
  Halves halves;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) != 0) {
        // The band between 9/20 and 11/20 of the width counts on neither side: for a width of 800,
        // x below 360 counts left and x above 440 counts right.
        if (x < image.width() * 9 / 20) ++halves.left;
        if (x > image.width() * 11 / 20) ++halves.right;
      }
  return halves;
}

}  // namespace

void CutsTest::cutXHidesOneSideAndReverseTheOther() {
  GuiHarness gui;
  CFaltrixView* view = startWithCube(gui);
  QVERIFY(view);
  const Halves whole = objectHalves(view);
  // Both halves must show more than 100 pixels before any cut, so the later ratios compare against
  // a visible model.
  QVERIFY(whole.left > 100 && whole.right > 100);
  gui.frame()->onCommand(CutX);
  QVERIFY(checked(gui, CutX));
  Halves cut = objectHalves(view);
  // The top view shows +x to the right: the half below x = 5 is gone.
  QVERIFY2(cut.left < whole.left / 20, qPrintable(QString::number(cut.left)));
  // The kept side must keep over 4/5 of its pixels, while the cut side falls below 1/20.
  QVERIFY(cut.right > whole.right * 4 / 5);
  gui.frame()->onCommand(Reverse);
  QVERIFY(checked(gui, Reverse));
  cut = objectHalves(view);
  QVERIFY(cut.left > whole.left * 4 / 5);
  QVERIFY(cut.right < whole.right / 20);
  gui.frame()->onCommand(CutZ);  // another axis switches over directly
  QVERIFY(checked(gui, CutZ));
  QVERIFY(!checked(gui, CutX));
  QVERIFY(!checked(gui, Reverse));
  // A second command on the active axis switches the cut off, leaving cutMode 0 and raising no
  // message.
  gui.frame()->onCommand(CutZ);
  QVERIFY(!checked(gui, CutZ));
  QCOMPARE(view->cut().cutMode, 0);
  QVERIFY(gui.messages.empty());
}

void CutsTest::stepsMoveThePlaneUntilTheEnd() {
  GuiHarness gui;
  CFaltrixView* view = startWithCube(gui);
  QVERIFY(view);
  QTest::keyClick(view, Qt::Key_Right);  // no cut: nothing happens, no message
  QVERIFY(gui.messages.empty());
  gui.frame()->onCommand(CutX);
  const int before = objectHalves(view).right;
  // Ten Right keys move the plane from 5 to 6, so one key step is 0.1.
  for (int i = 0; i < 10; ++i) QTest::keyClick(view, Qt::Key_Right);
  QVERIFY(std::abs(view->cut().cutPoint[0] - 6.0) < 1e-9);
  // StepBack and the Left key each move back by 0.1, so 6.0 − 0.2 = 5.8; thirty StepForward
  // commands then give 5.8 + 3.0 = 8.8.
  gui.frame()->onCommand(StepBack);
  QTest::keyClick(view, Qt::Key_Left);
  QVERIFY(std::abs(view->cut().cutPoint[0] - 5.8) < 1e-9);
  for (int i = 0; i < 30; ++i) gui.frame()->onCommand(StepForward);
  QVERIFY(std::abs(view->cut().cutPoint[0] - 8.8) < 1e-9);
  // Moving the plane towards +x shrinks what is drawn on the right.
  QVERIFY(objectHalves(view).right < before);
  QVERIFY(gui.messages.empty());
  // Eleven more steps of 0.1 would reach 9.9; over these twelve the test expects the refusal
  // message and the plane left at 9.9.
  for (int i = 0; i < 12; ++i) gui.frame()->onCommand(StepForward);
  QVERIFY(!gui.messages.empty());
  QCOMPARE(gui.messages.back().text,
           std::string("Kein Schnitt mehr mit dieser Schrittweite möglich!  "));
  QCOMPARE(gui.messages.back().caption, std::string("Kein Schnitt"));
  QVERIFY(std::abs(view->cut().cutPoint[0] - 9.9) < 1e-9);
}

void CutsTest::sliderPlacesThePlaneAndReopens() {
  GuiHarness gui;
  CFaltrixView* view = startWithCube(gui);
  QVERIFY(view);
  gui.frame()->onCommand(Slider);  // no cut yet
  QCOMPARE(gui.messages.size(), size_t(1));
  QCOMPARE(gui.messages[0].text, std::string("Zuerst eine Schnittebene auswählen!  "));
  QCOMPARE(gui.messages[0].caption, std::string("Keine Schnittebene"));
  QVERIFY(!view->cutSlider());

  gui.frame()->onCommand(CutX);
  gui.frame()->onCommand(Slider);
  QVERIFY(view->cutSlider());
  QVERIFY(checked(gui, Slider));
  QSlider* slider = view->cutSlider()->findChild<QSlider*>("ctl1136");
  QVERIFY(slider);
  // The slider runs from 0 to 10000 over the cube's 0 to 10, so 5000 stands for X = 5 and 2500 for
  // X = 2.5, as the place label checks below confirm.
  QCOMPARE(slider->value(), 5000);
  slider->setValue(0);  // everything visible
  const Halves all = objectHalves(view);
  QVERIFY(all.left > 100 && all.right > 100);
  slider->setValue(10000);  // everything cut away
  const Halves none = objectHalves(view);
  // At 10000, fewer than 1/20 of the pixels counted at 0 remain.
  QVERIFY(none.left + none.right < (all.left + all.right) / 20);
  gui.frame()->onCommand(StepBack);  // a step from beyond the end puts the thumb near it
  QVERIFY(slider->value() > 9000);

  gui.frame()->onCommand(CutX);  // switching off closes the window, remembering it was open
  settle();
  QVERIFY(!view->cutSlider());
  QCOMPARE(view->settings().cutSliderOpen, 1);
  gui.frame()->onCommand(CutX);
  settle();
  QVERIFY(view->cutSlider());
  // Because cutSliderOpen stayed 1, switching the cut on again brings the window back, with its
  // thumb at 5000.
  QCOMPARE(view->cutSlider()->position(), 5000);
}

void CutsTest::togglingTheToolbarEndsTheCut() {
  GuiHarness gui;
  CFaltrixView* view = startWithCube(gui);
  QVERIFY(view);
  gui.frame()->onCommand(cmd::CutToolbar);
  gui.frame()->onCommand(CutZ);
  gui.frame()->onCommand(Reverse);
  gui.frame()->onCommand(Slider);
  QVERIFY(checked(gui, CutZ) && checked(gui, Reverse) && checked(gui, Slider));
  // Hiding and showing the toolbar again must end the cut, reverse and slider, while cutSliderOpen
  // still records that the slider was open.
  gui.frame()->onCommand(cmd::CutToolbar);
  gui.frame()->onCommand(cmd::CutToolbar);
  settle();
  QCOMPARE(view->cut().cutMode, 0);
  QVERIFY(!checked(gui, CutZ));
  QVERIFY(!checked(gui, Reverse));
  QVERIFY(!checked(gui, Slider));
  QCOMPARE(view->settings().cutSliderOpen, 1);
  const Halves whole = objectHalves(view);
  QVERIFY(whole.left > 100 && whole.right > 100);
}

void CutsTest::propertiesStoreOnOkAndSetTheStepWidth() {
  GuiHarness gui;
  CFaltrixView* view = startWithCube(gui);
  QVERIFY(view);
  gui.frame()->onCommand(CutX);
  QString labels;
  bool enabling = false, zeroRefused = false;
  // If no modal widget is active when the timer fires, the captured flags stay false and the
  // checks after the Properties command fail.
  QTimer::singleShot(100, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog) return;
    for (int id = 1133; id <= 1135; ++id)
      labels += dialog->findChild<QLabel*>(QString("ctl%1").arg(id))->text() + " ";
    auto* lines = dialog->findChild<QCheckBox*>("ctl1131");
    auto* automatic = dialog->findChild<QCheckBox*>("ctl1139");
    auto* color = dialog->findChild<QPushButton*>("ctl1140");
    auto* steps = dialog->findChild<QSlider*>("ctl1132");
    // At first lines and automatic are ticked, the colour button is disabled and the step slider
    // reads 100; unticking automatic must enable the colour, and unticking lines must disable
    // colour, automatic and steps.
    const bool initial = lines->isChecked() && automatic->isChecked() && !color->isEnabled() &&
                         steps->value() == 100;
    automatic->setChecked(false);
    const bool colorOn = color->isEnabled();
    lines->setChecked(false);
    enabling =
        initial && colorOn && !color->isEnabled() && !automatic->isEnabled() && !steps->isEnabled();
    lines->setChecked(true);
    dialog->findChild<QCheckBox*>("ctl1137")->setChecked(true);
    // A step count of 0 is refused with one message captioned "Anzahl Schritte", and the dialog
    // keeps both the 0 and the ticked 1137.
    steps->setValue(0);
    static_cast<QDialog*>(dialog)->accept();  // refused: the dialog stays with what was chosen
    zeroRefused = dialog->isVisible() && steps->value() == 0 &&
                  dialog->findChild<QCheckBox*>("ctl1137")->isChecked();
    steps->setValue(1);
    static_cast<QDialog*>(dialog)->accept();
  });
  gui.frame()->onCommand(Properties);
  QCOMPARE(labels, QString("0 1000 2000 "));
  QVERIFY(enabling);
  QVERIFY(zeroRefused);
  QCOMPARE(gui.messages.size(), size_t(1));
  QCOMPARE(gui.messages[0].caption, std::string("Anzahl Schritte"));
  gui.messages.clear();
  QCOMPARE(view->settings().cutStepCount, 1);
  QCOMPARE(view->settings().cutTransparency, 1);
  QCOMPARE(view->settings().cutLineColorAuto, 0);
  // One step across the cube's 0 to 10 gives a width of 10.0, just as the initial 100 steps match
  // the 0.1 steps seen in the other test.
  QCOMPARE(view->cut().cutStepWidth, 10.0);
  QVERIFY(objectHalves(view).left > 100);  // what was cut away shows faintly

  // Moving the steps slider to 500 and then cancelling must leave cutStepCount at 1 and raise no
  // message.
  QTimer::singleShot(100, [] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog) return;
    dialog->findChild<QSlider*>("ctl1132")->setValue(500);
    static_cast<QDialog*>(dialog)->reject();  // cancelled: nothing changes
  });
  gui.frame()->onCommand(Properties);
  QCOMPARE(view->settings().cutStepCount, 1);
  QVERIFY(gui.messages.empty());
}

// The plane's place in the status bar and beside the slider, typed in the properties dialog,
// and Escape closing the slider window.
void CutsTest::placeIsShownTypedAndTheSliderClosesWithEscape() {
  GuiHarness gui;
  CFaltrixView* view = startWithCube(gui);
  QVERIFY(view);
  const auto status = [&gui] {
    settle(100);
    return gui.frame()->statusBar()->findChild<QLabel*>("infoText")->text();
  };
  gui.frame()->onCommand(CutX);
  // The section at X = 5 through the 10-unit cube is a 10 × 10 square: area 100, perimeter 40, one
  // outline.
  QCOMPARE(status(), QString("Schnitt X = 5: Fläche 100  Umfang 40  Umrisse 1"));
  // One StepForward of 0.1 moves the plane to 5.1 with the same section.
  gui.frame()->onCommand(StepForward);
  QCOMPARE(status(), QString("Schnitt X = 5.1: Fläche 100  Umfang 40  Umrisse 1"));
  gui.frame()->onCommand(Slider);
  QVERIFY(view->cutSlider());
  auto* place = view->cutSlider()->findChild<QLabel*>("placeText");
  QVERIFY(place);
  QCOMPARE(place->text(), QString("Schnitt X = 5.1"));
  // 2500 out of 10000 puts the plane at 2.5, and both the place label and the status bar follow.
  view->cutSlider()->findChild<QSlider*>("ctl1136")->setValue(2500);
  QCOMPARE(place->text(), QString("Schnitt X = 2.5"));
  QCOMPARE(status(), QString("Schnitt X = 2.5: Fläche 100  Umfang 40  Umrisse 1"));

  // A place outside the model is refused and the dialog stays; one inside moves the plane.
  QString shown, range;
  bool outsideRefused = false;
  QTimer::singleShot(100, [&] {
    auto* dialog = static_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    auto* edit = dialog->findChild<QLineEdit*>("cutPlace");
    // The edit first shows the current place, 2.5; typing 12, outside 0 to 10, is refused with a
    // message while the dialog stays visible, and 7,25 is then accepted as 7.25.
    shown = edit->text();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, "12");
    dialog->accept();
    outsideRefused = dialog->isVisible();
    edit->selectAll();
    QTest::keyClicks(edit, "7,25");
    dialog->accept();
  });
  gui.frame()->onCommand(Properties);
  QCOMPARE(shown, QString("2.5"));
  QVERIFY(outsideRefused);
  QCOMPARE(gui.messages.size(), size_t(1));
  QCOMPARE(gui.messages[0].text,
           std::string("Die Lage der Schnittebene muss zwischen 0 und 10 liegen!  "));
  QCOMPARE(view->cut().cutPoint[0], 7.25);
  QCOMPARE(place->text(), QString("Schnitt X = 7.25"));
  QCOMPARE(status(), QString("Schnitt X = 7.25: Fläche 100  Umfang 40  Umrisse 1"));

  // Escape closes the slider window as its button does, and the button follows.
  QTest::keyClick(view->cutSlider(), Qt::Key_Escape);
  settle();
  // Unlike switching the cut off, closing with Escape unchecks the Slider action and sets
  // cutSliderOpen to 0.
  QVERIFY(!view->cutSlider());
  QVERIFY(!gui.frame()->action(Slider)->isChecked());
  QCOMPARE(view->settings().cutSliderOpen, 0);

  // Switching the cut off takes its text out of the status bar.
  gui.frame()->onCommand(CutX);
  // Once the cut is inactive, the status bar's info text must be empty.
  QVERIFY(!view->cut().active());
  QCOMPARE(status(), QString());
}

}  // namespace faltrix::test
