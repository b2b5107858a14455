#include "render/model_mesh.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <memory>

#include "render/headless_context.h"
#include "render/scene_frame.h"
#include "support/store_fixture.h"

namespace faltrix::test {
namespace {

// The model as the view drew it before vertex arrays: one display list of GL_TRIANGLES with one
// normal per triangle. Every storage of the mesh must give the same picture.
unsigned compileReferenceList(const CFaltrixDoc& doc) {
  const unsigned list = glGenLists(1);
  glNewList(list, GL_COMPILE);
  glBegin(GL_TRIANGLES);
  for (int32_t t = 0; t < doc.triangleCount; ++t) {
    if (!doc.triangleVisible[t]) continue;
    glNormal3fv(doc.triangleNormals[t].data());
    for (int32_t corner : doc.triangleVertices[t]) glVertex3fv(doc.points[corner].data());
  }
  glEnd();
  glEndList();
  return list;
}

class ModelMeshTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 200, kHeight = 150;

  void SetUp() override {
    ASSERT_TRUE(context_.create(kWidth, kHeight)) << context_.error();
    analyseFacets(*doc_, torusFacets(48, 24));
    doc_->showAll();
    settings_.updateDerivedColors();
  }
  // One frame as the view draws it, the model drawn by `drawModel`, in the given standard view,
  // changed by `adjust` after the model has been fitted.
  std::vector<uint8_t> frame(int viewType, const std::function<void()>& drawModel,
                             const std::function<void(OglView&)>& adjust = {}) {
    OglView camera(viewType);
    camera.setViewport(0, kWidth, kHeight, 0);
    const Vec3 min{doc_->boundsMin[0], doc_->boundsMin[1], doc_->boundsMin[2]};
    const Vec3 max{doc_->boundsMax[0], doc_->boundsMax[1], doc_->boundsMax[2]};
    const double axisLength = placeModel(camera, min, max, false);
    if (adjust) adjust(camera);
    beginSceneFrame(camera, settings_, axisLength);
    drawModel();
    return context_.readPixels();
  }

