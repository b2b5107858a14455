/*
 * Exercises the dialogs for free boundary segments and for normals through the main frame's
 * commands. It checks their controls, the settings they store on OK or keep on Cancel, and what
 * the view then draws. Each test starts a GuiHarness on a generated STL box and arms a whenModal
 * handler before the command that should open a dialog. It then verifies `seen` and reads the view
 * settings. Drawing is checked by giving the boundary or the normals a pure user colour and
 * counting pixels of nearly that colour in the framebuffer.
 */
#include <QCheckBox>
#include <QTest>
#include <algorithm>
#include <cmath>

#include "app/commands.h"
#include "dialogs/colorbutton.h"
#include "dialogs/dlgfreieraenderanzeigen.h"
#include "dialogs/dlgnormalenanzeigen.h"
#include "dialogs/dlgstatistik.h"
#include "dialogs/dlgtopologieneuberechnen.h"
#include "dialogs/numberedit.h"
#include "gui_harness.h"
#include "gui_tests.h"
#include "modal_answer.h"
#include "model/modelstore.h"
#include "support/stl_files.h"
#include "view/faltrixview.h"
#include "viewcore/picking.h"

namespace faltrix::test {
namespace {

// The cube 0 … 10, without its top when `open`.
QString writeBox(const GuiHarness& gui, bool open) {
  // Facets whose every corner lies exactly at z == 10.0f are dropped, which leaves the edges of
  // the top square without a neighbouring facet; the closed box keeps all facets and so has no
  // free rim.
  std::vector<Facet> facets = cubeFacets(10.0f);
  if (open)
    std::erase_if(facets, [](const Facet& f) {
      return std::all_of(f.corners.begin(), f.corners.end(),
                         [](const auto& c) { return c[2] == 10.0f; });
    });
  const QString path = gui.tempFile(open ? "open.stl" : "closed.stl");
  writeBinaryStl(path.toStdString(), "box", facets);
  return path;
}

// Controls are found by object name "ctl" plus the numeric id, so 1055 looks up "ctl1055";
// findChild returns null when no child has that name.
QCheckBox* check(QWidget* dialog, int controlId) {
  return dialog->findChild<QCheckBox*>(QString("ctl%1").arg(controlId));
}

// Pixels of the view that are nearly the pure colour with `channel` (0 red, 1 green, 2 blue).
int pixelsOf(CFaltrixView* view, int channel) {
  settle(100);
  const QImage image = view->grabFramebuffer();
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      const int v[3] = {c.red(), c.green(), c.blue()};
      // The modulo picks the other two channels, so channel 2 tests indices 0 and 1; for channel
      // 0, (200, 40, 60) counts, while (200, 100, 60) does not because green reaches 90.
      if (v[channel] > 150 && v[(channel + 1) % 3] < 90 && v[(channel + 2) % 3] < 90) ++count;
    }
  return count;
}

}  // namespace

