/*
 * GUI tests for the display settings. Each test starts with a cube, shows only the model, runs a
 * settings command whose modal dialog is answered through whenModal, and then checks both the
 * ViewSettings fields and pixels read back from the view's framebuffer. A cancelled dialog must
 * leave the settings and the picture unchanged; an accepted one must change both.
 */
#include <QColorDialog>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>

#include "app/commands.h"
#include "dialogs/dlggrafikstandard.h"
#include "dialogs/dlgmaterialauswahl.h"
#include "gui_harness.h"
#include "gui_tests.h"
#include "modal_answer.h"
#include "view/faltrixview.h"

namespace faltrix::test {
namespace {

QColor pixel(CFaltrixView* view, double fx, double fy) {
  settle(50);
  const QImage image = view->grabFramebuffer();
  return image.pixelColor(int(image.width() * fx), int(image.height() * fy));
}

// Runs command `id` and answers its colour dialog with `color`, or cancels it.
void answerColorDialog(GuiHarness& gui, int id, QColor color, bool accept) {
  // whenModal sets seen when the dialog appears, so QVERIFY(seen) fails if the command never
  // opened one.
  bool seen = false;
  whenModal<QColorDialog>(&seen, [color, accept](QColorDialog* dialog) {
    dialog->setCurrentColor(color);
    if (accept) dialog->accept();
  });
  gui.frame()->onCommand(id);
  QVERIFY(seen);
}

}  // namespace

void DisplaySettingsTest::backgroundAndObjectColourDialogs() {
  GuiHarness gui;
  CFaltrixView* view = startWithCube(gui);
  QVERIFY(view);
  showModelOnly(view);
  ViewSettings& s = view->settings();
  // Not accepted first: the background must keep its starting value 0.
  answerColorDialog(gui, 32781, QColor(0, 0, 200), false);
  QCOMPARE(s.backgroundColor, ColorRef{0});
  answerColorDialog(gui, 32781, QColor(0, 0, 200), true);
  QCOMPARE(s.backgroundColor, makeColor(0, 0, 200));
  // The pixel 2% in from the corner lies outside the cube and shows the background.
  QCOMPARE(pixel(view, 0.02, 0.02), QColor(0, 0, 200));

  // A plain object colour ends a material preset and its light.
  s.materialActive = 1;
  // A non-default ambient value, so the test can see that the accepted colour resets the light to
  // the LightRecord default.
  s.light.ambient = {1, 1, 1, 1};
  answerColorDialog(gui, 32782, QColor(200, 0, 0), true);
  QCOMPARE(s.objectColor, makeColor(200, 0, 0));
  QCOMPARE(s.materialActive, 0);
  QCOMPARE(s.light.ambient, LightRecord{}.ambient);
  const QColor centre = pixel(view, 0.5, 0.5);
  // The lit red face shows red above 60 and almost no green.
  QVERIFY2(centre.red() > 60 && centre.green() < 20, qPrintable(centre.name()));
}

void DisplaySettingsTest::materialDialogChoosesAPresetByGroup() {
  GuiHarness gui;
  CFaltrixView* view = startWithCube(gui);
  QVERIFY(view);
  showModelOnly(view);
  ViewSettings& s = view->settings();
  // Baseline colour before any material, used later to show that the preset changed the picture.
  const QColor grey = pixel(view, 0.5, 0.5);
  const auto choose = [&gui](const char* group, const char* preset, bool accept) {
    bool seen = false;
    whenModal<CDlgMaterialAuswahl>(&seen, [=](CDlgMaterialAuswahl* dialog) {
      auto* groups = dialog->findChild<QComboBox*>("ctl1126");
      auto* presets = dialog->findChild<QComboBox*>("ctl1129");
      QCOMPARE(groups->count(), 3);
      groups->setCurrentText(QString::fromUtf8(group));
      presets->setCurrentText(QString::fromUtf8(preset));
      if (accept) dialog->accept();
    });
    gui.frame()->onCommand(32824);
    QVERIFY(seen);
  };
  choose("Edelsteine", "Rubin", false);
  QCOMPARE(s.materialActive, 0);
  choose("Edelsteine", "Rubin", true);
  QCOMPARE(QString(s.material.name.data()), QString("Rubin"));
  // These are the group and preset positions the dialog stores for "Edelsteine"/"Rubin".
  QCOMPARE(s.materialGroup, 2);
  QCOMPARE(s.materialIndex, 3);
  QCOMPARE(s.light.ambient[0], 0.7f);
  const QColor ruby = pixel(view, 0.5, 0.5);
  QVERIFY2(ruby.red() > 2 * ruby.green() && ruby != grey, qPrintable(ruby.name()));
}

void DisplaySettingsTest::graphicsDefaultsStoreOnOkOnly() {
  GuiHarness gui;
  CFaltrixView* view = startWithCube(gui);
  QVERIFY(view);
  showModelOnly(view);
  ViewSettings& s = view->settings();
  // Non-default values, so both the cancelled reset and the accepted reset are visible.
  s.backgroundColor = 0x404040;
  s.lineWidth = 3;
  s.updateDerivedColors();
  const auto answer = [&gui](bool accept) {
    bool seen = false;
    whenModal<CDlgGrafikStandard>(&seen, [accept](CDlgGrafikStandard* dialog) {
      QVERIFY(dialog->findChild<QComboBox*>("ctl1016")->count() >= 8);
      dialog->findChild<QPushButton*>("ctl1075")->click();  // everything back to the defaults
      QCOMPARE(dialog->findChild<QComboBox*>("ctl1015")->currentIndex(), 0);
      dialog->findChild<QRadioButton*>("ctl1073")->setChecked(true);  // "Erhellt"
      if (accept) dialog->accept();
    });
    gui.frame()->onCommand(32787);
    QVERIFY(seen);
  };
  // The reset button was clicked, but without OK the settings and the drawn background stay at
  // 0x404040.
  answer(false);
  QCOMPARE(s.backgroundColor, ColorRef{0x404040});
  QCOMPARE(s.lineWidth, 3);
  QCOMPARE(pixel(view, 0.02, 0.02), QColor(0x40, 0x40, 0x40));
  answer(true);
  QCOMPARE(s.backgroundColor, ColorRef{0});
  QCOMPARE(s.lineWidth, 1);
  // 2 is the value produced by the radio button chosen in the dialog.
  QCOMPARE(s.backfaceShading, 2);
  QCOMPARE(s.backfaceOffset, 0.075f);
  QCOMPARE(pixel(view, 0.02, 0.02), QColor(0, 0, 0));
  // Entry counts for the given sizes: 64 gives 24 point sizes; 1 gives 8 point sizes; 10 gives 8
  // line widths.
  QCOMPARE(CDlgGrafikStandard::pointSizeEntries(64), 24);
  QCOMPARE(CDlgGrafikStandard::pointSizeEntries(1), 8);
  QCOMPARE(CDlgGrafikStandard::lineWidthEntries(10), 8);
}

void DisplaySettingsTest::wireframeOverlayDrawsTheEdges() {
  GuiHarness gui;
  CFaltrixView* view = startWithCube(gui);
  QVERIFY(view);
  showModelOnly(view);
  ViewSettings& s = view->settings();
  // Automatic boundary colours are switched off so the edges use the user's green.
  s.boundaryColorsAuto = 0;
  s.boundaryColor.setUser(0x00FF00);
  const auto green = [](const QColor& c) { return c.green() > 100 && c.red() < 60; };
  gui.frame()->onCommand(cmd::ViewIso);
  // Before the overlay is on, no pixel in the iso view passes the green test.
  QCOMPARE(countPixels(view, green), 0);
  gui.frame()->onCommand(cmd::WireframeOverlay);
  QVERIFY(checked(gui, cmd::WireframeOverlay));
  const int edges = countPixels(view, green);
  QVERIFY2(edges > 300, qPrintable(QString::number(edges)));
  // The faces between the edges keep the object colour.
  const QColor centre = pixel(view, 0.45, 0.55);
  // This point lies between edges: red and blue within 10 of each other means grey object colour,
  // not green.
  QVERIFY2(std::abs(centre.red() - centre.blue()) < 10, qPrintable(centre.name()));
}

}  // namespace faltrix::test
