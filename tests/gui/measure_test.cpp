#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QStatusBar>
#include <QTest>
#include <cmath>

#include "app/commands.h"
#include "gui_harness.h"
#include "gui_tests.h"
#include "view/faltrixview.h"
#include "viewcore/picking.h"

namespace faltrix::test {
namespace {

constexpr int CutX = 32843;

// The widget pixel of model point p, moved `inwards` pixels towards the middle of the view.
QPoint pixelOf(CFaltrixView* view, const Vec3& p, int inwards) {
  OglView camera = view->camera();  // setupFrame is not const
  const FrameSetup frame = camera.setupFrame();
  const std::array<double, 2> at = windowPosition(frame, p);
  const double ratio = view->devicePixelRatioF();
  const double x = at[0] / ratio, y = at[1] / ratio;
  return QPoint(static_cast<int>(std::lround(x)) + (x < view->width() / 2 ? inwards : -inwards),
                static_cast<int>(std::lround(y)) + (y < view->height() / 2 ? inwards : -inwards));
}

QString infoText(GuiHarness& gui) {
  return gui.frame()->statusBar()->findChild<QLabel*>("infoText")->text();
}

}  // namespace

void MeasureTest::measuresBetweenTwoCornersAndShowsTheSection() {
  GuiHarness gui;
  CFaltrixView* view = startWithCube(gui);
  QVERIFY(view);
  gui.frame()->onCommand(cmd::Measure);
  QVERIFY(checked(gui, cmd::Measure));
  settle(100);
  // The top view of the cube 0 … 10: two corners of the top face, clicked 3 pixels inside.
  QTest::mouseClick(view, Qt::LeftButton, {}, pixelOf(view, {0, 0, 10}, 3));
  QCOMPARE(infoText(gui), QString("Erster Punkt X 0  Y 0  Z 10: zweiten Punkt anklicken"));
  QTest::mouseClick(view, Qt::LeftButton, {}, pixelOf(view, {10, 10, 10}, 3));
  const QString result = "Abstand 14.142136  ΔX 10  ΔY 10  ΔZ 0";
  QCOMPARE(infoText(gui), result);
  gui.frame()->onCommand(cmd::CopyMeasurement);
  QCOMPARE(QApplication::clipboard()->text(), result);

  // The middle of the top face lies on no corner; Shift picks triangles for the angle.
  QTest::keyClick(view, Qt::Key_Escape);
  QVERIFY(infoText(gui).startsWith("Messen: Punkt anklicken"));
  const QPoint middle(view->width() / 2, view->height() / 2);
  QTest::mouseClick(view, Qt::LeftButton, Qt::ShiftModifier, middle);
  QTest::mouseClick(view, Qt::LeftButton, Qt::ShiftModifier, middle + QPoint(5, 5));
  QCOMPARE(infoText(gui), QString("Winkel 0°"));

  // A cut across x at the middle: the section is the 10 × 10 square.
  gui.frame()->onCommand(CutX);
  settle(100);
  QVERIFY2(infoText(gui).endsWith("Schnitt X = 5: Fläche 100  Umfang 40  Umrisse 1"),
           qPrintable(infoText(gui)));
  QTest::keyClick(view, Qt::Key_Escape);  // clears the angle
  QTest::keyClick(view, Qt::Key_Escape);  // leaves the mode
  QVERIFY(!checked(gui, cmd::Measure));
  QCOMPARE(infoText(gui), QString("Schnitt X = 5: Fläche 100  Umfang 40  Umrisse 1"));
}

}  // namespace faltrix::test