void BoundaryDisplayTest::boundaryDialogStoresItsChoicesAndDrawsTheSegments() {
  GuiHarness gui;
  QVERIFY(gui.start({writeBox(gui, true)}));
  CFaltrixView* view = gui.frame()->view();
  showModelOnly(view);
  // The boundary gets a pure red user colour so pixelsOf(view, 0) can count it; the zero taken
  // next shows that no red is drawn before the dialog is used.
  view->settings().boundaryColor.setUser(makeColor(255, 0, 0));
  QCOMPARE(pixelsOf(view, 0), 0);
  bool seen = false;

  whenModal<CDlgFreieRaenderAnzeigen>(&seen, [](CDlgFreieRaenderAnzeigen* dialog) {
    QCOMPARE(dialog->windowTitle(), QString("Randsegmente anzeigen"));
    // Each entry pairs a control id with its expected label and initial state; 1055 and 1053 share
    // a label, as do 1141 and 1056, so only the id tells them apart.
    const std::tuple<int, const char*, bool> boxes[] = {{1055, "Bei Netzrändern", true},
                                                        {1141, "Bei isolierten Dreiecken", false},
                                                        {1053, "Bei Netzrändern", true},
                                                        {1056, "Bei isolierten Dreiecken", false},
                                                        {1142, "Alle Dreiecke transparent", false},
                                                        {1060, "Automatisch", true}};
    for (auto [id, text, checked] : boxes) {
      QCheckBox* box = check(dialog, id);
      QVERIFY(box);
      QCOMPARE(box->text(), QString(text));
      QCOMPARE(box->isChecked(), checked);
    }
    auto* meshColor = dialog->findChild<CColorButton*>("ctl1058");
    auto* isolatedColor = dialog->findChild<CColorButton*>("ctl1059");
    QVERIFY(meshColor && isolatedColor);
    QCOMPARE(meshColor->text(), QString("Randsegmente Netze"));
    QCOMPARE(isolatedColor->text(), QString("Isolierte Dreiecke"));
    // While 1060 is ticked the mesh colour button is disabled; unticking it must enable both
    // colour buttons, and after OK boundaryColorsAuto reads 0.
    QVERIFY(!meshColor->isEnabled());
    check(dialog, 1060)->setChecked(false);
    QVERIFY(meshColor->isEnabled() && isolatedColor->isEnabled());
    check(dialog, 1142)->setChecked(true);
    dialog->accept();
  });
  gui.frame()->onCommand(32795);
  QVERIFY(seen);
  QCOMPARE(view->settings().boundaryColorsAuto, 0);
  QVERIFY(pixelsOf(view, 0) > 0);

  // The statistics command offers the dialog next; it opens with the stored choices, and Cancel
  // keeps them.
  bool offered = false;
  // The boundary handler is armed inside the statistics handler, so it can only match a boundary
  // dialog shown after the statistics dialog; `offered` records that it appeared.
  whenModal<CDlgStatistik>(&seen, [&offered](CDlgStatistik* statistics) {
    whenModal<CDlgFreieRaenderAnzeigen>(&offered, [](CDlgFreieRaenderAnzeigen* dialog) {
      QVERIFY(check(dialog, 1142)->isChecked());
      QVERIFY(!check(dialog, 1060)->isChecked());
      // This untick is cancelled, so red must still be drawn afterwards, which shows that Cancel
      // discarded it.
      check(dialog, 1055)->setChecked(false);
      dialog->reject();
    });
    statistics->accept();
  });
  gui.frame()->onCommand(32793);
  QVERIFY(seen);
  QVERIFY(offered);
  QVERIFY(pixelsOf(view, 0) > 0);

  // Switching the segments off takes the transparency with it.
  whenModal<CDlgFreieRaenderAnzeigen>(&seen, [](CDlgFreieRaenderAnzeigen* dialog) {
    check(dialog, 1055)->setChecked(false);
    dialog->accept();
  });
  gui.frame()->onCommand(32795);
  QVERIFY(seen);
  // After unticking 1055 no red remains, and reopening the dialog shows 1142 unticked although it
  // was stored ticked before.
  QCOMPARE(pixelsOf(view, 0), 0);
  whenModal<CDlgFreieRaenderAnzeigen>(&seen, [](CDlgFreieRaenderAnzeigen* dialog) {
    QVERIFY(!check(dialog, 1142)->isChecked());
    dialog->reject();
  });
  gui.frame()->onCommand(32795);
  QVERIFY(seen);
}

