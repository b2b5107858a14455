/*
 * Writes the facets of the point-based shape nodes from the kept tokens. readFields loads a
 * "coordIndex" list into state.indices and a "vertexProperty" vertex list into state.secondPoints.
 * writeShape then chooses, by node name, how point numbers form triangles. ShapeWriter checks each
 * number against the chosen points, counts bad ones as losses, transforms the points and passes
 * facets to state.sink and faces to writeFace. The index and point stores are shared, so a shape's
 * data lasts only until the next shape's fields are read.
 */
#include "convert/inventor_shapes.h"

#include <array>
#include <cstdint>
#include <vector>

#include "convert/scene_syntax.h"

namespace faltrix {
namespace {

constexpr std::array<std::string_view, 9> kShapes = {"FaceSet",
                                                     "IndexedFaceSet",
                                                     "IndexedTriangleFanSet",
                                                     "IndexedTriangleStripSet",
                                                     "IndexedTriangleSet",
                                                     "TriangleStripSet",
                                                     "TriangleSet",
                                                     "QuadMesh",
                                                     "IndexedQuadMesh"};

// Most entries a "numVertices" list may hold.
constexpr std::size_t kMaxCounts = 1000;
// Most corners of one face.
constexpr int kMaxCorners = 1000;

struct Fields {
  std::size_t indexCount = 0;
  bool hasIndices = false;
  bool ownPoints = false;  // the shape has a "vertexProperty"
  std::int64_t startIndex = 0;
  std::int64_t numTriangles = 0;
  std::int64_t perColumn = 1;
  std::int64_t perRow = 1;
  // With no "numVertices" the list is {-1}: one run over all points from the start index. Row and
  // column counts of 1 make a quad mesh without them fail.
  std::vector<std::int64_t> counts{-1};
};

// Reads the fields up to the closing brace; returns the index after it, or 0.
std::size_t readFields(SceneState& state, std::size_t i, Fields& f) {
  const TokenStore& t = state.tokens;
  // An empty token ends the loop, so a node that runs out of tokens before its "}" gives 0.
  for (std::string_view token = t.at(i); !token.empty(); token = t.at(i)) {
    if (token == "}") return i + 1;
    if (token == "coordIndex") {
      i = loadIndexList(t, i + 1, state.indices, f.indexCount);
      if (i == 0) return 0;
      f.hasIndices = true;
    } else if (token == "vertexProperty") {
      // "VertexProperty" "{" … "}": only its "vertex" list is kept.
      const std::size_t close = closingBrace(t, i + 2);
      state.secondPoints.count = 0;
      for (std::size_t k = i + 3; k < close; ++k)
        if (t[k] == "vertex" && loadPointList(t, k + 1, state.secondPoints) == 0) return 0;
      f.ownPoints = true;
      i = close + 1;
    } else if (token == "numVertices") {
      f.counts.clear();
      if (t.at(i + 1) != "[") {
        f.counts.push_back(integerOf(t.at(i + 1)));
        i += 2;
      } else {
        for (i += 2; !t.at(i).empty() && t.at(i) != "]"; ++i) {
          if (f.counts.size() >= kMaxCounts) return 0;
          f.counts.push_back(integerOf(t.at(i)));
        }
        ++i;
      }
    } else if (token == "startIndex" || token == "numTriangles" || token == "verticesPerColumn" ||
               token == "verticesPerRow") {
      const std::int64_t value = integerOf(t.at(i + 1));
      if (token == "startIndex") f.startIndex = value;
      if (token == "numTriangles") f.numTriangles = value;
      if (token == "verticesPerColumn") f.perColumn = value;
      if (token == "verticesPerRow") f.perRow = value;
      i += 2;
    } else {
      ++i;
    }
  }
  return 0;
}

class ShapeWriter {
 public:
  ShapeWriter(SceneState& state, const PointStore& points) : state_(state), points_(points) {}

  // Whether `id` numbers a point; a shape ends at the first that does not, which is counted.
  bool valid(std::int64_t id) {
    if (id >= 0 && static_cast<std::uint64_t>(id) < points_.count) return true;
    ++state_.losses.badIndexShapes;
    return false;
  }

  // A facet of three point numbers, already checked.
  void facet(std::int64_t a, std::int64_t b, std::int64_t c) {
    state_.sink.writeFacet(place(a), place(b), place(c));
  }

