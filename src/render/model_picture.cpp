/*
 * Renders a model into an RGBA image through a headless context. The constructor runs prepare()
 * asynchronously, or deferred when no thread can be had. prepare() creates the context and
 * releases it. render() waits for that result and makes the context current on the calling thread.
 * It then fits a camera to the model's bounds, draws through the scene-frame steps and reads back
 * the pixels.
 */
#include "render/model_picture.h"

#include <GL/gl.h>

#include "render/scene_frame.h"

namespace faltrix {

namespace {

void drawModel(const CFaltrixDoc& doc, const PictureRequest& request,
               const MeshSampling& sampling) {
  const ViewSettings& settings = request.settings;
  OglView camera(request.viewType);
  camera.setPerspective(settings.perspective != 0);
  camera.setViewport(0, request.width, request.height, 0);
  const Vec3 min{doc.boundsMin[0], doc.boundsMin[1], doc.boundsMin[2]};
  const Vec3 max{doc.boundsMax[0], doc.boundsMax[1], doc.boundsMax[2]};
  // The returned axis length sets how far behind the eye the light stands.
  const double axisLength = placeModel(camera, min, max, false);

  ModelMesh mesh;
  mesh.upload(doc, sampling);
  const SceneFrame scene = beginSceneFrame(camera, settings, axisLength);
  drawSolidModel(mesh, settings, scene);
  // Polygon offset, which beginSceneFrame turned on for the filled model, is off while the edges
  // are drawn.
  glDisable(GL_POLYGON_OFFSET_FILL);
  drawModelEdges(mesh, settings);
  mesh.release();
}

}  // namespace

// Where no thread can be had, the context is made in render() instead.
ModelPicture::ModelPicture(const PictureRequest& request)
    : request_(request),
      prepared_(
          std::async(std::launch::async | std::launch::deferred, [this] { return prepare(); })) {}

std::string ModelPicture::prepare() {
  if (!context_.create(request_.width, request_.height)) return context_.error();
  // Releasing the context lets render() make it current on another thread, since a context is
  // current in at most one thread.
  context_.release();
  return {};
}

std::string ModelPicture::render(const CFaltrixDoc& doc, const MeshSampling& sampling,
                                 RgbaImage& picture) {
  // Blocks until prepare() has finished; with a deferred launch, this call runs prepare() here.
  const std::string failure = prepared_.get();
  if (!failure.empty()) return failure;
  if (!context_.makeCurrent()) return context_.error();
  drawModel(doc, request_, sampling);
  picture.width = request_.width;
  picture.height = request_.height;
  picture.pixels = context_.readPixels();
  return {};
}

}  // namespace faltrix