// On the opaque model the outline of the hole stands out: wide lines that the walls they border
// do not cover. The rim is the top square of the box.
void BoundaryDisplayTest::boundarySegmentsStandOutOnTheOpaqueModel() {
  GuiHarness gui;
  QVERIFY(gui.start({writeBox(gui, true)}));
  CFaltrixView* view = gui.frame()->view();
  showModelOnly(view);
  view->settings().boundaryColor.setUser(makeColor(255, 0, 0));
  bool seen = false;
  whenModal<CDlgFreieRaenderAnzeigen>(&seen, [](CDlgFreieRaenderAnzeigen* dialog) {
    QVERIFY(!check(dialog, 1142)->isChecked());
    check(dialog, 1053)->setChecked(false);  // lines only
    // Unticked as in the first test, where that left boundaryColorsAuto at 0 and the red user
    // colour became visible.
    check(dialog, 1060)->setChecked(false);
    dialog->accept();
  });
  gui.frame()->onCommand(32795);
  QVERIFY(seen);
  // For each standard view the camera's frame setup projects the rim corners to window positions,
  // and the summed lengths of the projected edges give rimPixels.
  for (int standardView : {cmd::ViewIso, cmd::ViewTop}) {
    gui.frame()->onCommand(standardView);
    settle(100);
    OglView camera = view->camera();
    const FrameSetup frame = camera.setupFrame();
    const Vec3 rim[4] = {{0, 0, 10}, {10, 0, 10}, {10, 10, 10}, {0, 10, 10}};
    double rimPixels = 0.0;
    for (int i = 0; i < 4; ++i) {
      // (i + 1) % 4 joins corner 3 back to corner 0, closing the square.
      const auto a = windowPosition(frame, rim[i]), b = windowPosition(frame, rim[(i + 1) % 4]);
      rimPixels += std::hypot(a[0] - b[0], a[1] - b[1]);
    }
    const int red = pixelsOf(view, 0);
    // The red count must exceed 2.5 pixels per pixel of rim length: a rim projecting to 4 × 200 =
    // 800 pixels needs more than 2000 red pixels, which one-pixel lines or lines half covered by
    // the walls would not reach.
    QVERIFY2(
        red > 2.5 * rimPixels,
        qPrintable(
            QString("view %1: %2 red pixels along %3").arg(standardView).arg(red).arg(rimPixels)));
  }
}

void BoundaryDisplayTest::topologyRecomputeEndsTransparency() {
  GuiHarness gui;
  QVERIFY(gui.start({writeBox(gui, true)}));
  bool seen = false;
  whenModal<CDlgFreieRaenderAnzeigen>(&seen, [](CDlgFreieRaenderAnzeigen* dialog) {
    check(dialog, 1142)->setChecked(true);
    dialog->accept();
  });
  gui.frame()->onCommand(32795);
  QVERIFY(seen);
  // Transparency was ticked and stored before the topology recompute dialog is accepted; the
  // boundary dialog must then open with 1142 unticked again.
  whenModal<CDlgTopologieNeuBerechnen>(&seen,
                                       [](CDlgTopologieNeuBerechnen* dialog) { dialog->accept(); });
  gui.frame()->onCommand(32823);
  QVERIFY(seen);
  whenModal<CDlgFreieRaenderAnzeigen>(&seen, [](CDlgFreieRaenderAnzeigen* dialog) {
    QVERIFY(!check(dialog, 1142)->isChecked());
    dialog->reject();
  });
  gui.frame()->onCommand(32795);
  QVERIFY(seen);
}

void BoundaryDisplayTest::closedModelWarnsInsteadOfTheDialog() {
  GuiHarness gui;
  QVERIFY(gui.start({writeBox(gui, false)}));
  // The closed box has no free rim, so the command must raise exactly one exclamation message
  // instead of the dialog; the two trailing spaces belong to the expected text.
  gui.frame()->onCommand(32795);
  QCOMPARE(gui.messages.size(), std::size_t{1});
  QCOMPARE(gui.messages[0].text, std::string("Es sind keine freien Randsegmente vorhanden!  "));
  QCOMPARE(gui.messages[0].caption, std::string("Keine freien Randsegmente"));
  QCOMPARE(gui.messages[0].icon, MessageIcon::Exclamation);
}

