#include "render/model_mesh.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <array>

namespace faltrix {

namespace {

using CornerRecord = std::array<float, 6>;  // normal, then position
constexpr int64_t kCornerBytes = sizeof(CornerRecord);

}  // namespace

void ModelMesh::upload(const CFaltrixDoc& doc, int32_t stride) {
  release();
  stride = std::max<int32_t>(stride, 1);
  int64_t count = 0;
  for (int32_t t = 0, seen = 0; t < doc.triangleCount; ++t)
    if (doc.triangleVisible[t] && seen++ % stride == 0) ++count;
  if (count == 0) return;

  glGetError();  // an error left by earlier calls must not count as this upload's
  glGenBuffers(1, &buffer_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBufferData(GL_ARRAY_BUFFER, count * 3 * kCornerBytes, nullptr, GL_STATIC_DRAW);
  auto* out = glGetError() == GL_NO_ERROR
                  ? static_cast<CornerRecord*>(glMapBuffer(GL_ARRAY_BUFFER, GL_WRITE_ONLY))
                  : nullptr;
  if (out) {
    for (int32_t t = 0, seen = 0; t < doc.triangleCount; ++t) {
      if (!doc.triangleVisible[t] || seen++ % stride != 0) continue;
      const Point3f& n = doc.triangleNormals[t];
      for (int32_t corner : doc.triangleVertices[t]) {
        const Point3f& p = doc.points[corner];
        *out++ = {n[0], n[1], n[2], p[0], p[1], p[2]};
      }
    }
  }
  const bool filled = out && glUnmapBuffer(GL_ARRAY_BUFFER) == GL_TRUE;
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  if (!filled) {
    release();
    return;
  }
  triangleCount_ = count;
}

void ModelMesh::release() {
  if (buffer_) glDeleteBuffers(1, &buffer_);
  buffer_ = 0;
  triangleCount_ = 0;
}

void ModelMesh::draw() const {
  if (empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glInterleavedArrays(GL_N3F_V3F, 0, nullptr);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(triangleCount_ * 3));
  glDisableClientState(GL_NORMAL_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

}  // namespace faltrix
