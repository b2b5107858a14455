#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <cmath>

#include "app/commands.h"
#include "dialogs/dlglokaletrafos.h"
#include "gui_harness.h"
#include "gui_tests.h"
#include "model/modelstore.h"
#include "support/stl_files.h"
#include "view/faltrixview.h"

namespace faltrix::test {
namespace {

// The cube alone: pixel counts here are of the model.
QString infoText(GuiHarness& gui) {
  return gui.frame()->statusBar()->findChild<QLabel*>("infoText")->text();
}

CFaltrixView* startWithModelOnly(GuiHarness& gui) {
  CFaltrixView* view = startWithCube(gui);
  if (view) showModelOnly(view);
  return view;
}

void sendMouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button, QPoint at,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
  QMouseEvent event(type, at, widget->mapToGlobal(at),
                    type == QEvent::MouseMove ? Qt::NoButton : button, held, modifiers);
  QApplication::sendEvent(widget, &event);
}

void sendWheel(QWidget* widget, int delta) {
  const QPoint at = widget->rect().center();
  QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(widget, &event);
}

// Pixels of the view that are not the black background.
int objectPixels(CFaltrixView* view) {
  settle(100);
  const QImage image = view->grabFramebuffer();
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) != 0) ++count;
  return count;
}

// Pixels in the highlight colour (the markers) to the right of column `fromX`.
int highlightPixels(CFaltrixView* view, int fromX) {
  const QImage image = view->grabFramebuffer();
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = fromX; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.red() > 200 && c.green() < 120 && c.blue() < 120) ++count;
    }
  return count;
}

int visibleTriangles(const CFaltrixDoc& doc) {
  int count = 0;
  for (int32_t t = 0; t < doc.triangleCount; ++t) count += doc.triangleVisible[t];
  return count;
}

}  // namespace

void NavigationTest::pageKeysAndWheelZoom() {
  GuiHarness gui;
  CFaltrixView* view = startWithModelOnly(gui);
  QVERIFY(view);
  const int before = objectPixels(view);
  QTest::keyClick(view, Qt::Key_PageUp);
  QCOMPARE(view->camera().zoom(), 0.9);
  sendWheel(view, 240);  // two notches forward: closer
  QVERIFY(std::abs(view->camera().zoom() - 0.9 * 0.81) < 1e-12);
  QVERIFY(objectPixels(view) > before);
  sendWheel(view, -360);
  QTest::keyClick(view, Qt::Key_PageDown);
  QVERIFY(std::abs(view->camera().zoom() - 1 / 0.9) < 1e-12);
  QVERIFY(objectPixels(view) < before);
  QTest::keyClick(view, Qt::Key_Insert);  // fits the model again
  QCOMPARE(view->camera().zoom(), 1.0);
}

void NavigationTest::speedDialogSetsTheZoomStep() {
  GuiHarness gui;
  CFaltrixView* view = startWithModelOnly(gui);
  QVERIFY(view);
  bool seen = false;
  QTimer::singleShot(100, [&seen] {
    auto* dialog = qobject_cast<CDlgLokaleTrafos*>(QApplication::activeModalWidget());
    if (!dialog) return;
    seen = dialog->windowTitle() == "Dynamische Ansichten" &&
           dialog->findChild<QRadioButton*>("ctl1066")->isChecked() &&
           dialog->findChild<QRadioButton*>("ctl1069")->isChecked();
    dialog->findChild<QRadioButton*>("ctl1070")->setChecked(true);  // zoom "Schnell"
    dialog->findChild<QRadioButton*>("ctl1065")->setChecked(true);  // rotation "Langsam"
    dialog->accept();
  });
  gui.frame()->onCommand(cmd::DynamicViews);
  QVERIFY(seen);
  QCOMPARE(view->settings().zoomSpeed, 2);
  QCOMPARE(view->settings().rotationSpeed, 0);
  sendWheel(view, 120);
  QVERIFY(std::abs(view->camera().zoom() - 0.85) < 1e-12);

  QTimer::singleShot(100, [] {
    auto* dialog = QApplication::activeModalWidget();
    if (!dialog) return;
    dialog->findChild<QRadioButton*>("ctl1068")->setChecked(true);
    dialog->close();  // cancelled: the settings stay
  });
  gui.frame()->onCommand(cmd::DynamicViews);
  QCOMPARE(view->settings().zoomSpeed, 2);
}

