// The visible triangles of the model as OpenGL draws them: per corner the triangle's normal and
// the corner's position (GL_N3F_V3F, 72 bytes per triangle), drawn with glDrawArrays. Either the
// driver keeps them in one buffer object, filled in place through a mapping, or each draw reads
// them from the store a block at a time; in neither case does the view keep a copy of its own.
// Needs a current OpenGL context of version 1.5 or later for every call but the queries.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "model/modelstore.h"
#include "viewcore/projected_model.h"

namespace faltrix {

// The triangles a reduced picture keeps: about `share` of the visible triangles, spread evenly over
// the surface, and every visible one of at least minArea (square model units), whose absence would
// leave a visible hole.
struct MeshSampling {
  double share = 1.0;  // 0 … 1; 1 keeps every triangle
  double minArea = 0.0;
};

enum class MeshStorage {
  // One buffer object: drawn fastest on a graphics card, which keeps it in its own memory.
  Buffer,
  // Read from the store at each draw. A software rasterizer keeps a buffer object in main memory
  // beside the store and zero-fills it first: for a large model that costs more than the reading.
  Stream,
  // Stream on a software rasterizer, else Buffer.
  Automatic,
};

// True when the current context draws on the processor (Mesa's llvmpipe, softpipe or swrast).
bool softwareRasterizer();

class ModelMesh {
 public:
  ModelMesh() = default;
  ModelMesh(const ModelMesh&) = delete;
  ModelMesh& operator=(const ModelMesh&) = delete;

  // Replaces the mesh by the visible triangles of `doc` in store order, or by those `sampling`
  // keeps. No visible triangle leaves the mesh empty; so does a buffer the driver cannot allocate
  // (the model is then not drawn). A streamed mesh reads `doc` at each draw: it must outlive the
  // mesh, and the mesh must be uploaded again when its triangles change.
  void upload(const CFaltrixDoc& doc, const MeshSampling& sampling = {},
              MeshStorage storage = MeshStorage::Automatic);
  // Deletes the buffer; the mesh is empty afterwards.
  void release();
  bool empty() const { return triangleCount_ == 0; }
  int64_t triangleCount() const { return triangleCount_; }
  bool streamed() const { return doc_ != nullptr; }
  // True when the mesh holds a sample of the triangles (MeshSampling with a share below 1).
  bool sampled() const { return sampling_.share < 1.0; }
  // Draws the triangles with the current state; nothing when empty. A streamed draw leaves out the
  // triangles that cover no pixel centre (ProjectedModel), which changes no pixel.
  void draw() const;
  // Draws the corners as points of the current point size: with a sampled mesh they fill the
  // places of the left-out triangles that are smaller than a point.
  void drawCorners() const;

 private:
  using CornerRecord = std::array<float, 6>;  // normal, then position

  bool fillBuffer(const CFaltrixDoc& doc, int64_t count);
  void drawAs(unsigned mode) const;
  void streamAs(unsigned mode) const;

  unsigned buffer_ = 0;
  const CFaltrixDoc* doc_ = nullptr;  // the streamed store
  MeshSampling sampling_;
  int64_t triangleCount_ = 0;
  mutable std::vector<CornerRecord> block_;  // a streamed draw's corners, reused
  mutable ProjectedModel projected_;         // a streamed draw's window positions, reused
};

}  // namespace faltrix