  HeadlessContext context_;
  std::unique_ptr<CFaltrixDoc> doc_ = std::make_unique<CFaltrixDoc>();
  ViewSettings settings_;
};

constexpr MeshStorage kStorages[] = {MeshStorage::Buffer, MeshStorage::Stream};

std::string storageName(MeshStorage storage) {
  return storage == MeshStorage::Stream ? "stream" : "buffer";
}

TEST_F(ModelMeshTest, EachStorageGivesThePictureOfTheDisplayList) {
  const unsigned list = compileReferenceList(*doc_);
  for (MeshStorage storage : kStorages) {
    ModelMesh mesh;
    mesh.upload(*doc_, {}, storage);
    EXPECT_EQ(mesh.triangleCount(), doc_->triangleCount);
    EXPECT_EQ(mesh.streamed(), storage == MeshStorage::Stream);
    for (int flat = 0; flat < 2; ++flat) {
      settings_.colorSmoothing = !flat;
      for (int view : {1, 5, 7}) {
        SCOPED_TRACE(storageName(storage) + " view " + std::to_string(view) +
                     (flat ? " flat" : " smooth"));
        const std::vector<uint8_t> fromMesh = frame(view, [&] { mesh.draw(); });
        const std::vector<uint8_t> fromList = frame(view, [&] { glCallList(list); });
        EXPECT_NE(fromMesh, frame(view, [] {}));
        EXPECT_EQ(fromMesh, fromList);
      }
    }
    mesh.release();
    EXPECT_TRUE(mesh.empty());
  }
  glDeleteLists(list, 1);
}

TEST_F(ModelMeshTest, StreamDrawsModelsOfManyBlocks) {
  // 60,000 triangles: several full blocks and a partial last one, with hidden ones between.
  doc_ = std::make_unique<CFaltrixDoc>();
  analyseFacets(*doc_, torusFacets(300, 100));
  doc_->showAll();
  for (int32_t t = 0; t < doc_->triangleCount; t += 7) doc_->triangleVisible[t] = 0;
  const unsigned list = compileReferenceList(*doc_);
  ModelMesh mesh;
  mesh.upload(*doc_, {}, MeshStorage::Stream);
  for (int view : {1, 7}) {
    SCOPED_TRACE("view " + std::to_string(view));
    EXPECT_EQ(frame(view, [&] { mesh.draw(); }), frame(view, [&] { glCallList(list); }));
  }
  glDeleteLists(list, 1);
}

// A streamed draw leaves out the triangles that cover no pixel centre: most of a dense model in a
// small window. The picture must not change, whether the model fills the window or reaches out of
// it and past the near plane.
TEST_F(ModelMeshTest, StreamOfADenseModelGivesThePictureOfTheDisplayList) {
  doc_ = std::make_unique<CFaltrixDoc>();
  analyseFacets(*doc_, torusFacets(400, 150));
  doc_->showAll();
  // Two processors: the points are projected on two threads and the triangles judged on a second
  // thread while the first draws.
  doc_->processorCount = 2;
  const unsigned list = compileReferenceList(*doc_);
  ModelMesh mesh;
  mesh.upload(*doc_, {}, MeshStorage::Stream);
  for (const bool perspective : {false, true}) {
    for (const double zoom : {1.0, 0.3, 0.05}) {
      const auto adjust = [&](OglView& camera) {
        camera.setPerspective(perspective);
        camera.zoomBy(zoom);
      };
      for (int view : {1, 5, 7}) {
        SCOPED_TRACE(std::string(perspective ? "perspective" : "orthographic") + " zoom " +
                     std::to_string(zoom) + " view " + std::to_string(view));
        const std::vector<uint8_t> fromMesh = frame(
            view, [&] { mesh.draw(); }, adjust);
        EXPECT_NE(fromMesh, frame(
                                view, [] {}, adjust));
        EXPECT_EQ(fromMesh, frame(
                                view, [&] { glCallList(list); }, adjust));
      }
    }
  }
  glDeleteLists(list, 1);
}

TEST_F(ModelMeshTest, HiddenTrianglesAreLeftOut) {
  for (int32_t t = 0; t < doc_->triangleCount; t += 2) doc_->triangleVisible[t] = 0;
  const unsigned list = compileReferenceList(*doc_);
  for (MeshStorage storage : kStorages) {
    SCOPED_TRACE(storageName(storage));
    ModelMesh mesh;
    mesh.upload(*doc_, {}, storage);
    EXPECT_EQ(mesh.triangleCount(), doc_->triangleCount / 2);
    EXPECT_EQ(frame(7, [&] { mesh.draw(); }), frame(7, [&] { glCallList(list); }));
  }
  glDeleteLists(list, 1);

  for (int32_t t = 0; t < doc_->triangleCount; ++t) doc_->triangleVisible[t] = 0;
  for (MeshStorage storage : kStorages) {
    ModelMesh mesh;
    mesh.upload(*doc_, {}, storage);
    EXPECT_TRUE(mesh.empty());
    EXPECT_FALSE(mesh.streamed());
    EXPECT_EQ(frame(7, [&] { mesh.draw(); }), frame(7, [] {}));
  }
}

TEST_F(ModelMeshTest, SampleKeepsItsShareAndTheLargeTriangles) {
  // A fine torus beside one large triangle that the share alone would leave out.
  std::vector<Facet> facets = torusFacets(48, 24);
  facets.insert(facets.begin() + 1, Facet{{0, 0, 1}, {{{-50, -50, 0}, {50, -50, 0}, {0, 50, 0}}}});
  doc_ = std::make_unique<CFaltrixDoc>();
  analyseFacets(*doc_, facets);
  doc_->showAll();
  const int32_t n = doc_->triangleCount;

  ModelMesh mesh;
  mesh.upload(*doc_, {.share = 0.25, .minArea = 0.0});
  EXPECT_EQ(mesh.triangleCount(), n);  // every triangle has an area of at least 0
  mesh.upload(*doc_, {.share = 0.25, .minArea = 1000.0}, MeshStorage::Buffer);
  EXPECT_NEAR(double(mesh.triangleCount()), n / 4.0, n / 40.0);
  EXPECT_TRUE(mesh.sampled());
  ModelMesh largeOnly;
  largeOnly.upload(*doc_, {.share = 0.0, .minArea = 1000.0});
  EXPECT_EQ(largeOnly.triangleCount(), 1);
  ModelMesh streamed;
  streamed.upload(*doc_, {.share = 0.25, .minArea = 1000.0}, MeshStorage::Stream);
  EXPECT_EQ(streamed.triangleCount(), mesh.triangleCount());
  const auto sample = [](const ModelMesh& m) {
    return [&m] {
      m.draw();
      m.drawCorners();
    };
  };
  EXPECT_EQ(frame(7, sample(streamed)), frame(7, sample(mesh)));
  mesh.upload(*doc_);
  EXPECT_FALSE(mesh.sampled());
}

}  // namespace
}  // namespace faltrix::test