  // A face of `n` point numbers given by id(k); false when one is outside the points. A corner
  // equal to the last one cuts the face down to the corners from it up to the last but one.
  template <typename Id>
  bool face(std::int64_t n, Id id) {
    // Every number is checked before anything is written, so a bad index leaves no half-written
    // face.
    for (std::int64_t k = 0; k < n; ++k)
      if (!valid(id(k))) return false;
    if (n == 0) return true;
    std::int64_t first = 0, end = n;
    const auto last = points_.points[id(n - 1)];
    // Example: if the ids 0 1 2 3 1 end on the point of corner 1, then first = 1 and end = 4, and
    // corners 1 2 3 are written. Likewise 0 1 2 0 gives 0 1 2.
    for (std::int64_t j = 0; j + 1 < n; ++j) {
      if (points_.points[id(j)] == last) {
        first = j;
        end = n - 1;
        break;
      }
    }
    // A face beyond the corner buffer is dropped whole.
    if (end - first > kMaxCorners) {
      ++state_.losses.oversizedFaces;
      // Returning true lets the rest of the shape go on, and the loss is reported through the
      // count.
      return true;
    }
    corners_.clear();
    for (std::int64_t k = first; k < end; ++k) corners_.push_back(place(id(k)));
    writeFace(state_, corners_.data(), static_cast<int>(corners_.size()));
    return true;
  }

 private:
  Vec3 place(std::int64_t id) const { return state_.transform.apply(points_[id]); }

