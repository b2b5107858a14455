#include "analysis/raw_corners.h"

#include <algorithm>
#include <cstring>

#include "analysis/point_search.h"
#include "analysis/radix_order.h"
#include "analysis/topology.h"
#include "analysis/two_thread_sizes.h"

namespace faltrix {
namespace {

bool bitwiseEqual(const Point3f& a, const Point3f& b) {
  return std::memcmp(a.data(), b.data(), sizeof(Point3f)) == 0;
}

bool sameKeys(const Point3f& a, const Point3f& b) {
  for (int axis = 0; axis < 3; ++axis) {
    if (ascendingFloatKey(a[axis]) != ascendingFloatKey(b[axis])) return false;
  }
  return true;
}

// The points of all tables one after the other, each table copied on its reader's thread;
// offsets[k] is where table k's points begin.
FixedArray<Point3f> concatenatedPoints(const std::vector<CornerTable>& tables,
                                       std::vector<int32_t>& offsets) {
  int32_t total = 0;
  for (const CornerTable& table : tables) {
    offsets.push_back(total);
    total += table.size();
  }
  FixedArray<Point3f> points(total);
  if (!points) return points;
  forEachCornerTable(tables.size(), [&](int32_t k, bool) {
    points.commit(offsets[k], offsets[k] + tables[k].size());
    std::copy(tables[k].points(), tables[k].points() + tables[k].size(),
              points.data() + offsets[k]);
  });
  return points;
}

// The map of every chunk: its table's part of `map`, which is indexed like the concatenated points.
std::vector<CornerMapPart> chunkMaps(const std::vector<CornerChunk>& chunks,
                                     const std::vector<int32_t>& offsets, const int32_t* map) {
  std::vector<CornerMapPart> parts;
  for (const CornerChunk& chunk : chunks) {
    parts.push_back({chunk.firstTriangle, map + offsets[chunk.table]});
  }
  return parts;
}

// Numbers the sorted candidates order[first … last − 1] from 0 on: bitwise-equal neighbours in
// the order are one point, and the candidate before `first` counts as the point before. Writes
// each new point to points[number] and each candidate's number to rank (−1 for those of the point
// before). Returns the count of new points, or −1 when two different candidates sort as equal
// (+0.0 against −0.0): the runs of the raw corners then depend on their facet order, which only
// the full sort gives.
int32_t numberRange(const Point3f* candidates, const int32_t* order, int32_t first, int32_t last,
                    Point3f* points, int32_t* rank) {
  int32_t count = 0;
  const Point3f* previous = first > 0 ? &candidates[order[first - 1]] : nullptr;
  for (int32_t i = first; i < last; ++i) {
    const Point3f& point = candidates[order[i]];
    if (!previous || !bitwiseEqual(point, *previous)) {
      if (previous && sameKeys(point, *previous)) return -1;
      points[count++] = point;
    }
    rank[order[i]] = count - 1;
    previous = &point;
  }
  return count;
}

// Numbers all sorted candidates into doc.points and rank; false as numberRange. On two threads
// the second half is numbered on its own, and then moved behind the first half's points.
bool numberSortedCandidates(CFaltrixDoc& doc, const Point3f* candidates, const int32_t* order,
                            int32_t count, int32_t* rank) {
  const int32_t split = count / 2;
  FixedArray<Point3f> laterPoints;
  if (doc.processorCount >= 2 && count >= kTwoThreadTriangleMinimum) {
    laterPoints = FixedArray<Point3f>(count - split);
  }
  if (!laterPoints) {
    doc.points.commit(0, count);  // at most one point per candidate
    doc.pointCount = numberRange(candidates, order, 0, count, doc.points.data(), rank);
    return doc.pointCount >= 0;
  }
  int32_t earlier = 0, later = 0;
  forkJoin(
      true,
      [&] {
        laterPoints.commit(0, count - split);
        later = numberRange(candidates, order, split, count, laterPoints.data(), rank);
      },
      [&] {
        doc.points.commit(0, split);
        earlier = numberRange(candidates, order, 0, split, doc.points.data(), rank);
      });
  if (earlier < 0 || later < 0) return false;
  doc.points.commit(earlier, earlier + later);
  std::copy(laterPoints.data(), laterPoints.data() + later, doc.points.data() + earlier);
  const int32_t middle = split + (count - split) / 2;
  const auto renumber = [&](int32_t first, int32_t last) {
    for (int32_t i = first; i < last; ++i) rank[order[i]] += earlier;
  };
  forkJoin(
      true, [&] { renumber(split, middle); }, [&] { renumber(middle, count); });
  doc.pointCount = earlier + later;
  return true;
}

// The full sort over every raw corner, for models with +0.0 and −0.0 in equal places.
void shareEveryRawCorner(CFaltrixDoc& doc, const Point3f* candidates,
                         const std::vector<CornerMapPart>& candidateParts) {
  const int32_t n = doc.triangleCount;
  FixedArray<Point3f> raw(3 * static_cast<std::size_t>(n));
  int32_t rawCount = 0;
  for (std::size_t k = 0; k < candidateParts.size(); ++k) {
    const int32_t last = k + 1 < candidateParts.size() ? candidateParts[k + 1].firstTriangle : n;
    for (int32_t t = candidateParts[k].firstTriangle; t < last; ++t) {
      Corners& c = doc.triangleVertices[t];
      if (c == kNonFiniteFacet) continue;
      for (int32_t j = 0; j < 3; ++j) {
        raw[rawCount] = candidates[candidateParts[k].map[c[j]]];
        c[j] = rawCount++;
      }
    }
  }
  const std::vector<int32_t> map = mergeExactPoints(doc, raw.data(), rawCount);
  remapAndRemoveDegenerate(doc, {{0, map.data()}});
}

}  // namespace

std::vector<CornerTable> cornerTablesForFacets(int32_t facetCount, int32_t processorCount) {
  const int32_t tableCount = processorCount >= 2 && facetCount >= kTwoThreadTriangleMinimum ? 2 : 1;
  std::vector<CornerTable> tables;
  for (int32_t k = 0; k < tableCount; ++k) {
    tables.emplace_back(facetCount, facetCount / tableCount);
    if (!tables.back()) return {};
  }
  return tables;
}

void shareCornerTables(CFaltrixDoc& doc, NumberedCorners corners) {
  std::vector<int32_t> offsets;
  const FixedArray<Point3f> candidates = concatenatedPoints(corners.tables, offsets);
  const int32_t count = offsets.back() + corners.tables.back().size();
  corners.tables.clear();

  auto order = FixedArray<int32_t>::committed(count);
  auto rank = FixedArray<int32_t>::committed(count);
  sortPoints(candidates.data(), count, order.data(), doc.processorCount);
  if (numberSortedCandidates(doc, candidates.data(), order.data(), count, rank.data())) {
    order = FixedArray<int32_t>();
    remapAndRemoveDegenerate(doc, chunkMaps(corners.chunks, offsets, rank.data()));
  } else {
    std::vector<int32_t> identity(count);
    for (int32_t i = 0; i < count; ++i) identity[i] = i;
    shareEveryRawCorner(doc, candidates.data(),
                        chunkMaps(corners.chunks, offsets, identity.data()));
  }
  computeBounds(doc);
}

void shareRawCorners(CFaltrixDoc& doc, const Point3f* rawPoints) {
  const int32_t n = doc.triangleCount;
  NumberedCorners corners{cornerTablesForFacets(n, doc.processorCount), {}};
  if (corners.tables.empty()) return;
  const auto tableCount = static_cast<int32_t>(corners.tables.size());
  for (int32_t k = 0; k < tableCount; ++k) {
    corners.chunks.push_back({static_cast<int32_t>(int64_t(n) * k / tableCount), k});
  }
  forEachCornerTable(corners.tables.size(), [&](int32_t k, bool) {
    const int32_t end = k + 1 < tableCount ? corners.chunks[k + 1].firstTriangle : n;
    for (int32_t t = corners.chunks[k].firstTriangle; t < end; ++t) {
      Corners& c = doc.triangleVertices[t];
      const Point3f facet[3] = {rawPoints[c[0]], rawPoints[c[1]], rawPoints[c[2]]};
      c = corners.tables[k].addFacet(facet);
    }
  });
  shareCornerTables(doc, std::move(corners));
}

}  // namespace faltrix
