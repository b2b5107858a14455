/*
 * Chooses the coordinate grid for a bounding box. The box is widened, a step is picked from the
 * decade of its largest extent and then adjusted, and start and end are snapped to multiples of
 * the step. The value lists and plane positions are derived from that layout, with lines counted
 * through stepCount.
 */
#include "viewcore/grid_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace faltrix {
namespace {

// Lines are counted from the step so that rounding never adds or drops one.
int stepCount(const GridLayout& grid, int axis) {
  // 0.3 / 0.1 comes out as 2.999…, so truncation would drop the last line; lround gives 3.
  return static_cast<int>(std::lround((grid.end[axis] - grid.start[axis]) / grid.step));
}

double decadeStep(double largest) {
  // For largest 50, log10(50.1) ≈ 1.7, which gives case 1.
  switch (static_cast<int>(std::log10(largest + 0.1))) {
    case 0:
      return 0.1;
    case 1:
      return 1.0;
    case 2:
      return 10.0;
    case 3:
      return 100.0;
    default:
      return 1000.0;
  }
}

}  // namespace

std::string gridValueText(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

GridLayout gridLayoutFor(const Vec3& min, const Vec3& max) {
  Vec3 lo{}, hi{};
  bool usable = true;
  for (int i = 0; i < 3; ++i)
    usable = usable && std::isfinite(min[i]) && std::isfinite(max[i]) && min[i] <= max[i];
  if (usable) lo = min, hi = max;
  double largest = 0.0, smallest = 0.0;
  for (int i = 0; i < 3; ++i) {
    lo[i] -= 0.1;
    hi[i] += 0.1;
    const double extent = hi[i] - lo[i];
    largest = i == 0 ? extent : std::max(largest, extent);
    smallest = i == 0 ? extent : std::min(smallest, extent);
  }
  // An unusable box stays at 0..0, and its extent of 0.2 is raised to 1 here.
  if (largest < 1.0) largest = smallest = 1.0;

  GridLayout grid;
  double w = decadeStep(largest);
  // Repeated rather than once, so that huge models keep their ~30 steps instead of millions.
  while (largest / w > 30.0) w *= 10.0;
  if (largest / w < 6.0) w /= 2.0, grid.halfStep = true;
  if (smallest / w < 3.0) w /= 2.0, grid.halfStep = true;
  // For largest 1, step 0.1 gives 10 steps, which neither halving test changes, and the step is
  // then raised to 1.
  if (w < 1.0) w = 1.0, grid.halfStep = false;
  // A step of 2.5 comes from halving 10 twice, e.g. largest 50 (5 < 6) and smallest 12 (2.4 < 3);
  // it becomes 5.
  if (w > 2.0 && w < 3.0) w = 5.0, grid.halfStep = true;
  grid.step = w;
  for (int i = 0; i < 3; ++i) {
    grid.start[i] = std::floor(lo[i] / w) * w;
    grid.end[i] = std::ceil(hi[i] / w) * w;
    const double startLength = static_cast<double>(gridValueText(grid.start[i]).size());
    const double endLength = static_cast<double>(gridValueText(grid.end[i]).size());
    // The room is 0.4·w per character plus w/4: a start of −5 with w 5 gives −5 − 4 − 1.25 =
    // −10.25.
    grid.labelMin[i] = grid.start[i] - startLength * w * 0.4 - w / 4;
    grid.labelMax[i] = grid.end[i] + endLength * w * 0.4 + w / 4;
  }
  return grid;
}

std::vector<double> gridMajorValues(const GridLayout& grid, int axis) {
  std::vector<double> values;
  for (int i = 0, n = stepCount(grid, axis); i <= n; ++i)
    values.push_back(grid.start[axis] + i * grid.step);
  return values;
}

std::string gridLabelText(const GridLayout& grid, int axis) {
  std::string text;
  for (double v : gridMajorValues(grid, axis)) {
    if (!text.empty()) text += '\n';
    text += gridValueText(v);
  }
  return text;
}

std::vector<double> gridHalfValues(const GridLayout& grid, int axis) {
  std::vector<double> values;
  if (grid.halfStep) return values;
  for (int i = 0, n = stepCount(grid, axis); i < n; ++i)
    values.push_back(grid.start[axis] + (i + 0.5) * grid.step);
  return values;
}

std::vector<double> gridFineValues(const GridLayout& grid, int axis) {
  const int perStep = grid.halfStep ? 5 : 10;
  const double fine = grid.step / perStep;
  std::vector<double> values;
  for (int i = 0, n = stepCount(grid, axis) * perStep; i <= n; ++i)
    if (i % 5 != 0) values.push_back(grid.start[axis] + i * fine);
  return values;
}

double gridPlaneOffset(const GridLayout& grid, int axis, double viewComponent) {
  // A zero component counts as looking along +axis.
  return viewComponent < 0.0 ? grid.start[axis] - grid.step / 4 : grid.end[axis] + grid.step / 4;
}

double gridLabelHeight(const GridLayout& grid, bool largeDigits) {
  return largeDigits ? 0.4 * grid.step : grid.step / 3;
}

}  // namespace faltrix
