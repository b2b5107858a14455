// The state of one scene conversion (Open Inventor, VRML 1.0 and VRML 97): the stores, the
// token store, the DEF table, the transformation list and the facet output. Allocated once per
// conversion; the big stores are reserved, so capacity never written costs no resident memory.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "convert/def_table.h"
#include "convert/facet_sink.h"
#include "convert/geometry_losses.h"
#include "convert/primitives.h"
#include "convert/scene_transform.h"
#include "convert/token_store.h"
#include "geom/polygon_triangulation.h"
#include "model/fixed_array.h"

namespace faltrix {

// Points of three single floats, up to a fixed capacity; memory grows with the points stored.
struct PointStore {
  static constexpr std::size_t kCapacity = 40'000'000;
  FixedArray<std::array<float, 3>> points;
  std::size_t count = 0;

  // False when the store is full or memory cannot be had.
  bool append(const std::array<float, 3>& point) {
    if (!points.ensure(count + 1, kCapacity)) return false;
    points[count++] = point;
    return true;
  }
  Vec3 operator[](std::size_t i) const { return {points[i][0], points[i][1], points[i][2]}; }
};

// A place in a scene file for the structure message: a node and a line counted from 1.
struct ScenePlace {
  std::string node;
  std::uint64_t line = 0;
  bool known() const { return !node.empty(); }
};

struct SceneState {
  static constexpr std::size_t kIndexCapacity = 400'000'000;
  // Nested walks (copy nodes, USE inside USE) deeper than this end the inner walk.
  static constexpr int kMaxNesting = 1000;

  SceneState(FacetSink& facetSink, PolygonTriangulator& faceCutter, double approximationTolerance)
      : sink(facetSink), triangulator(faceCutter), tolerance(approximationTolerance) {}

  // Prepares the token store for a file of `fileSize` bytes; false when memory cannot be had.
  // The other stores grow as they are filled.
  bool allocate(std::uint64_t fileSize);

  ShapeOutput output() const { return {transform, sink}; }

  FacetSink& sink;
  PolygonTriangulator& triangulator;
  double tolerance;
  TokenStore tokens;
  DefTable defs;
  SceneTransform transform;
  PointStore coordinates;   // Open Inventor "Coordinate3"
  PointStore secondPoints;  // "VertexProperty" and VRML "Coordinate"
  FixedArray<std::int32_t> indices;
  int depth = 0;  // brace depth
  // Pass 1's places: the innermost node it stopped in, the nodes whose "{" is still open (up to
  // kMaxNesting levels) and the first "}" that closed nothing.
  ScenePlace stoppedAt;
  std::vector<ScenePlace> openBraces;
  ScenePlace extraBrace;
  int nesting = 0;      // walks in progress
  bool broken = false;  // a nested walk ended with braces open
  GeometryLosses losses;
  std::function<void(std::size_t)> advance;  // pass-2 progress by token index
};

// Fills `store` from the number list "[" … "]" starting at token `i` ("[" itself); three numbers
// a point, a trailing incomplete point ignored. Returns the index after "]", or 0 when the
// list holds more points than the store.
std::size_t loadPointList(const TokenStore& tokens, std::size_t i, PointStore& store);

// Reads the integer list "[" … "]" at token `i` (or one integer) into `indices`; returns the index
// after it, or 0 when it holds more than kIndexCapacity entries or memory cannot be had.
std::size_t loadIndexList(const TokenStore& tokens, std::size_t i,
                          FixedArray<std::int32_t>& indices, std::size_t& count);

// Writes one face of `count` transformed corners: one facet for three, the triangles of the
// polygon cut for more; fewer than three write nothing.
void writeFace(SceneState& state, const Vec3* corners, int count);

// Index of the token that closes the node whose "{" is at `open`, or tokens.count() if none.
std::size_t closingBrace(const TokenStore& tokens, std::size_t open);

}  // namespace faltrix
