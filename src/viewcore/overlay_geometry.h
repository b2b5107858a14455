// The geometry of the two diagnostic overlays, computed from the model store without drawing:
// boundary segments (edges whose neighbour entry is negative) with their end points, the outlines
// of isolated triangles, and the triangle normals as lines from the centroids. Hidden triangles
// contribute nothing.
#pragma once

#include <vector>

#include "model/modelstore.h"

namespace faltrix {

// Line vertices in pairs (start, end) and single points.
struct OverlayLines {
  std::vector<Point3f> lines;
  std::vector<Point3f> points;
};

// Visible mesh triangles (mesh id other than -1): one line per edge without a neighbour, edge i
// running from corner i to corner i + 1 (the third closing to corner 0); with `endPoints` the same
// corner pairs again as points.
OverlayLines meshBoundarySegments(const CFaltrixDoc& doc, bool endPoints);

// Visible isolated triangles (mesh id -1): all three edges; with `endPoints` the three corners.
OverlayLines isolatedBoundarySegments(const CFaltrixDoc& doc, bool endPoints);

// The automatic normal length: h = sqrt((dx·dy + dy·dz + dz·dx) / n) over the bounding box
// extents and the n triangles, rounded up to two decimals (three when h < 0.01). 10 without
// triangles or when the result is not positive (a flat or degenerate box).
double automaticNormalLength(const CFaltrixDoc& doc);

// One line per visible triangle, from its centroid to centroid + length · normal.
std::vector<Point3f> normalLines(const CFaltrixDoc& doc, double length);

}  // namespace faltrix