void NavigationTest::axisKeyWithRightDragTurnsAboutThatAxis() {
  GuiHarness gui;
  CFaltrixView* view = startWithModelOnly(gui);
  QVERIFY(view);
  gui.frame()->onCommand(cmd::ViewIso);
  settle();
  const Vec3 before = view->camera().viewDir();
  const QPoint centre = view->rect().center();
  QTest::keyPress(view, Qt::Key_Z);
  sendMouse(view, QEvent::MouseButtonPress, Qt::RightButton, centre);
  QCOMPARE(view->camera().rotationMode(), 2);
  sendMouse(view, QEvent::MouseMove, Qt::RightButton, centre + QPoint(120, 0));
  settle();
  sendMouse(view, QEvent::MouseButtonRelease, Qt::RightButton, centre + QPoint(120, 0));
  QTest::keyRelease(view, Qt::Key_Z);
  settle();
  const Vec3 after = view->camera().viewDir();
  QVERIFY2(angleDegrees(before, after) > 5.0,
           qPrintable(QString::number(angleDegrees(before, after))));
  QVERIFY(std::abs(after[2] - before[2]) < 1e-9);  // turned about z only
  QCOMPARE(view->camera().viewType(), 8);
}

void NavigationTest::f9ChoosesTheRotationPointAndShiftCentres() {
  GuiHarness gui;
  CFaltrixView* view = startWithModelOnly(gui);
  QVERIFY(view);
  const QPoint centre = view->rect().center();
  const auto click = [view](QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    sendMouse(view, QEvent::MouseButtonPress, Qt::LeftButton, at, modifiers);
    sendMouse(view, QEvent::MouseButtonRelease, Qt::LeftButton, at, modifiers);
    settle();
  };
  QTest::keyPress(view, Qt::Key_F9);
  click(QPoint(2, 2));  // the background: no rotation point
  QCOMPARE(view->camera().rotationMode(), 0);
  click(centre);
  QCOMPARE(view->camera().rotationMode(), 1);
  // The marker: a point and its label "O" beside it, gone after a third of a second.
  QVERIFY(highlightPixels(view, 0) > highlightPixels(view, centre.x() + 4));
  QVERIFY(highlightPixels(view, centre.x() + 4) > 0);
  QTRY_COMPARE_WITH_TIMEOUT(highlightPixels(view, 0), 0, 10000);
  QTest::keyRelease(view, Qt::Key_F9);
  QTest::keyClick(view, Qt::Key_F9);  // F9 alone: the geometry centre again
  QCOMPARE(view->camera().rotationMode(), 0);

  // Shift with the left button moves the point under the mouse onto the line of sight.
  const Vec3 target = view->camera().target();
  click(centre + QPoint(40, 0), Qt::ShiftModifier);
  const Vec3 moved = view->camera().target();
  QVERIFY2(moved[0] > target[0] + 0.5 && std::abs(moved[1] - target[1]) < 0.5,
           qPrintable(QString("%1 %2").arg(moved[0]).arg(moved[1])));
  QCOMPARE(moved[2], target[2]);
}

void NavigationTest::upArrowWithRightButtonAlignsTheViewWithAnEdge() {
  GuiHarness gui;
  CFaltrixView* view = startWithModelOnly(gui);
  QVERIFY(view);
  // From the top view, every edge of the cube's top face (the diagonal under the centre too) lies
  // across the line of sight; afterwards the view looks along it.
  const QPoint centre = view->rect().center();
  QTest::keyPress(view, Qt::Key_Up);
  sendMouse(view, QEvent::MouseButtonPress, Qt::RightButton, centre);
  sendMouse(view, QEvent::MouseButtonRelease, Qt::RightButton, centre);
  QTest::keyRelease(view, Qt::Key_Up);
  // Timers run late on a loaded machine: wait for the end rather than for a fixed time.
  const auto aligned = [view] {
    const Vec3 d = view->camera().viewDir();
    return view->camera().viewType() == 8 && std::abs(d[2]) < 1e-6 && std::abs(d[0]) > 0.1 &&
           std::abs(d[1]) > 0.1;
  };
  QTRY_VERIFY_WITH_TIMEOUT(aligned(), 20000);
}

void NavigationTest::anyKeyStopsARunningAlignment() {
  GuiHarness gui;
  CFaltrixView* view = startWithModelOnly(gui);
  QVERIFY(view);
  const QPoint centre = view->rect().center();
  QTest::keyPress(view, Qt::Key_Up);
  sendMouse(view, QEvent::MouseButtonPress, Qt::RightButton, centre);
  sendMouse(view, QEvent::MouseButtonRelease, Qt::RightButton, centre);
  QTest::keyRelease(view, Qt::Key_Up);
  QTRY_VERIFY_WITH_TIMEOUT(angleDegrees(view->camera().viewDir(), {0, 0, -1}) > 1.0, 10000);
  QTest::keyClick(view, Qt::Key_A);
  const Vec3 stopped = view->camera().viewDir();
  settle(800);
  QCOMPARE(view->camera().viewDir(), stopped);
  QVERIFY(stopped[2] < -0.01);  // partly turned: still looking down a little
  QVERIFY(angleDegrees(stopped, {0, 0, -1}) > 1.0);
}

