// The visible triangles of the model in one OpenGL buffer object, drawn with glDrawArrays: per
// corner the triangle's normal and the corner's position (GL_N3F_V3F, 72 bytes per triangle). The
// buffer is filled in place through a mapping, so that neither the view nor the upload keeps a
// second copy of the geometry, and the driver holds one (as a compiled display list would).
// Needs a current OpenGL context of version 1.5 or later for every call but the queries.
#pragma once

#include <cstdint>

#include "model/modelstore.h"

namespace faltrix {

// The triangles a reduced picture keeps: every stride-th visible triangle, and every visible one of
// at least minArea (square model units), whose absence would leave a visible hole.
struct MeshSampling {
  int32_t stride = 1;
  double minArea = 0.0;
};

class ModelMesh {
 public:
  ModelMesh() = default;
  ModelMesh(const ModelMesh&) = delete;
  ModelMesh& operator=(const ModelMesh&) = delete;

  // Replaces the buffer by the visible triangles of `doc` in store order, or by those `sampling`
  // keeps. No visible triangle leaves the mesh empty; so does a buffer the driver cannot allocate
  // (the model is then not drawn).
  void upload(const CFaltrixDoc& doc, const MeshSampling& sampling = {});
  // Deletes the buffer; the mesh is empty afterwards.
  void release();
  bool empty() const { return triangleCount_ == 0; }
  int64_t triangleCount() const { return triangleCount_; }
  // True when the mesh holds a sample of the triangles (MeshSampling with a stride above 1).
  bool sampled() const { return sampled_; }
  // Draws the triangles with the current state; nothing when empty.
  void draw() const;
  // Draws the corners as points of the current point size: with a sampled mesh they fill the
  // places of the left-out triangles that are smaller than a point.
  void drawCorners() const;

 private:
  void drawAs(unsigned mode) const;

  unsigned buffer_ = 0;
  int64_t triangleCount_ = 0;
  bool sampled_ = false;
};

}  // namespace faltrix
