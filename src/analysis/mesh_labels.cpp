// Step 3 of the topology: meshes, isolated triangles, pairing of -2 edges, boundary segments and
// the orientation repair.
#include <algorithm>
#include <span>
#include <vector>

#include "analysis/edge_match.h"
#include "analysis/fork_join.h"
#include "analysis/topology.h"
#include "analysis/triangle_order.h"
#include "analysis/two_thread_sizes.h"

namespace faltrix {
namespace {

bool allEdgesFree(const Corners& neighbours) {
  return neighbours[0] < 0 && neighbours[1] < 0 && neighbours[2] < 0;
}

bool boxReaches(const CFaltrixDoc& doc, int32_t f, int32_t u) {
  return doc.triangleMinX[f] <= doc.triangleMaxX[u] && doc.triangleMinY[f] <= doc.triangleMaxY[u] &&
         doc.triangleMinZ[f] <= doc.triangleMaxZ[u];
}

// An edge by its two end points, whatever its direction.
int64_t endsOf(const Corners& c, int32_t edge) {
  const int32_t a = c[edge], b = c[(edge + 1) % 3];
  return int64_t(std::min(a, b)) << 32 | std::max(a, b);
}

// Links the edges shared by three or more triangles pairwise inside one mesh: each -2 edge takes
// the first later triangle of the list that has it. The list's edges sorted by their end points
// give that triangle by a search rather than a scan of the list.
void pairSharedEdges(CFaltrixDoc& doc, std::span<const int32_t> shared) {
  if (shared.size() < 2) return;
  struct ListEdge {
    int64_t ends;
    int32_t position;  // in the list
    bool operator<(const ListEdge& other) const {
      return ends != other.ends ? ends < other.ends : position < other.position;
    }
  };
  std::vector<ListEdge> edges;
  edges.reserve(3 * shared.size());
  for (std::size_t i = 0; i < shared.size(); ++i) {
    for (int32_t edge = 0; edge < 3; ++edge) {
      edges.push_back({endsOf(doc.triangleVertices[shared[i]], edge), int32_t(i)});
    }
  }
  std::sort(edges.begin(), edges.end());
  for (std::size_t i = 0; i + 1 < shared.size(); ++i) {
    const int32_t u = shared[i];
    for (int32_t edge = 0; edge < 3; ++edge) {
      if (doc.triangleNeighbours[u][edge] != -2) continue;
      const int64_t ends = endsOf(doc.triangleVertices[u], edge);
      auto later = std::upper_bound(edges.begin(), edges.end(), ListEdge{ends, int32_t(i)});
      for (; later != edges.end() && later->ends == ends; ++later) {
        const int32_t f = shared[later->position];
        if (!boxReaches(doc, f, u)) continue;
        linkEdges(doc, u, edge, f, *matchTriangleEdge(doc, u, edge, f));
        break;
      }
    }
  }
}

constexpr std::size_t kWalkPrefetchAhead = 16;

// The triangles with a -2 edge, mesh by mesh in the order of the walk, and where the list of each
// mesh with two or more of them lies: the pairing of a mesh's -2 edges touches no other mesh, so
// it can wait until every mesh is labelled.
struct SharedEdgeLists {
  std::vector<int32_t> triangles;
  std::vector<std::pair<std::size_t, std::size_t>> meshes;  // first, end in triangles
};

// Breadth-first walk from `start` over neighbour entries ≥ 0: labels the mesh, gives every
// triangle the sign of its predecessor or the opposite one (by the match code), and lists the
// mesh's triangles with -2 edges in `shared`. A start without any new neighbour becomes isolated.
// `queue` has room for every triangle: none enters it twice.
void labelMesh(CFaltrixDoc& doc, int32_t start, FixedArray<int32_t>& queue,
               SharedEdgeLists& shared) {
  const int32_t mesh = ++doc.meshCount;
  // The arrays through locals: every store of a sign may alias the store's members (int8_t is a
  // character type), which would reload each array's address on the walk's critical path.
  const Corners* neighbours = doc.triangleNeighbours.data();
  const EdgeCodes* matchCodes = doc.edgeMatchCodes.data();
  int8_t* signs = doc.orientationSigns.data();
  int32_t* meshIds = doc.meshIds.data();
  int32_t* waiting = queue.data();
  int32_t sharedEdges = 0;
  signs[start] = 1;
  waiting[0] = start;
  std::size_t queued = 1;
  const std::size_t firstShared = shared.triangles.size();
  for (std::size_t next = 0; next < queued; ++next) {
    // The queue is known ahead: its triangles' rows are asked for before the walk reaches them.
    if (next + kWalkPrefetchAhead < queued) {
      const int32_t ahead = waiting[next + kWalkPrefetchAhead];
      __builtin_prefetch(&neighbours[ahead]);
      __builtin_prefetch(&matchCodes[ahead]);
    }
    const int32_t t = waiting[next];
    meshIds[t] = mesh;
    bool nonManifold = false;
    for (int32_t edge = 0; edge < 3; ++edge) {
      const int32_t u = neighbours[t][edge];
      if (u == -2) {
        nonManifold = true;
        ++sharedEdges;
      }
      if (u < 0 || signs[u] != 0) continue;
      const bool consistent = matchCodes[t][edge] > 0;
      signs[u] = static_cast<int8_t>(consistent ? signs[t] : -signs[t]);
      if (meshIds[u] == 0) {
        meshIds[u] = mesh;
        waiting[queued++] = u;
      }
    }
    if (nonManifold) shared.triangles.push_back(t);
  }
  doc.sharedEdgeCount += sharedEdges;
  if (queued == 1) {
    doc.meshIds[start] = -1;
    doc.triangleNeighbours[start] = {-1, -1, -1};
    --doc.meshCount;
    shared.triangles.resize(firstShared);
    return;
  }
  if (shared.triangles.size() - firstShared >= 2) {
    shared.meshes.emplace_back(firstShared, shared.triangles.size());
  }
}

// Flips triangle t (corners 1 and 2, normal, neighbour entries 0 and 2) and renews the links of
// its neighbours to it.
void flipTriangle(CFaltrixDoc& doc, int32_t t) {
  doc.orientationSigns[t] = static_cast<int8_t>(-doc.orientationSigns[t]);
  for (float& c : doc.triangleNormals[t]) c = -c;
  std::swap(doc.triangleVertices[t][1], doc.triangleVertices[t][2]);
  std::swap(doc.triangleNeighbours[t][0], doc.triangleNeighbours[t][2]);
  for (int32_t edge = 0; edge < 3; ++edge) {
    const int32_t u = doc.triangleNeighbours[t][edge];
    if (u < 0) {
      doc.edgeMatchCodes[t][edge] = 0;
    } else if (const auto match = matchTriangleEdge(doc, t, edge, u)) {
      linkEdges(doc, t, edge, u, *match);
    }
  }
}

}  // namespace

void labelMeshes(CFaltrixDoc& doc) {
  const int32_t n = doc.triangleCount;
  doc.boundarySegmentCount = 0;
  doc.isolatedTriangleCount = 0;
  doc.meshCount = 0;
  doc.sharedEdgeCount = 0;
  doc.meshIds.commit(0, n);
  doc.orientationSigns.commit(0, n);
  for (int32_t t = 0; t < n; ++t) {
    doc.meshIds[t] = 0;
    doc.orientationSigns[t] = 0;
  }
  if (n > 0) doc.orientationSigns[0] = 1;

  // Reserved for the largest mesh at once: growing by copies would touch twice the memory. Its
  // pages come from the kernel as the walk first reaches them.
  FixedArray<int32_t> queue(n);
  SharedEdgeLists shared;
  // Only the pairing needs the triangle boxes: a second thread computes them during the walk.
  forkJoin(
      doc.processorCount >= 2 && n >= kTwoThreadTriangleMinimum,
      [&] { computeTriangleBoxes(doc, 0, n); },
      [&] {
        for (int32_t t = 0; t < n; ++t) {
          if (allEdgesFree(doc.triangleNeighbours[t])) {
            doc.orientationSigns[t] = 1;
            doc.meshIds[t] = -1;
          } else if (doc.meshIds[t] == 0) {
            labelMesh(doc, t, queue, shared);
          }
        }
      });
  for (const auto& [first, end] : shared.meshes) {
    pairSharedEdges(doc, std::span(shared.triangles).subspan(first, end - first));
  }

  int32_t positive = 0;
  for (int32_t t = 0; t < n; ++t) {
    for (int32_t neighbour : doc.triangleNeighbours[t]) {
      if (neighbour < 0) ++doc.boundarySegmentCount;
    }
    if (doc.meshIds[t] == -1) ++doc.isolatedTriangleCount;
    if (doc.orientationSigns[t] == 1) ++positive;
  }
  const int32_t negative = n - positive;
  doc.reversedNormalCount = negative < positive ? negative : -positive;
  if (doc.reversedNormalCount == 0) return;

  // The smaller class is flipped; on a tie the +1 class.
  const int8_t flipped = doc.reversedNormalCount > 0 ? -1 : 1;
  for (int32_t t = 0; t < n; ++t) {
    if (doc.orientationSigns[t] == flipped) flipTriangle(doc, t);
  }
  doc.orientationCorrected = 1;
}

}  // namespace faltrix
