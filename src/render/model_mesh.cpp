#include "render/model_mesh.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include "analysis/stray_parts.h"

namespace faltrix {

namespace {

// Triangles per streamed draw call and flush: large enough that the calls cost nothing, small
// enough to stay in the processor's cache (0.6 MB). With a flush after each block, 8192 drew a
// million triangles faster than 4096 or 16384.
constexpr int64_t kBlockTriangles = 8192;

// A well mixed 32-bit hash of a triangle's number (Wellons' lowbias32).
uint32_t mixedNumber(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352du;
  x ^= x >> 15;
  x *= 0x846ca68bu;
  x ^= x >> 16;
  return x;
}

// Calls `take` for each triangle the sampling keeps, in store order. The sample is chosen by a hash
// of the triangle's number, not by its place in the store: the analysis sorts the triangles by
// their boxes, which puts the mirror images of a symmetric model side by side, and every second one
// of them left out whole halves of its surface.
template <typename Take>
void forKeptTriangles(const CFaltrixDoc& doc, const MeshSampling& sampling, Take take) {
  if (!(sampling.share < 1.0)) {
    for (int32_t t = 0; t < doc.triangleCount; ++t) {
      if (doc.triangleVisible[t]) take(t);
    }
    return;
  }
  const auto below = static_cast<uint32_t>(std::max(sampling.share, 0.0) * 4294967295.0);
  for (int32_t t = 0; t < doc.triangleCount; ++t) {
    if (!doc.triangleVisible[t]) continue;
    if (mixedNumber(static_cast<uint32_t>(t)) < below || triangleArea(doc, t) >= sampling.minArea)
      take(t);
  }
}

template <typename Record>
Record* putTriangle(const CFaltrixDoc& doc, int32_t t, Record* out) {
  const Point3f& n = doc.triangleNormals[t];
  for (int32_t corner : doc.triangleVertices[t]) {
    const Point3f& p = doc.points[corner];
    *out++ = {n[0], n[1], n[2], p[0], p[1], p[2]};
  }
  return out;
}

void drawRecords(unsigned mode, const void* records, int64_t triangles) {
  glInterleavedArrays(GL_N3F_V3F, 0, records);
  glDrawArrays(mode, 0, static_cast<GLsizei>(triangles * 3));
  glDisableClientState(GL_NORMAL_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
}

// The current transform to window coordinates, when the current state colours exactly the pixel
// centres a filled triangle covers: not with outlines, polygon smoothing, multisampling, or in
// selection or feedback mode.
std::optional<WindowTransform> pixelCentreTransform() {
  GLint polygonModes[2] = {0, 0};
  glGetIntegerv(GL_POLYGON_MODE, polygonModes);
  GLint sampleBuffers = 0, renderMode = 0;
  glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
  glGetIntegerv(GL_RENDER_MODE, &renderMode);
  if (polygonModes[0] != GL_FILL || polygonModes[1] != GL_FILL || glIsEnabled(GL_POLYGON_SMOOTH) ||
      sampleBuffers != 0 || renderMode != GL_RENDER) {
    return std::nullopt;
  }
  double projection[16], modelView[16];
  GLint viewport[4];
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
  glGetIntegerv(GL_VIEWPORT, viewport);
  WindowTransform transform;
  for (int column = 0; column < 4; ++column) {
    for (int row = 0; row < 4; ++row) {
      double sum = 0.0;
      for (int k = 0; k < 4; ++k) sum += projection[4 * k + row] * modelView[4 * column + k];
      transform.clipFromModel[4 * column + row] = sum;
    }
  }
  for (int i = 0; i < 4; ++i) transform.viewport[i] = viewport[i];
  return transform;
}

}  // namespace

bool softwareRasterizer() {
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (!renderer) return false;
  return std::strncmp(renderer, "llvmpipe", 8) == 0 || std::strncmp(renderer, "softpipe", 8) == 0 ||
         std::strstr(renderer, "swrast") != nullptr ||
         std::strstr(renderer, "Software Rasterizer") != nullptr;
}

void ModelMesh::upload(const CFaltrixDoc& doc, const MeshSampling& sampling, MeshStorage storage) {
  release();
  int64_t count = 0;
  forKeptTriangles(doc, sampling, [&count](int32_t) { ++count; });
  if (count == 0) return;
  if (storage == MeshStorage::Automatic)
    storage = softwareRasterizer() ? MeshStorage::Stream : MeshStorage::Buffer;
  sampling_ = sampling;
  if (storage == MeshStorage::Stream) {
    doc_ = &doc;
    block_.resize(std::min(count, kBlockTriangles) * 3);
  } else if (!fillBuffer(doc, count)) {
    release();
    return;
  }
  triangleCount_ = count;
}

bool ModelMesh::fillBuffer(const CFaltrixDoc& doc, int64_t count) {
  glGetError();  // an error left by earlier calls must not count as this upload's
  glGenBuffers(1, &buffer_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBufferData(GL_ARRAY_BUFFER, count * 3 * int64_t{sizeof(CornerRecord)}, nullptr, GL_STATIC_DRAW);
  auto* out = glGetError() == GL_NO_ERROR
                  ? static_cast<CornerRecord*>(glMapBuffer(GL_ARRAY_BUFFER, GL_WRITE_ONLY))
                  : nullptr;
  if (out) forKeptTriangles(doc, sampling_, [&](int32_t t) { out = putTriangle(doc, t, out); });
  const bool filled = out && glUnmapBuffer(GL_ARRAY_BUFFER) == GL_TRUE;
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  return filled;
}

void ModelMesh::release() {
  if (buffer_) glDeleteBuffers(1, &buffer_);
  buffer_ = 0;
  doc_ = nullptr;
  sampling_ = {};
  triangleCount_ = 0;
  block_ = {};
  projected_.release();
}

void ModelMesh::draw() const {
  drawAs(GL_TRIANGLES);
}

void ModelMesh::drawCorners() const {
  drawAs(GL_POINTS);
}

void ModelMesh::drawAs(unsigned mode) const {
  if (empty()) return;
  if (streamed()) {
    streamAs(mode);
    return;
  }
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  drawRecords(mode, nullptr, triangleCount_);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void ModelMesh::streamAs(unsigned mode) const {
  CornerRecord* const begin = block_.data();
  CornerRecord* out = begin;
  CornerRecord* const end = begin + block_.size();
  // Triangles that cover no pixel centre change nothing on the screen; on the processor each would
  // cost as much as one that does.
  const std::optional<WindowTransform> transform =
      mode == GL_TRIANGLES ? pixelCentreTransform() : std::nullopt;
  const bool leaveOutPixelless = transform && projected_.project(*doc_, *transform);
  forKeptTriangles(*doc_, sampling_, [&](int32_t t) {
    if (leaveOutPixelless && !projected_.canDrawPixel(t)) return;
    out = putTriangle(*doc_, t, out);
    if (out != end) return;
    drawRecords(mode, begin, (out - begin) / 3);
    // A software rasterizer keeps every triangle drawn since the last flush binned in memory
    // (120 MB for a million) and rasterizes nothing meanwhile: flushing each block bounds that
    // memory and lets its threads rasterize while the next block is prepared.
    glFlush();
    out = begin;
  });
  if (out != begin) drawRecords(mode, begin, (out - begin) / 3);
  projected_.finishJudging();
}

}  // namespace faltrix
