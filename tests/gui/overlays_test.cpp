/*
 * Checks the overlays drawn over the model: the coordinate grid and its dialog, including the
 * label font and grid colour choices; the axis system and its toggle command; and the blinking
 * caption that F5 switches. Most tests load a cube moved away from the origin, change ViewSettings
 * or answer a dialog, and count matching pixels in the view before and after. The grid dialog is
 * run through answerGridDialog, which also lets a test open nested dialogs from inside it.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "app/commands.h"
#include "dialogs/dlgfontex.h"
#include "dialogs/dlgkoordinatenraster.h"
#include "gui_harness.h"
#include "gui_tests.h"
#include "modal_answer.h"
#include "support/stl_files.h"
#include "view/faltrixview.h"

namespace faltrix::test {
namespace {

// A cube of 10 at 20 … 30 on every axis, so that the axis system at the origin lies beside it.
CFaltrixView* startWithDistantCube(GuiHarness& gui) {
  // cubeFacets(10) spans 0 to 10, so adding 20 to every coordinate of every corner gives the 20 to
  // 30 range.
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

// Runs "Koordinatenraster", lets `change` work on the dialog and closes it with OK or cancel.
void answerGridDialog(GuiHarness& gui, const std::function<void(CDlgKoordinatenRaster*)>& change,
                      bool accept) {
  bool seen = false;
  // The handler must be registered before the command, because onCommand only returns once the
  // modal dialog has closed.
  whenModal<CDlgKoordinatenRaster>(&seen, [&](CDlgKoordinatenRaster* dialog) {
    change(dialog);
    if (accept) dialog->accept();
  });
  gui.frame()->onCommand(cmd::Grid);
  // If the dialog never opened, the change and answer were never applied, so the test fails here
  // and not on a misleading setting.
  QVERIFY(seen);
}

void tick(QDialog* dialog, int controlId, bool on) {
  // Check boxes are found by their "ctl" plus control number names; a missing box would be a null
  // pointer here.
  dialog->findChild<QCheckBox*>(QString("ctl%1").arg(controlId))->setChecked(on);
}

bool pureGreen(const QColor& c) {
  // The grid is checked in the user colour 0x00FF00, so only strongly green pixels count.
  return c.green() > 100 && c.red() < 60 && c.blue() < 60;
}

}  // namespace

void OverlaysTest::gridCommandShowsLinesInTheGridColour() {
  GuiHarness gui;
  CFaltrixView* view = startWithDistantCube(gui);
  QVERIFY(view);
  ViewSettings& s = view->settings();
  // The Y axis is drawn green, so turning the axis system off keeps its pixels from being counted
  // as grid lines.
  s.showAxisSystem = 0;
  // Automatic colour would ignore the user colour set on the next line.
  s.gridColorAuto = 0;
  s.gridColor.setUser(0x00FF00);
  QCOMPARE(countPixels(view, pureGreen), 0);
  // "Anzeigen" opens as the view is: OK alone leaves the grid hidden.
  answerGridDialog(
      gui, [](CDlgKoordinatenRaster*) {}, true);
  QCOMPARE(s.showGrid, 0);
  QCOMPARE(countPixels(view, pureGreen), 0);
  answerGridDialog(
      gui, [](CDlgKoordinatenRaster* d) { tick(d, 1041, true); }, false);
  QCOMPARE(s.showGrid, 0);
  answerGridDialog(
      gui, [](CDlgKoordinatenRaster* d) { tick(d, 1041, true); }, true);
  QCOMPARE(s.showGrid, 1);
  const int withLabels = countPixels(view, pureGreen);
  // Labels are drawn in the grid colour too, so this count includes them and serves as the upper
  // bound below.
  QVERIFY2(withLabels > 200, qPrintable(QString::number(withLabels)));
  answerGridDialog(
      gui, [](CDlgKoordinatenRaster* d) { tick(d, 1044, false); }, true);
  QCOMPARE(s.showGridLabels, 0);
  const int linesOnly = countPixels(view, pureGreen);
  QVERIFY(linesOnly > 200);
  QVERIFY(linesOnly < withLabels);
  answerGridDialog(
      gui, [](CDlgKoordinatenRaster* d) { tick(d, 1042, true); }, true);
  QCOMPARE(s.fineGrid, 1);
  QVERIFY(countPixels(view, pureGreen) > linesOnly);  // the dotted fine lines
  answerGridDialog(
      gui, [](CDlgKoordinatenRaster* d) { tick(d, 1041, false); }, true);
  QCOMPARE(countPixels(view, pureGreen), 0);
}

void OverlaysTest::gridDialogEnablesAndChoosesTheLabelFont() {
  GuiHarness gui;
  CFaltrixView* view = startWithDistantCube(gui);
  QVERIFY(view);
  ViewSettings& s = view->settings();
  // With showGrid set, the font button starts enabled, so it can be clicked right away.
  s.showGrid = 1;  // the dialog opens with the grid's controls enabled
  const auto chooseBoldItalic = [](CDlgKoordinatenRaster* d) {
    bool fontSeen = false;
    // The font dialog is nested in the grid dialog and is answered by its own whenModal before the
    // button click opens it.
    whenModal<CDlgFontEx>(&fontSeen, [](CDlgFontEx* font) {
      QCOMPARE(font->windowTitle(), QString("Schriftart Raster"));
      QVERIFY(!font->findChild<QWidget*>("effects")->isEnabled());
      auto* weight = font->findChild<QComboBox*>("weight");
      // The weight box stores numeric weights as item data; 700 is bold.
      weight->setCurrentIndex(weight->findData(700));
      font->findChild<QCheckBox*>("italic")->setChecked(true);
      font->accept();
    });
    d->findChild<QPushButton*>("ctl1045")->click();
    QVERIFY(fontSeen);
    // Box 1182 shows the chosen font as text, in the dialog's language.
    QCOMPARE(controlText(d, 1182), QString::fromUtf8("Arial, fett, schräg"));
    // The colour button stays disabled while "Automatisch" is set, whatever else is toggled.
    auto* colour = d->findChild<QPushButton*>("ctl1043");
    QVERIFY(!colour->isEnabled());
    tick(d, 1041, false);
    // Turning the grid off disables the font button as well.
    QVERIFY(!d->findChild<QPushButton*>("ctl1045")->isEnabled());
    tick(d, 1041, true);
    QVERIFY(!colour->isEnabled());
    tick(d, 1064, false);
    QVERIFY(colour->isEnabled());
  };
  answerGridDialog(gui, chooseBoldItalic, false);
  // Cancelling the grid dialog throws away the font chosen in the nested dialog, so the weight
  // stays at the normal 400.
  QCOMPARE(s.gridFont.weight, 400);
  QCOMPARE(s.gridColorAuto, 1);
  answerGridDialog(gui, chooseBoldItalic, true);
  QCOMPARE(s.gridFont.weight, 700);
  QCOMPARE(s.gridFont.italic, uint8_t{1});
  // Clearing box 1064 inside the accepted dialog turns off automatic colour.
  QCOMPARE(s.gridColorAuto, 0);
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
  // X is expected in blue and Y in green.
  QVERIFY(countPixels(view, bluish) > 10);    // X
  QVERIFY(countPixels(view, greenish) > 10);  // Y
  // The command toggles showAxisSystem, and the pixel counts drop to zero with it.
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
  // Blinking starts on its own when the view opens.
  QVERIFY(view->captionBlinking());
  QVERIFY(!view->captionVisible());  // first shown at the first tick
  QTest::keyClick(view, Qt::Key_F5);
  QVERIFY(!view->captionBlinking());
  QVERIFY(!view->captionVisible());
  // F5 stores the choice in the settings as captionBlinkOff.
  QCOMPARE(view->settings().captionBlinkOff, uint8_t{1});
  // The caption in its grey on black shows at once after the second F5.
  const auto grey = [](const QColor& c) {
    // Equal channels above 60 match the caption's grey, not the black background.
    return c.red() > 60 && c.red() == c.green() && c.green() == c.blue();
  };
  const int before = countPixels(view, grey);
  QTest::keyClick(view, Qt::Key_F5);
  QVERIFY(view->captionBlinking());
  // On restart the caption is shown at once, without waiting for the next tick.
  QVERIFY(view->captionVisible());
  QCOMPARE(view->settings().captionBlinkOff, uint8_t{0});
  QVERIFY(countPixels(view, grey) > before);
}

}  // namespace faltrix::test
