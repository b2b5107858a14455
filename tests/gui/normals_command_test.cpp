/*
 * Checks the two normals commands through the real window. A cube is written with correct normals
 * except on three facets, which are tilted by 180, 90 and 20 degrees, and the file is opened at
 * start. The recompute command's modal dialog is answered by whenModal, which must be set up
 * before onCommand blocks in the dialog. The reverse command's confirmation is answered through
 * the harness's `answers` queue. Each step is judged by the document's counters, its triangle
 * arrays and the recorded messages.
 */
#include <QCheckBox>
#include <QTest>
#include <cmath>

#include "analysis/normals.h"
#include "dialogs/dlgnormalenberechnen.h"
#include "gui_harness.h"
#include "gui_tests.h"
#include "modal_answer.h"
#include "model/modelstore.h"
#include "support/stl_files.h"
#include "view/faltrixview.h"

namespace faltrix::test {
namespace {

// The normal is the cross product (b−a)×(c−a), divided by its length. For corners (0,0,0), (1,0,0)
// and (0,1,0): u=(1,0,0), v=(0,1,0), so n=(0,0,1).
Point3f geometricNormal(const Facet& f) {
  const auto& [a, b, c] = f.corners;
  const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  const double v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
  double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
  const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  return {float(n[0] / length), float(n[1] / length), float(n[2] / length)};
}

// `n` turned by `degrees` towards a unit vector perpendicular to it.
Point3f tilted(const Point3f& n, double degrees) {
  // Cube normals lie on an axis: the next axis is perpendicular.
  const Point3f p{n[2], n[0], n[1]};
  // For n=(0,0,1) the perpendicular is p=(1,0,0). Tilting by 90° gives about (1,0,0), and tilting
  // by 180° gives about (0,0,−1).
  const double r = degrees * M_PI / 180.0;
  return {float(n[0] * std::cos(r) + p[0] * std::sin(r)),
          float(n[1] * std::cos(r) + p[1] * std::sin(r)),
          float(n[2] * std::cos(r) + p[2] * std::sin(r))};
}

// A cube whose stored normals are off by 180, 90 and 20 degrees on three facets.
QString writeSkewedCube(const GuiHarness& gui) {
  std::vector<Facet> facets = cubeFacets(10.0f);
  // All normals are made geometric first, so only the three tilted facets disagree with their
  // corners.
  for (Facet& f : facets) f.normal = geometricNormal(f);
  facets[0].normal = tilted(facets[0].normal, 180.0);
  facets[1].normal = tilted(facets[1].normal, 90.0);
  facets[2].normal = tilted(facets[2].normal, 20.0);
  const QString path = gui.tempFile("skewed.stl");
  writeBinaryStl(path.toStdString(), "skewed", facets);
  return path;
}

}  // namespace

void NormalsCommandTest::recomputeShowsClassCountsAndTakesOverOnlyWhenChecked() {
  GuiHarness gui;
  QVERIFY(gui.start({writeSkewedCube(gui)}));
  CFaltrixDoc& doc = gui.app().document();
  bool seen = false;

  // Cleared check box: the dialog shows the classes, OK changes nothing.
  whenModal<CDlgNormalenBerechnen>(&seen, [](CDlgNormalenBerechnen* dialog) {
    QCOMPARE(dialog->windowTitle(), QString("Neuberechnung Normalen"));
    const std::pair<int, const char*> expected[] = {
        {1108, "0.1"},  {1094, "0.1"}, {1095, "0.5"}, {1104, "30.0"}, {1107, "90.0"},
        {1109, "90.0"}, {1110, "9"},   {1111, "0"},   {1112, "0"},    {1113, "0"},
        {1114, "0"},    {1115, "1"},   {1116, "0"},   {1117, "1"},    {1118, "1"}};
    for (auto [control, text] : expected) QCOMPARE(controlText(dialog, control), QString(text));
    auto* takeOver = dialog->findChild<QCheckBox*>("ctl1040");
    QVERIFY(takeOver && takeOver->isChecked());
    QCOMPARE(takeOver->text(), QString("Normalen übernehmen"));
    // The box is cleared before OK, so accepting must leave the stored normals as they are.
    takeOver->setChecked(false);
    dialog->accept();
  });
  gui.frame()->onCommand(32791);
  QVERIFY(seen);
  QCOMPARE(doc.normalsRecomputed, 0);
  // The stored normals are unchanged, so a direct recomputation still reports 9 from below(), the
  // same figure the dialog showed.
  QCOMPARE(recomputeNormals(doc, false).below(), 9);

  // Cancel changes nothing either.
  whenModal<CDlgNormalenBerechnen>(&seen, [](CDlgNormalenBerechnen* dialog) { dialog->reject(); });
  gui.frame()->onCommand(32791);
  QVERIFY(seen);
  QCOMPARE(doc.normalsRecomputed, 0);

  // OK with the check box set replaces every normal.
  whenModal<CDlgNormalenBerechnen>(&seen, [](CDlgNormalenBerechnen* dialog) { dialog->accept(); });
  // The dialog is accepted as it opens, without touching the check box.
  gui.frame()->onCommand(32791);
  QVERIFY(seen);
  QCOMPARE(doc.normalsRecomputed, 1);
  // Now all 12 triangles of the cube count in below().
  QCOMPARE(recomputeNormals(doc, false).below(), 12);
}

void NormalsCommandTest::reverseAsksAndFlipsVisibleTriangles() {
  GuiHarness gui;
  QVERIFY(gui.start({writeSkewedCube(gui)}));
  CFaltrixDoc& doc = gui.app().document();
  // Triangle 0 is hidden, so the reverse must leave it alone and change only visible triangles.
  doc.triangleVisible[0] = 0;
  const auto hidden = doc.triangleVertices[0];
  const auto shown = doc.triangleVertices[1];
  const auto shownNormal = doc.triangleNormals[1];

  // The single queued Cancel answers the confirmation, so the command must change nothing.
  gui.answers = {MessageAnswer::Cancel};
  gui.frame()->onCommand(32792);
  QCOMPARE(gui.messages.size(), std::size_t{1});
  const Message& asked = gui.messages.back();
  QCOMPARE(asked.caption, std::string("Umkehren der Normalenrichtung"));
  QCOMPARE(asked.text, std::string(kReverseNormalsText));
  QCOMPARE(asked.buttons, MessageButtons::OkCancel);
  QCOMPARE(asked.icon, MessageIcon::Exclamation);
  QCOMPARE(doc.triangleVertices[1], shown);
  QCOMPARE(doc.normalsReversed, 0);

  gui.answers = {MessageAnswer::Ok};
  gui.frame()->onCommand(32792);
  QCOMPARE(gui.messages.size(), std::size_t{2});
  QCOMPARE(doc.normalsReversed, 1);
  QCOMPARE(doc.triangleVertices[0], hidden);
  // Reversing a triangle swaps its second and third vertex indices, {a,b,c} becoming {a,c,b}, and
  // negates its normal.
  const std::array<int32_t, 3> swapped{shown[0], shown[2], shown[1]};
  QCOMPARE(doc.triangleVertices[1], swapped);
  for (int i = 0; i < 3; ++i) QCOMPARE(doc.triangleNormals[1][i], -shownNormal[i]);
  // This lets the view redraw, so the rebuilt display data is actually drawn within the test.
  settle(100);  // the view redraws from rebuilt display data
}

void NormalsCommandTest::reverseOnEmptyModelAsksNothing() {
  GuiHarness gui;
  // With no file given at start, the model is empty and the reverse command must show no message.
  QVERIFY(gui.start());
  gui.frame()->onCommand(32792);
  QVERIFY(gui.messages.empty());
}

}  // namespace faltrix::test