void BoundaryDisplayTest::normalsDialogStoresLengthAndColour() {
  GuiHarness gui;
  QVERIFY(gui.start({writeBox(gui, false)}));
  CFaltrixView* view = gui.frame()->view();
  showModelOnly(view);
  // The normals get a pure green user colour so pixelsOf(view, 1) can count them; the zero taken
  // next shows none drawn yet.
  view->settings().normalsColor.setUser(makeColor(0, 255, 0));
  QCOMPARE(pixelsOf(view, 1), 0);
  bool seen = false;

  whenModal<CDlgNormalenAnzeigen>(&seen, [](CDlgNormalenAnzeigen* dialog) {
    QCOMPARE(dialog->windowTitle(), QString("Darstellung der Normalen"));
    QCOMPARE(check(dialog, 1020)->text(), QString("Normalen anzeigen"));
    QVERIFY(check(dialog, 1020)->isChecked());
    QVERIFY(check(dialog, 1021)->isChecked());
    QVERIFY(check(dialog, 1023)->isChecked());
    auto* edit = dialog->findChild<CNumberEdit*>("ctl1022");
    QVERIFY(edit);
    QCOMPARE(edit->text(), QString("5"));  // sqrt(300 / 12)
    // At the start 1020, 1021 and 1023 are ticked and the length edit and colour button are
    // disabled; unticking 1021 and 1023 must enable both.
    QVERIFY(!edit->isEnabled());
    auto* color = dialog->findChild<CColorButton*>("ctl1024");
    QVERIFY(color && !color->isEnabled());
    QCOMPARE(color->text(), QString("Farbe wählen"));
    check(dialog, 1021)->setChecked(false);
    check(dialog, 1023)->setChecked(false);
    QVERIFY(edit->isEnabled() && color->isEnabled());
    edit->selectAll();
    QTest::keyClicks(edit, "-");  // refused
    QCOMPARE(edit->text(), QString("5"));
    edit->selectAll();
    // The decimal comma is accepted while typing and stored as 2.5; the reopened dialog shows the
    // value with a point.
    QTest::keyClicks(edit, "2,5");
    QCOMPARE(edit->text(), QString("2,5"));
    dialog->accept();
  });
  gui.frame()->onCommand(32790);
  QVERIFY(seen);
  const ViewSettings& s = view->settings();
  // After OK the length is no longer automatic: normalLength and normalLengthUser both hold 2.5,
  // and normalsColorAuto is 0.
  QCOMPARE(s.normalLengthAuto, 0);
  QCOMPARE(s.normalLength, 2.5);
  QCOMPARE(s.normalLengthUser, 2.5);
  QCOMPARE(s.normalsColorAuto, 0);
  QVERIFY(pixelsOf(view, 1) > 0);

  // Cancel changes nothing; unticking the show box hides the normals again.
  whenModal<CDlgNormalenAnzeigen>(&seen, [](CDlgNormalenAnzeigen* dialog) {
    QCOMPARE(dialog->findChild<CNumberEdit*>("ctl1022")->text(), QString("2.5"));
    // Ticking 1021 and then cancelling must leave normalLengthAuto at 0.
    check(dialog, 1021)->setChecked(true);
    dialog->reject();
  });
  gui.frame()->onCommand(32790);
  QVERIFY(seen);
  QCOMPARE(view->settings().normalLengthAuto, 0);
  whenModal<CDlgNormalenAnzeigen>(&seen, [](CDlgNormalenAnzeigen* dialog) {
    // Unticking 1020 disables 1021, and after OK no green remains in the view.
    check(dialog, 1020)->setChecked(false);
    QVERIFY(!check(dialog, 1021)->isEnabled());
    dialog->accept();
  });
  gui.frame()->onCommand(32790);
  QVERIFY(seen);
  QCOMPARE(pixelsOf(view, 1), 0);
}

}  // namespace faltrix::test
