// The model as the view draws it, in a picture without a window: the same camera fit, light,
// material and colours, through the same drawing steps (scene_frame.h), in a headless context.
#pragma once

#include <cstdint>
#include <string>

#include "model/modelstore.h"
#include "output/png_image.h"
#include "render/model_mesh.h"
#include "viewcore/viewsettings.h"

namespace faltrix {

struct PictureRequest {
  int width = 800, height = 600;  // pixels, each 1 … kMaxPictureSide
  int viewType = 1;               // the camera's standard views: 1 top … 7 iso
  ViewSettings settings;          // with its derived colours up to date
  MeshSampling sampling;          // which triangles to draw: all, or a sample (reduced picture)
};

inline constexpr int kMaxPictureSide = 8192;

// Draws the visible triangles of `doc` (its bounding box fits the camera) into `picture`. Returns
// the reason of a failure ("" on success): no OpenGL without a display, or no room for the picture.
std::string renderModelPicture(const CFaltrixDoc& doc, const PictureRequest& request,
                               RgbaImage& picture);

}  // namespace faltrix
