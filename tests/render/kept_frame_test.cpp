#include "render/kept_frame.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include "render/headless_context.h"
#include "render/model_mesh.h"
#include "render/scene_frame.h"
#include "support/store_fixture.h"

namespace faltrix::test {
namespace {

constexpr int kWidth = 160, kHeight = 120;

class KeptFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(context_.create(kWidth, kHeight)) << context_.error();
    analyseFacets(doc_, torusFacets(48, 24));
    doc_.showAll();
    settings_.updateDerivedColors();
  }
  // A shaded torus in the iso view: many different pixel values.
  void drawScene() {
    OglView camera(7);
    camera.setViewport(0, kWidth, kHeight, 0);
    const Vec3 min{doc_.boundsMin[0], doc_.boundsMin[1], doc_.boundsMin[2]};
    const Vec3 max{doc_.boundsMax[0], doc_.boundsMax[1], doc_.boundsMax[2]};
    const SceneFrame scene =
        beginSceneFrame(camera, settings_, placeModel(camera, min, max, false));
    ModelMesh mesh;
    mesh.upload(doc_);
    drawSolidModel(mesh, settings_, scene);
  }

  HeadlessContext context_;
  CFaltrixDoc doc_;
  ViewSettings settings_;
};

TEST_F(KeptFrameTest, RestoreGivesBackTheKeptPixelsWhateverTheStateLeftBehind) {
  drawScene();
  const std::vector<uint8_t> drawn = context_.readPixels();
  KeptFrame kept;
  kept.keep(0, 0, kWidth, kHeight);

  // What a painter on top may leave: blending, a depth test that would reject every pixel, a
  // small scissor box, another viewport, and matrices of its own.
  glClearColor(0.2f, 0.9f, 0.1f, 1.0f);
  glClearDepth(0.0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, 4, 4);
  glViewport(10, 10, 20, 20);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glScaled(3, 3, 3);
  GLdouble before[16], after[16];
  glGetDoublev(GL_MODELVIEW_MATRIX, before);

  EXPECT_FALSE(kept.restore(0, 0, kWidth / 2, kHeight));  // another size: nothing drawn
  ASSERT_TRUE(kept.restore(0, 0, kWidth, kHeight));
  EXPECT_EQ(context_.readPixels(), drawn);
  glGetDoublev(GL_MODELVIEW_MATRIX, after);
  EXPECT_TRUE(std::equal(before, before + 16, after));

  kept.forget();
  EXPECT_FALSE(kept.restore(0, 0, kWidth, kHeight));
}

}  // namespace
}  // namespace faltrix::test
