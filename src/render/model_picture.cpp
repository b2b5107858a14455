#include "render/model_picture.h"

#include <GL/gl.h>

#include "render/headless_context.h"
#include "render/model_mesh.h"
#include "render/scene_frame.h"

namespace faltrix {

std::string renderModelPicture(const CFaltrixDoc& doc, const PictureRequest& request,
                               RgbaImage& picture) {
  HeadlessContext context;
  if (!context.create(request.width, request.height)) return context.error();
  const ViewSettings& settings = request.settings;
  OglView camera(request.viewType);
  camera.setPerspective(settings.perspective != 0);
  camera.setViewport(0, request.width, request.height, 0);
  const Vec3 min{doc.boundsMin[0], doc.boundsMin[1], doc.boundsMin[2]};
  const Vec3 max{doc.boundsMax[0], doc.boundsMax[1], doc.boundsMax[2]};
  const double axisLength = placeModel(camera, min, max, false);

  ModelMesh mesh;
  mesh.upload(doc, request.sampling);
  const SceneFrame scene = beginSceneFrame(camera, settings, axisLength);
  drawSolidModel(mesh, settings, scene);
  glDisable(GL_POLYGON_OFFSET_FILL);
  drawModelEdges(mesh, settings);
  mesh.release();

  picture.width = request.width;
  picture.height = request.height;
  picture.pixels = context.readPixels();
  return {};
}

}  // namespace faltrix
