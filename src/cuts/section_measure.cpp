#include "cuts/section_measure.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "geom/float_order.h"
#include "model/statistics.h"

namespace faltrix {
namespace {

using Edge = std::pair<int32_t, int32_t>;  // node from → node to

// Numbers the distinct segment ends and returns the segments as node pairs, each once, without
// zero-length segments and without pairs that run both ways.
std::vector<Edge> segmentEdges(const std::vector<CutSegment>& segments, std::vector<Vec3>& nodes) {
  // Ends compared through their keys: a total order, so a NaN among them (a model with invalid
  // coordinates) finds its own node like any other end. −0.0 and +0.0 are one end.
  using Keys = std::array<uint64_t, 3>;
  std::vector<Keys> keys;
  keys.reserve(2 * segments.size());
  for (const CutSegment& s : segments) {
    keys.push_back(ascendingKeys(s.a));
    keys.push_back(ascendingKeys(s.b));
  }
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  const auto node = [&](const Vec3& p) {
    return static_cast<int32_t>(std::lower_bound(keys.begin(), keys.end(), ascendingKeys(p)) -
                                keys.begin());
  };
  nodes.assign(keys.size(), Vec3{});
  for (const CutSegment& s : segments) {
    nodes[node(s.a)] = s.a;
    nodes[node(s.b)] = s.b;
  }
  std::vector<Edge> edges;
  edges.reserve(segments.size());
  for (const CutSegment& s : segments) {
    const Edge e{node(s.a), node(s.b)};
    if (e.first != e.second) edges.push_back(e);
  }
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  std::vector<Edge> kept;
  kept.reserve(edges.size());
  for (const Edge& e : edges)
    if (!std::binary_search(edges.begin(), edges.end(), Edge{e.second, e.first})) kept.push_back(e);
  return kept;
}

}  // namespace

SectionMeasure measureSection(const std::vector<CutSegment>& segments, const Vec3& planeNormal) {
  SectionMeasure result;
  std::vector<Vec3> nodes;
  const std::vector<Edge> edges = segmentEdges(segments, nodes);  // sorted by start node
  const std::size_t nodeCount = nodes.size();
  std::vector<std::size_t> firstOut(nodeCount + 1, 0), nextOut(nodeCount);
  std::vector<int32_t> inDegree(nodeCount, 0);
  for (const Edge& e : edges) {
    ++firstOut[e.first + 1];
    ++inDegree[e.second];
  }
  for (std::size_t i = 0; i < nodeCount; ++i) firstOut[i + 1] += firstOut[i];
  for (std::size_t i = 0; i < nodeCount; ++i) nextOut[i] = firstOut[i];

  // Follows unused segments from `start` as far as they go; true when the walk came back.
  const auto walk = [&](int32_t start, double& twiceArea) {
    int32_t at = start;
    twiceArea = 0.0;
    const Vec3& origin = nodes[start];
    while (nextOut[at] < firstOut[at + 1]) {
      const int32_t to = edges[nextOut[at]++].second;
      const Vec3& a = nodes[at];
      const Vec3& b = nodes[to];
      result.perimeter += distance(a, b);
      Vec3 product;
      cross(difference(a, origin), difference(b, origin), product);
      twiceArea += dot(product, planeNormal);
      at = to;
    }
    return at == start;
  };

  double twiceArea = 0.0, loopArea;
  // Chains first, from every node with more segments leaving than arriving, so each is walked
  // whole; what remains are loops.
  for (std::size_t i = 0; i < nodeCount; ++i) {
    for (int32_t starts = static_cast<int32_t>(firstOut[i + 1] - firstOut[i]) - inDegree[i];
         starts > 0 && nextOut[i] < firstOut[i + 1]; --starts) {
      walk(static_cast<int32_t>(i), loopArea);
      ++result.openChains;
    }
  }
  for (std::size_t i = 0; i < nodeCount; ++i) {
    while (nextOut[i] < firstOut[i + 1]) {
      if (walk(static_cast<int32_t>(i), loopArea)) {
        ++result.closedLoops;
        twiceArea += loopArea;
      } else {
        ++result.openChains;
      }
    }
  }
  if (result.openChains == 0) result.area = 0.5 * (twiceArea < 0.0 ? -twiceArea : twiceArea);
  return result;
}

std::string sectionFigures(const SectionMeasure& section) {
  if (section.closedLoops == 0 && section.openChains == 0) return "leer";
  std::string text = "Fläche ";
  text += section.openChains == 0 ? measureNumber(section.area) : "–";
  text += "  Umfang " + measureNumber(section.perimeter);
  text += "  Umrisse " + std::to_string(section.closedLoops);
  if (section.openChains > 0) text += "  offen " + std::to_string(section.openChains);
  return text;
}

std::string sectionText(const SectionMeasure& section) {
  return "Schnitt: " + sectionFigures(section);
}

}  // namespace faltrix