void NavigationTest::hideModePickHidesTheMeshAndShowAllBringsItBack() {
  GuiHarness gui;
  CFaltrixView* view = startWithModelOnly(gui);
  QVERIFY(view);
  CFaltrixDoc& doc = gui.app().document();
  QVERIFY(objectPixels(view) > 0);
  QVERIFY(!checked(gui, 32834));
  gui.frame()->onCommand(32834);  // "Einzeln ausblenden"
  QVERIFY(checked(gui, 32834));
  // The status bar says what a click does, and that the cube goes as a whole.
  QCOMPARE(infoText(gui), QString("Einzeln ausblenden: das Modell ist ein einziges Netz, "
                                  "Strg+Klick blendet es ganz aus"));
  const QPoint centre = view->rect().center();
  // A Ctrl click on the background picks nothing.
  sendMouse(view, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(2, 2), Qt::ControlModifier);
  sendMouse(view, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(2, 2), Qt::ControlModifier);
  QCOMPARE(visibleTriangles(doc), 12);
  sendMouse(view, QEvent::MouseButtonPress, Qt::LeftButton, centre, Qt::ControlModifier);
  sendMouse(view, QEvent::MouseButtonRelease, Qt::LeftButton, centre, Qt::ControlModifier);
  QCOMPARE(visibleTriangles(doc), 0);
  QCOMPARE(objectPixels(view), 0);
  QVERIFY(checked(gui, 32834));  // the mode stays for further clicks
  QCOMPARE(infoText(gui), QString("Einzeln ausblenden: alles ausgeblendet, „Zeige alles“ zeigt "
                                  "das Modell wieder"));

  gui.frame()->onCommand(32832);  // "Sichtbarkeit umkehren"
  QCOMPARE(visibleTriangles(doc), 12);
  gui.frame()->onCommand(32832);
  QCOMPARE(visibleTriangles(doc), 0);

  gui.frame()->onCommand(32831);  // "Zeige alles"
  QCOMPARE(visibleTriangles(doc), 12);
  QVERIFY(objectPixels(view) > 0);
  QVERIFY(!checked(gui, 32834));
  QCOMPARE(infoText(gui), QString());
}

void NavigationTest::hideModeHidesAnIsolatedTriangleAlone() {
  GuiHarness gui;
  // A large isolated triangle floating over the cube covers the middle of the top view, (5, 5).
  std::vector<Facet> facets = cubeFacets(10.0f);
  facets.push_back({{0, 0, 1}, {{{-20, -20, 20}, {30, -20, 20}, {5, 30, 20}}}});
  const QString path = gui.tempFile("cube_and_triangle.stl");
  writeBinaryStl(path.toStdString(), "cube and triangle", facets);
  QVERIFY(gui.start({path}));
  settle(200);
  CFaltrixView* view = gui.frame()->view();
  CFaltrixDoc& doc = gui.app().document();
  QCOMPARE(visibleTriangles(doc), 13);
  gui.frame()->onCommand(32834);
  QCOMPARE(infoText(gui), QString("Einzeln ausblenden: Strg+Klick blendet das Netz bzw. isolierte "
                                  "Dreieck unter der Maus aus"));
  const QPoint centre = view->rect().center();
  const auto ctrlClick = [&] {
    sendMouse(view, QEvent::MouseButtonPress, Qt::LeftButton, centre, Qt::ControlModifier);
    sendMouse(view, QEvent::MouseButtonRelease, Qt::LeftButton, centre, Qt::ControlModifier);
    settle();
  };
  ctrlClick();
  QCOMPARE(visibleTriangles(doc), 12);  // the triangle only; the cube below stays
  ctrlClick();
  QCOMPARE(visibleTriangles(doc), 0);
}

void NavigationTest::showOnlyModeEndsAfterOnePick() {
  GuiHarness gui;
  CFaltrixView* view = startWithModelOnly(gui);
  QVERIFY(view);
  gui.frame()->onCommand(32834);
  gui.frame()->onCommand(32835);  // "Zeige nur" switches the hide mode off
  QVERIFY(checked(gui, 32835));
  QVERIFY(!checked(gui, 32834));
  QCOMPARE(
      infoText(gui),
      QString("Zeige nur: Strg+Klick zeigt nur das Netz bzw. isolierte Dreieck unter der Maus"));
  gui.app().document().hideTriangle(0);
  const QPoint centre = view->rect().center();
  sendMouse(view, QEvent::MouseButtonPress, Qt::LeftButton, centre, Qt::ControlModifier);
  sendMouse(view, QEvent::MouseButtonRelease, Qt::LeftButton, centre, Qt::ControlModifier);
  QCOMPARE(visibleTriangles(gui.app().document()), 12);  // the whole mesh, nothing else
  // The pick ended the mode: the button is released at once, and the prompt is gone.
  QVERIFY(!gui.frame()->action(32835)->isChecked());
  QVERIFY(!checked(gui, 32835));
  QCOMPARE(infoText(gui), QString());
}

}  // namespace faltrix::test
