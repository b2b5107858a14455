#include "render/model_mesh.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <array>

#include "analysis/stray_parts.h"

namespace faltrix {

namespace {

using CornerRecord = std::array<float, 6>;  // normal, then position
constexpr int64_t kCornerBytes = sizeof(CornerRecord);

// Calls `take` for each triangle the sampling keeps, in store order.
template <typename Take>
void forKeptTriangles(const CFaltrixDoc& doc, const MeshSampling& sampling, Take take) {
  const int32_t stride = std::max<int32_t>(sampling.stride, 1);
  for (int32_t t = 0, seen = 0; t < doc.triangleCount; ++t) {
    if (!doc.triangleVisible[t]) continue;
    if (seen++ % stride == 0 || (stride > 1 && triangleArea(doc, t) >= sampling.minArea)) take(t);
  }
}

}  // namespace

void ModelMesh::upload(const CFaltrixDoc& doc, const MeshSampling& sampling) {
  release();
  int64_t count = 0;
  forKeptTriangles(doc, sampling, [&count](int32_t) { ++count; });
  if (count == 0) return;

  glGetError();  // an error left by earlier calls must not count as this upload's
  glGenBuffers(1, &buffer_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBufferData(GL_ARRAY_BUFFER, count * 3 * kCornerBytes, nullptr, GL_STATIC_DRAW);
  auto* out = glGetError() == GL_NO_ERROR
                  ? static_cast<CornerRecord*>(glMapBuffer(GL_ARRAY_BUFFER, GL_WRITE_ONLY))
                  : nullptr;
  if (out) {
    forKeptTriangles(doc, sampling, [&](int32_t t) {
      const Point3f& n = doc.triangleNormals[t];
      for (int32_t corner : doc.triangleVertices[t]) {
        const Point3f& p = doc.points[corner];
        *out++ = {n[0], n[1], n[2], p[0], p[1], p[2]};
      }
    });
  }
  const bool filled = out && glUnmapBuffer(GL_ARRAY_BUFFER) == GL_TRUE;
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  if (!filled) {
    release();
    return;
  }
  triangleCount_ = count;
  sampled_ = sampling.stride > 1;
}

void ModelMesh::release() {
  if (buffer_) glDeleteBuffers(1, &buffer_);
  buffer_ = 0;
  triangleCount_ = 0;
  sampled_ = false;
}

void ModelMesh::draw() const {
  drawAs(GL_TRIANGLES);
}

void ModelMesh::drawCorners() const {
  drawAs(GL_POINTS);
}

void ModelMesh::drawAs(unsigned mode) const {
  if (empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glInterleavedArrays(GL_N3F_V3F, 0, nullptr);
  glDrawArrays(mode, 0, static_cast<GLsizei>(triangleCount_ * 3));
  glDisableClientState(GL_NORMAL_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

}  // namespace faltrix
