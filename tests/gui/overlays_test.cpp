#include <QTest>
#include <functional>

#include "app/commands.h"
#include "gui_harness.h"
#include "gui_tests.h"
#include "support/stl_files.h"
#include "view/faltrixview.h"

namespace faltrix::test {
namespace {

// A cube of 10 at 20 … 30 on every axis, so that the axis system at the origin lies beside it.
CFaltrixView* startWithDistantCube(GuiHarness& gui) {
  std::vector<Facet> facets = cubeFacets(10.0f);
  for (Facet& f : facets)
    for (Point3f& corner : f.corners)
      for (float& c : corner) c += 20.0f;
  const QString path = gui.tempFile("distant.stl");
  writeBinaryStl(path.toStdString(), "distant", facets);
  if (!gui.start({path})) return nullptr;
  settle(200);
  return gui.frame()->view();
}

bool pureGreen(const QColor& c) {
  return c.green() > 100 && c.red() < 60 && c.blue() < 60;
}

}  // namespace

void OverlaysTest::gridCommandShowsLinesInTheGridColour() {
  GuiHarness gui;
  CFaltrixView* view = startWithDistantCube(gui);
  QVERIFY(view);
  ViewSettings& s = view->settings();
  s.showAxisSystem = 0;
  s.gridColorAuto = 0;
  s.gridColor.setUser(0x00FF00);
  QCOMPARE(countPixels(view, pureGreen), 0);
  gui.frame()->onCommand(cmd::Grid);
  QCOMPARE(s.showGrid, 1);
  const int withLabels = countPixels(view, pureGreen);
  QVERIFY2(withLabels > 200, qPrintable(QString::number(withLabels)));
  s.showGridLabels = 0;
  view->update();
  const int linesOnly = countPixels(view, pureGreen);
  QVERIFY(linesOnly > 200);
  QVERIFY(linesOnly < withLabels);
  gui.frame()->onCommand(cmd::Grid);
  QCOMPARE(countPixels(view, pureGreen), 0);
}

void OverlaysTest::axisSystemShowsItsColours() {
  GuiHarness gui;
  CFaltrixView* view = startWithDistantCube(gui);
  QVERIFY(view);
  ViewSettings& s = view->settings();
  s.axisStyle = 1;  // lines of edge width: whole pixels in the axis colours
  const auto bluish = [](const QColor& c) {
    return c.blue() > c.red() + 60 && c.blue() > c.green() + 60;
  };
  const auto greenish = [](const QColor& c) {
    return c.green() > c.red() + 60 && c.green() > c.blue() + 60;
  };
  QVERIFY(s.showAxisSystem);
  view->update();
  QVERIFY(countPixels(view, bluish) > 10);    // X
  QVERIFY(countPixels(view, greenish) > 10);  // Y
  gui.frame()->onCommand(cmd::AxisSystem);
  QVERIFY(!s.showAxisSystem);
  QCOMPARE(countPixels(view, bluish), 0);
  QCOMPARE(countPixels(view, greenish), 0);
  // The arrows of style 0 are drawn as well.
  gui.frame()->onCommand(cmd::AxisSystem);
  s.axisStyle = 0;
  s.brightColors = 1;
  view->update();
  QVERIFY(countPixels(view, bluish) > 0);
}

void OverlaysTest::f5StopsAndRestartsTheBlinkingCaption() {
  GuiHarness gui;
  CFaltrixView* view = startWithDistantCube(gui);
  QVERIFY(view);
  view->setFocus();
  QVERIFY(view->captionBlinking());
  QVERIFY(!view->captionVisible());  // first shown at the first tick
  QTest::keyClick(view, Qt::Key_F5);
  QVERIFY(!view->captionBlinking());
  QVERIFY(!view->captionVisible());
  QCOMPARE(view->settings().captionBlinkOff, uint8_t{1});
  // The caption in its grey on black shows at once after the second F5.
  const auto grey = [](const QColor& c) {
    return c.red() > 60 && c.red() == c.green() && c.green() == c.blue();
  };
  const int before = countPixels(view, grey);
  QTest::keyClick(view, Qt::Key_F5);
  QVERIFY(view->captionBlinking());
  QVERIFY(view->captionVisible());
  QCOMPARE(view->settings().captionBlinkOff, uint8_t{0});
  QVERIFY(countPixels(view, grey) > before);
}

}  // namespace faltrix::test
