// Layout of the coordinate grid around the model: step, line positions and value labels.
#pragma once

#include <string>
#include <vector>

#include "geom/vector3.h"

namespace faltrix {

struct GridLayout {
  double step = 1.0;            // distance w of the major lines
  bool halfStep = false;        // the step was halved: no dashed middle lines
  Vec3 start{}, end{};          // first and last major line per axis (multiples of step)
  Vec3 labelMin{}, labelMax{};  // the grid box widened by room for the value labels
};

// The grid for a model box min..max (widened by 0.1 on every side). About 30 major steps at most
// along the largest extent and never less than 1 unit per step. A box that is not finite or not
// ordered (an empty model) gives the grid of the box 0..0.
GridLayout gridLayoutFor(const Vec3& min, const Vec3& max);

// A grid value as printed with "%g".
std::string gridValueText(double value);

// The major line values of one axis (start, start + w, … end).
std::vector<double> gridMajorValues(const GridLayout& grid, int axis);

// The value labels of one axis as "%g" texts separated by line feeds.
std::string gridLabelText(const GridLayout& grid, int axis);

// Dashed lines halfway between major lines (none when the step was halved).
std::vector<double> gridHalfValues(const GridLayout& grid, int axis);

// Dotted fine lines every w / 5 (halved step) or w / 10, leaving out every fifth position.
std::vector<double> gridFineValues(const GridLayout& grid, int axis);

// Where the plane normal to `axis` lies: on the far side of the grid box as seen along a view
// direction whose component on that axis is `viewComponent`.
double gridPlaneOffset(const GridLayout& grid, int axis, double viewComponent);

// Height of the value labels.
double gridLabelHeight(const GridLayout& grid, bool largeDigits);

}  // namespace faltrix