  SceneState& state_;
  const PointStore& points_;
  std::vector<Vec3> corners_;
};

bool writeIndexedFaces(ShapeWriter& out, const std::int32_t* ids, std::size_t count) {
  // Lists under 4 entries are refused. Running k up to count treats the end as one more
  // terminator, so the last face needs no -1: 0 1 2 -1 2 3 0 gives faces 0 1 2 and 2 3 0. Two -1
  // in a row give an empty face, which face() accepts.
  if (count < 4) return false;
  std::size_t start = 0;
  for (std::size_t k = 0; k <= count; ++k) {
    if (k < count && ids[k] >= 0) continue;
    if (!out.face(k - start, [&](std::int64_t c) { return ids[start + c]; })) return false;
    start = k + 1;
  }
  return true;
}

// Fans (strip = false) or strips of point numbers, ending at negative entries.
bool writeIndexedFansOrStrips(ShapeWriter& out, const std::int32_t* ids, std::size_t count,
                              bool strip) {
  if (count <= 3) return false;
  std::size_t start = 0;
  for (std::size_t k = 0; k <= count; ++k) {
    if (k < count && ids[k] >= 0) continue;
    for (std::size_t c = start; c < k; ++c)
      if (!out.valid(ids[c])) return false;
    for (std::size_t j = start; j + 2 < k; ++j) {
      // Fans turn about the run's first point. In strips every second triangle swaps its first two
      // corners to keep the winding: 0 1 2 3 gives 0 1 2 and 2 1 3.
      if (!strip)
        out.facet(ids[start], ids[j + 1], ids[j + 2]);
      else if ((j - start) % 2 == 0)
        out.facet(ids[j], ids[j + 1], ids[j + 2]);
      else
        out.facet(ids[j + 1], ids[j], ids[j + 2]);
    }
    start = k + 1;
  }
  return true;
}

bool writeTriangles(ShapeWriter& out, const std::int32_t* ids, std::size_t count) {
  for (std::size_t k = 0; k + 2 < count; k += 3) {
    if (!out.valid(ids[k]) || !out.valid(ids[k + 1]) || !out.valid(ids[k + 2])) return false;
    out.facet(ids[k], ids[k + 1], ids[k + 2]);
  }
  return true;
}

// Point counts of consecutive faces or strips: −1 (any negative) takes the remaining points and
// ends the list. False when they need more points than there are from `start` on.
bool runLengths(const Fields& f, std::int64_t start, std::int64_t points,
                std::vector<std::int64_t>& lengths) {
  std::int64_t used = 0;
  lengths.clear();
  for (std::int64_t n : f.counts) {
    if (n < 0) {
      // Clamped to 0 when the earlier runs already used every point.
      lengths.push_back(std::max<std::int64_t>(0, points - start - used));
      break;
    }
    used += n;
    lengths.push_back(n);
  }
  // Example: with start 2, counts 3 and 4, and 8 points, 2 + 7 = 9 > 8, so the result is false.
  return start + used <= points;
}

// Rows of a quad mesh; point (row, column) is id(row·R + column).
template <typename Id>
void writeQuadMesh(ShapeWriter& out, std::int64_t rows, std::int64_t perRow, Id id) {
  for (std::int64_t k = 0; k + 1 < rows; ++k) {
    // Even j lies on row k and odd j on row k + 1, both at column j / 2, so the sequence zigzags
    // between the rows. Each row pair gives 2 (perRow − 1) triangles.
    const auto v = [&](std::int64_t j) { return id((k + j % 2) * perRow + j / 2); };
    for (std::int64_t j = 0; j + 2 < 2 * perRow; ++j) {
      if (j % 2 == 0)
        out.facet(v(j + 1), v(j), v(j + 2));
      else
        out.facet(v(j), v(j + 1), v(j + 2));
    }
  }
}

bool writeShape(std::string_view name, const Fields& f, SceneState& state) {
  const PointStore& points = f.ownPoints ? state.secondPoints : state.coordinates;
  ShapeWriter out(state, points);
  const std::int32_t* ids = state.indices.data();
  // Without a "coordIndex" field, the indexed shapes get no numbers to work with.
  const std::size_t n = f.hasIndices ? f.indexCount : 0;
  const std::int64_t count = static_cast<std::int64_t>(points.count);
  std::vector<std::int64_t> lengths;

  if (name == "IndexedFaceSet") return writeIndexedFaces(out, ids, n);
  if (name == "IndexedTriangleFanSet") return writeIndexedFansOrStrips(out, ids, n, false);
  if (name == "IndexedTriangleStripSet") return writeIndexedFansOrStrips(out, ids, n, true);
  if (name == "IndexedTriangleSet") return writeTriangles(out, ids, n);
  if (name == "FaceSet") {
    if (!runLengths(f, f.startIndex, count, lengths)) return false;
    std::int64_t start = f.startIndex;
    for (std::int64_t length : lengths) {
      // runLengths has already checked that the runs end within the points.
      out.face(length, [&](std::int64_t c) { return start + c; });
      start += length;
    }
    return true;
  }
  if (name == "TriangleStripSet") {
    // Strips start at the first point whatever the start index says.
    if (!runLengths(f, 0, count, lengths)) return false;
    std::int64_t start = 0;
    for (std::int64_t length : lengths) {
      for (std::int64_t j = 0; j + 2 < length; ++j) {
        const std::int64_t s = start + j;
        if (j % 2 == 0)
          out.facet(s, s + 1, s + 2);
        else
          out.facet(s + 1, s, s + 2);
      }
      start += length;
    }
    return true;
  }
  if (name == "TriangleSet") {
    // numTriangles must be positive, and the 3 · numTriangles points from startIndex must all
    // exist.
    if (f.numTriangles <= 0 || f.startIndex + 3 * f.numTriangles > count) return false;
    for (std::int64_t i = 0; i < f.numTriangles; ++i) {
      const std::int64_t s = f.startIndex + 3 * i;
      out.facet(s, s + 1, s + 2);
    }
    return true;
  }
  const std::int64_t rows = f.perColumn, perRow = f.perRow;
  if (rows < 2 || perRow < 2) return false;
  if (name == "QuadMesh") {
    if (f.startIndex + rows * perRow > count) return false;
    writeQuadMesh(out, rows, perRow, [&](std::int64_t p) { return f.startIndex + p; });
    return true;
  }
  // IndexedQuadMesh
  if (rows * perRow > count) return false;
  // The index list is used only with the current coordinates. With own points, or without indices,
  // the points are taken in order.
  if (f.hasIndices && !f.ownPoints) {
    if (n < points.count) return false;
    for (std::int64_t p = 0; p < rows * perRow; ++p)
      if (!out.valid(ids[p])) return false;
    writeQuadMesh(out, rows, perRow, [&](std::int64_t p) { return std::int64_t{ids[p]}; });
  } else {
    writeQuadMesh(out, rows, perRow, [](std::int64_t p) { return p; });
  }
  return true;
}

}  // namespace

bool isInventorPointShape(std::string_view name) {
  return isListed(kShapes, name);
}

// The overload for other callers: it writes the faces of the first `count` numbers in
// state.indices over the given points.
bool writeIndexedFaces(SceneState& state, const PointStore& points, std::size_t count) {
  ShapeWriter out(state, points);
  return writeIndexedFaces(out, state.indices.data(), count);
}

std::size_t writeInventorPointShape(SceneState& state, std::size_t at) {
  Fields fields;
  const std::size_t next = readFields(state, at + 2, fields);
  // A result of 0 tells the caller the shape failed, which ends the walk. Otherwise the result is
  // the index after the node's "}".
  if (next == 0 || !writeShape(state.tokens[at], fields, state)) return 0;
  return next;
}

}  // namespace faltrix
