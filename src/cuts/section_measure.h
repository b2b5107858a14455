// The section of a planar cut measured: its segments joined into loops, the enclosed area and the
// perimeter.
#pragma once

#include <string>
#include <vector>

#include "cuts/cut_segments.h"

namespace faltrix {

struct SectionMeasure {
  int closedLoops = 0;
  int openChains = 0;  // chains that end without closing: the model is open there
  // Enclosed area of the closed loops, outer loops positive and holes negative (all signs turned
  // when the model faces inwards); 0 when a chain is open.
  double area = 0.0;
  double perimeter = 0.0;  // length of every segment, open chains included
};

// Joins the oriented segments of cutSegments at bitwise-equal ends. A segment given twice counts
// once; a segment given in both directions (a ridge touching the plane) encloses nothing and is
// dropped. `planeNormal` is the cut's normal (unit length). Where more than two segments meet, the
// loops are split there, which changes neither area nor perimeter.
SectionMeasure measureSection(const std::vector<CutSegment>& segments, const Vec3& planeNormal);

// "Fläche 100  Umfang 40  Umrisse 1", with "  offen 2" and the area "–" when chains are open,
// "leer" without segments.
std::string sectionFigures(const SectionMeasure& section);
// "Schnitt: " and the figures.
std::string sectionText(const SectionMeasure& section);

}  // namespace faltrix
