// Generated meshes that stress the analysis: flawed models for the differential tests and the
// shapes that would make a pairwise search quadratic, shared by the tests and the benchmarks.
#pragma once

#include <cstdint>
#include <vector>

#include "support/stl_files.h"

namespace faltrix::test {

struct FlawedMeshShape {
  int ringSegments, tubeSegments;  // the closed torus the flaws are made in
  float scale;                     // multiplies every coordinate
  float gridStep;                  // > 0 snaps coordinates to a grid: many equal values
  uint32_t seed;
};

// A torus around the origin with flipped, duplicated (also reversed), missing, non-manifold,
// isolated and degenerate facets, both signed zeros, arbitrary given normals, shuffled.
std::vector<Facet> flawedMesh(const FlawedMeshShape& shape);

// `count` facets around the point (0, 0, 0), each sharing its two spokes with its neighbours.
std::vector<Facet> fanFacets(int32_t count);

// `count` facets with the one box (0, 0, 0) … (1, 1, 1): two fixed corners and a distinct third
// one inside the box.
std::vector<Facet> sharedBoxFacets(int32_t count);

// A grid of 2 × side × side facets in the plane x = 0 with a spacing of 1: every point has the
// same x.
std::vector<Facet> planeGridFacets(int32_t side);

}  // namespace faltrix::test
