// The model as the view draws it, in a picture without a window: the same camera fit, light,
// material and colours, through the same drawing steps (scene_frame.h), in a headless context.
#pragma once

#include <future>
#include <string>

#include "model/modelstore.h"
#include "output/png_image.h"
#include "render/headless_context.h"
#include "render/model_mesh.h"
#include "viewcore/viewsettings.h"

namespace faltrix {

struct PictureRequest {
  int width = 800, height = 600;  // pixels, each 1 … kMaxPictureSide
  int viewType = 1;               // the camera's standard views: 1 top … 7 iso
  ViewSettings settings;          // with its derived colours up to date
};

inline constexpr int kMaxPictureSide = 8192;

// One picture of a model. Starting the driver (loading it and its compiler, making the context)
// takes about a tenth of a second, so the context is made on a thread of its own from construction
// on, while the caller loads the model, and render() takes it over.
class ModelPicture {
 public:
  explicit ModelPicture(const PictureRequest& request);
  ModelPicture(const ModelPicture&) = delete;
  ModelPicture& operator=(const ModelPicture&) = delete;

  // Waits for the context, then draws the visible triangles of `doc` that `sampling` keeps (its
  // bounding box fits the camera) into `picture`. Returns the reason of a failure ("" on
  // success): no OpenGL without a display, or no room for the picture. Call once.
  std::string render(const CFaltrixDoc& doc, const MeshSampling& sampling, RgbaImage& picture);

 private:
  std::string prepare();

  const PictureRequest request_;
  HeadlessContext context_;
  // The failure of making the context, "" when ready. Destroyed first, so that its destructor
  // waits for the thread that makes the context before the context goes.
  std::future<std::string> prepared_;
};

}  // namespace faltrix
