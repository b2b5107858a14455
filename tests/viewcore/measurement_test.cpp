// Snapping, distances, angles and their texts, on the cube 0 … 10 seen from the top.
#include "viewcore/measurement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "model/modelstore.h"
#include "support/store_fixture.h"

namespace faltrix {
namespace {

struct TopView {
  std::unique_ptr<CFaltrixDoc> doc = std::make_unique<CFaltrixDoc>();
  FrameSetup frame;
  TopView() {
    test::analyseFacets(*doc, test::cubeFacets(10.0f));
    doc->showAll();
    OglView camera(1);
    camera.setViewport(0, 800, 600, 0);
    camera.setModelBox({-5, -5, -5}, {15, 15, 15});
    frame = camera.setupFrame();
  }
  // The measure point at the pixel `offset` pixels in x and in y from where model point p
  // appears, towards the middle of the top face.
  MeasurePoint at(const Vec3& p, int offset) const {
    const std::array<double, 2> w = windowPosition(frame, p);
    const std::array<double, 2> middle = windowPosition(frame, {5, 5, 10});
    const auto towards = [&](int i) {
      return static_cast<int>(std::lround(w[i])) + (middle[i] > w[i] ? offset : -offset);
    };
    const int x = towards(0), y = towards(1);
    const PickResult pick = pickTriangle(*doc, pickRay(frame, x, y));
    EXPECT_GE(pick.triangle, 0);
    return snapToCorner(pick, frame, x, y, 6.0);
  }
};

TEST(Measurement, SnapsToACornerWithinTheRadiusOnly) {
  const TopView view;
  const struct {
    Vec3 near;
    int offset;
    bool snapped;
  } cases[] = {
      {{10, 10, 10}, 3, true},  // 3 pixels in x and y: about 4.2 pixels away
      {{0, 0, 10}, 4, true},
      {{0, 0, 10}, 8, false},
      {{5, 5, 10}, 0, false},  // the middle of the top face has no corner
  };
  for (const auto& c : cases) {
    const MeasurePoint p = view.at(c.near, c.offset);
    EXPECT_EQ(p.snapped, c.snapped) << c.near[0] << " " << c.offset;
    if (c.snapped) {
      EXPECT_EQ(p.point, c.near);
    }
    EXPECT_NEAR(p.point[2], 10.0, 1e-6);
  }
}

TEST(Measurement, DistanceAngleAndTexts) {
  const TopView view;
  MeasureSession session;
  EXPECT_EQ(session.text(), "Messen: Punkt anklicken (mit Umschalt: Dreieck für Winkel)");
  session.addPoint(view.at({0, 10, 10}, 2));
  EXPECT_EQ(session.text(), "Erster Punkt X 0  Y 10  Z 10: zweiten Punkt anklicken");
  session.addPoint(view.at({10, 0, 10}, 2));
  ASSERT_TRUE(session.complete());
  EXPECT_NEAR(session.distance(), std::sqrt(200.0), 1e-12);
  EXPECT_EQ(session.text(), "Abstand 14.142136  ΔX 10  ΔY -10  ΔZ 0");

  // A third pick starts anew; a triangle pick switches to an angle.
  session.addPoint({{1, 2, 3}, false});
  EXPECT_EQ(session.count(), 1);
  const PickResult top = pickTriangle(*view.doc, pickRay(view.frame, 400, 300));
  PickResult side = top;
  side.vertices = {Vec3{10, 0, 0}, Vec3{10, 10, 0}, Vec3{10, 10, 10}};  // faces +x
  session.addTriangle(top);
  EXPECT_EQ(session.kind(), MeasureSession::Kind::Angle);
  EXPECT_EQ(session.text(), "Winkel: zweites Dreieck mit Umschalt anklicken");
  session.addTriangle(side);
  EXPECT_NEAR(session.angle(), 90.0, 1e-9);
  EXPECT_EQ(session.text(), "Winkel 90°");
  session.clear();
  EXPECT_EQ(session.count(), 0);
}

}  // namespace
}  // namespace faltrix
