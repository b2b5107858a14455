// Tessellation of the scene readers' primitive shapes: box, sphere, cone and cylinder, centred at
// the origin with the y axis up. Every corner passes through `transform` once, then the facets go
// to `sink`. `tolerance` is the largest distance allowed between a facet and the true surface.
#pragma once

#include "convert/facet_sink.h"
#include "convert/scene_transform.h"

namespace faltrix {

// Segments of a full circle of `radius` so that no chord is further than `tolerance` from it:
// ⌊π / acos((r − t)/r)⌋ + 1, at least 3. A radius of 0 counts as 1; a tolerance below 1e−6 or
// not below r becomes 0.001 (r/10 for radii up to 0.001).
int segmentCount(double radius, double tolerance);
// The segment count of cones and cylinders, limited to 8 … 499.
int ringSegmentCount(double radius, double tolerance);

struct ShapeOutput {
  const SceneTransform& transform;
  FacetSink& sink;
};

// Box of the given width (x), height (y) and depth (z): 12 facets facing outwards.
void writeBox(double width, double height, double depth, ShapeOutput out);
// Sphere of 2d meridians and d latitude bands (d from the segment count, odd, 8 … 499):
// 4d(d − 1) facets.
void writeSphere(double radius, double tolerance, ShapeOutput out);

struct RoundParts {
  bool sides = true;
  bool top = true;  // cylinders only
  bool bottom = true;
};

// Cone with its base at y = −height/2 and its apex at +height/2.
void writeCone(double radius, double height, double tolerance, RoundParts parts, ShapeOutput out);
void writeCylinder(double radius, double height, double tolerance, RoundParts parts,
                   ShapeOutput out);

}  // namespace faltrix
