#include "analysis/neighbour_search.h"

#include <algorithm>
#include <vector>

#include "analysis/edge_match.h"
#include "analysis/fork_join.h"
#include "analysis/two_thread_sizes.h"

namespace faltrix {
namespace {

// Edge e of triangle t as the number 3t + e.
int32_t edgeOf(int32_t t, int32_t e) {
  return 3 * t + e;
}

int32_t lowEnd(const Corners& c, int32_t e) {
  return std::min(c[e], c[(e + 1) % 3]);
}

int32_t highEnd(const Corners& c, int32_t e) {
  return std::max(c[e], c[(e + 1) % 3]);
}

// A triangle edge with its higher end point in the upper half: sorting these numbers orders the
// edges of one lower end point by their other end, then by edge number.
using EdgeEntry = uint64_t;

EdgeEntry entryOf(int32_t high, int32_t edge) {
  return uint64_t(uint32_t(high)) << 32 | uint32_t(edge);
}

int32_t edgeOfEntry(EdgeEntry entry) {
  return static_cast<int32_t>(entry & 0xffff'ffffu);
}

int32_t highEndOfEntry(EdgeEntry entry) {
  return static_cast<int32_t>(entry >> 32);
}

// The triangle edges grouped by their lower end point, in each group ascending by edge number.
class EdgesByLowEnd {
 public:
  // `entries`: room for 3 × triangleCount entries. With `twoThreads`, each thread counts and
  // places the edges of one half of the triangles.
  EdgesByLowEnd(const CFaltrixDoc& doc, EdgeEntry* entries, bool twoThreads)
      : first_(FixedArray<int32_t>::committed(doc.pointCount + 1)), entries_(entries) {
    const int32_t n = doc.triangleCount;
    const int32_t split = twoThreads ? n / 2 : n;
    // The first half counts and later places its edges through `cursor`, the second half through
    // first_[p + 1]: after the second half has placed its edges, that is where point p + 1's
    // group starts.
    auto cursor = FixedArray<int32_t>::committed(doc.pointCount);
    const auto halves = [&](auto work) {
      forkJoin(
          twoThreads, [&] { work(0, split, cursor.data()); },
          [&] { work(split, n, first_.data() + 1); });
    };
    halves([&](int32_t begin, int32_t end, int32_t* counts) {
      for (int32_t t = begin; t < end; ++t) {
        for (int32_t e = 0; e < 3; ++e) ++counts[lowEnd(doc.triangleVertices[t], e)];
      }
    });
    int32_t start = 0;
    for (int32_t p = 0; p < doc.pointCount; ++p) {
      const int32_t firstHalf = cursor[p], secondHalf = first_[p + 1];
      cursor[p] = start;
      first_[p + 1] = start + firstHalf;
      start += firstHalf + secondHalf;
    }
    commitReservedMemory(entries_, 3 * static_cast<std::size_t>(n) * sizeof(EdgeEntry));
    halves([&](int32_t begin, int32_t end, int32_t* next) {
      for (int32_t t = begin; t < end; ++t) {
        const Corners& c = doc.triangleVertices[t];
        for (int32_t e = 0; e < 3; ++e) {
          entries_[next[lowEnd(c, e)]++] = entryOf(highEnd(c, e), edgeOf(t, e));
        }
      }
    });
  }

  EdgeEntry* begin(int32_t point) { return entries_ + first_[point]; }
  EdgeEntry* end(int32_t point) { return entries_ + first_[point + 1]; }

 private:
  FixedArray<int32_t> first_;  // zero from the kernel
  EdgeEntry* entries_;         // filled completely, so not zero-filled first
};

// Sets the entries of the triangle edges that join the same two points, ascending by edge number:
// one edge is free, two are neighbours (linked from the first), three or more are shared edges
// without a neighbour (-2, code 0).
void linkEdgeGroup(CFaltrixDoc& doc, const EdgeEntry* first, const EdgeEntry* last) {
  const std::ptrdiff_t count = last - first;
  if (count == 1) return;
  if (count == 2) {
    const int32_t edge = edgeOfEntry(first[0]), other = edgeOfEntry(first[1]);
    const int32_t t = edge / 3, e = edge % 3, u = other / 3;
    linkEdges(doc, t, e, u, *matchTriangleEdge(doc, t, e, u));
    return;
  }
  for (const EdgeEntry* entry = first; entry != last; ++entry) {
    const int32_t edge = edgeOfEntry(*entry);
    doc.triangleNeighbours[edge / 3][edge % 3] = -2;
  }
}

// Links the edges whose lower end is one of the points first … last − 1; advances an open
// progress bar per point when `reportProgress` is set.
void linkEdgesOfPoints(CFaltrixDoc& doc, EdgesByLowEnd& edges, int32_t first, int32_t last,
                       bool reportProgress) {
  for (int32_t p = first; p < last; ++p) {
    if (reportProgress) doc.advanceProgress(p - first);
    EdgeEntry* begin = edges.begin(p);
    EdgeEntry* end = edges.end(p);
    if (end - begin < 2) continue;
    std::sort(begin, end);
    for (EdgeEntry* group = begin; group != end;) {
      EdgeEntry* groupEnd = group + 1;
      while (groupEnd != end && highEndOfEntry(*groupEnd) == highEndOfEntry(*group)) ++groupEnd;
      linkEdgeGroup(doc, group, groupEnd);
      group = groupEnd;
    }
  }
}

}  // namespace

// An edge has as many neighbours as there are other triangle edges joining its two points, so the
// edges grouped by their end points give every entry without comparing triangles with each other.
void findNeighbours(CFaltrixDoc& doc, FixedArray<std::byte>& workspace) {
  const int32_t n = doc.triangleCount;
  const bool twoThreads = doc.processorCount >= 2 && n >= kTwoThreadTriangleMinimum;
  const auto clearEntries = [&](int32_t first, int32_t last) {
    doc.triangleNeighbours.commit(first, last);
    doc.edgeMatchCodes.commit(first, last);
    for (int32_t t = first; t < last; ++t) {
      doc.triangleNeighbours[t] = {-1, -1, -1};
      doc.edgeMatchCodes[t] = {0, 0, 0};
    }
  };
  forkJoin(
      twoThreads, [&] { clearEntries(0, n / 2); }, [&] { clearEntries(n / 2, n); });
  if (doc.progressBar) {
    doc.reporter->setProgressText("Schritt 2: Geometrie wird analysiert ...");
    doc.reporter->setProgressRange(0, 100);
  }
  static_assert(kNeighbourWorkspacePerTriangle == 3 * sizeof(EdgeEntry));
  EdgesByLowEnd edges(doc, reinterpret_cast<EdgeEntry*>(workspace.data()), twoThreads);
  if (!twoThreads) {
    doc.startProgress(doc.pointCount);
    linkEdgesOfPoints(doc, edges, 0, doc.pointCount, true);
    return;
  }
  // The groups of the two halves of the points share no triangle edge, so no entry; the caller's
  // half shows the progress.
  const int32_t half = doc.pointCount / 2;
  doc.startProgress(doc.pointCount - half);
  forkJoin(
      true, [&] { linkEdgesOfPoints(doc, edges, 0, half, false); },
      [&] { linkEdgesOfPoints(doc, edges, half, doc.pointCount, true); });
}

}  // namespace faltrix
