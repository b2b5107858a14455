/*
 * Builds test meshes by fixed rules. flawedMesh starts from torusFacets, snaps and scales the
 * corners, then draws every random choice from one generator seeded by shape.seed, so a seed
 * repeats the mesh with a given standard library. The other three shapes use no randomness and
 * crowd many facets onto shared points or onto one plane.
 */
#include "support/mesh_shapes.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace faltrix::test {

std::vector<Facet> flawedMesh(const FlawedMeshShape& shape) {
  std::mt19937 random(shape.seed);
  std::vector<Facet> facets = torusFacets(shape.ringSegments, shape.tubeSegments);
  for (Facet& f : facets) {
    for (Point3f& p : f.corners) {
      for (float& c : p) {
        // Snapping comes before scaling, so the step is in torus units: with step 0.5 and scale 2,
        // 3.3 becomes 3.5 and then 7.
        if (shape.gridStep > 0) c = std::round(c / shape.gridStep) * shape.gridStep;
        c *= shape.scale;
      }
    }
  }
  const std::size_t n = facets.size();
  auto pick = [&] { return static_cast<std::size_t>(random() % n); };
  std::vector<Facet> extra;
  // A 48 × 24 torus has 2304 facets, so this runs 57 + 1 = 58 rounds, each adding five or six
  // facets.
  for (std::size_t i = 0; i < n / 40 + 1; ++i) {
    // Picks may repeat, so a facet flipped twice ends as it started.
    std::swap(facets[pick()].corners[1], facets[pick()].corners[2]);  // flipped
    Facet copy = facets[pick()];
    if (random() % 2) std::swap(copy.corners[0], copy.corners[2]);  // a reversed duplicate
    extra.push_back(copy);
    extra.push_back(facets[pick()]);
    // One or two more facets on an existing edge: non-manifold.
    const Facet& host = facets[pick()];
    for (int k = 1; k <= 1 + int(random() % 2); ++k) {
      Point3f apex = host.corners[2];
      apex[2] += shape.scale * 0.37f * float(k);
      extra.push_back({{}, {host.corners[0], host.corners[1], apex}});
    }
    // Round i puts its triangle 100 + i scale units out on x, far beyond the torus (outer radius
    // 13), and consecutive rounds share one corner.
    const float far = shape.scale * (100.0f + float(i));
    extra.push_back({{}, {{{far, 0, 0}, {far + shape.scale, 0, 0}, {far, shape.scale, 0}}}});
    const Facet& d = facets[pick()];
    // A repeated corner gives a zero-area facet.
    extra.push_back({{}, {d.corners[0], d.corners[0], d.corners[1]}});
  }
  std::vector<Facet> mesh;
  for (std::size_t t = 0; t < n; ++t) {
    // Only the torus loses facets; the extras are added after, so a copy may duplicate a facet
    // that was dropped here.
    if (t % 53 != 17) mesh.push_back(facets[t]);  // holes
  }
  mesh.insert(mesh.end(), extra.begin(), extra.end());
  std::shuffle(mesh.begin(), mesh.end(), random);
  for (Facet& f : mesh) {
    // Zeros of both signs in corners that are otherwise equal.
    for (Point3f& p : f.corners) {
      for (float& c : p) {
        // -0.0f compares equal to 0.0f, so zeros that are already negative are drawn again too.
        if (c == 0.0f) c = random() % 2 ? -0.0f : 0.0f;
      }
    }
    // The x of each normal is -1, 0 or 1 at random; none follows the corners.
    f.normal = {float(random() % 3) - 1.0f, 0.5f, -0.25f};
  }
  return mesh;
}

std::vector<Facet> fanFacets(int32_t count) {
  constexpr double kTwoPi = 6.283185307179586;
  std::vector<Point3f> rim(count);
  // Count 0 gives an empty vector; for count ≥ 3 each spoke is shared by the facets on both sides,
  // the last facet wrapping to rim point 0.
  for (int32_t i = 0; i < count; ++i) {
    const double a = kTwoPi * i / count;
    rim[i] = {float(std::cos(a)), float(std::sin(a)), 0.0f};
  }
  std::vector<Facet> facets;
  for (int32_t i = 0; i < count; ++i) {
    facets.push_back({{0, 0, 1}, {Point3f{0, 0, 0}, rim[i], rim[(i + 1) % count]}});
  }
  return facets;
}

std::vector<Facet> sharedBoxFacets(int32_t count) {
  std::vector<Facet> facets;
  // Count 10 gives side 6, so u runs from 1/7 to 6/7 and v over 1/7 and 2/7: every third corner is
  // distinct and strictly inside the box.
  const int32_t side = static_cast<int32_t>(std::ceil(std::sqrt(double(count)))) + 2;
  for (int32_t i = 0; i < count; ++i) {
    const float u = float(i % side + 1) / float(side + 1);
    const float v = float(i / side + 1) / float(side + 1);
    facets.push_back({{0, 0, 1}, {Point3f{0, 0, 0}, Point3f{1, 1, 1}, Point3f{u, v, 0.5f}}});
  }
  return facets;
}

std::vector<Facet> planeGridFacets(int32_t side) {
  std::vector<Facet> facets;
  // Each cell (i, j) is split along its diagonal into two facets; corners of neighbouring cells
  // are computed from the same integers and so are equal.
  auto at = [](int32_t i, int32_t j) { return Point3f{0.0f, float(i), float(j)}; };
  for (int32_t i = 0; i < side; ++i) {
    for (int32_t j = 0; j < side; ++j) {
      facets.push_back({{1, 0, 0}, {at(i, j), at(i + 1, j), at(i + 1, j + 1)}});
      facets.push_back({{1, 0, 0}, {at(i, j), at(i + 1, j + 1), at(i, j + 1)}});
    }
  }
  return facets;
}

}  // namespace faltrix::test
