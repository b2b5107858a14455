/*
 * Searches RGB space for colours that stand apart from two given colours, black and white. Four
 * start points lie 64 units around a centre on the line through a and b. Each pass turns those
 * points and their complements into candidates and keeps any that pass tooCloseColor against every
 * reference; the kept ones then join the references. The next points are the complements,
 * stretched per channel and turned 34° about the axis between the two references picked by the
 * anchor and target indices.
 */
#include "viewcore/contrast_colors.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "geom/rotation.h"
#include "geom/vector3.h"

namespace faltrix {
namespace {

Vec3 toPoint(ColorRef c) {
  return {double(redOf(c)), double(greenOf(c)), double(blueOf(c))};
}

// Rounds half away from zero and keeps the low 8 bits, as a colour channel.
int channelOf(double value) {
  // For example, 300 gives 44 and −1 gives 255.
  return static_cast<int>(std::lround(value) & 0xFF);
}

ColorRef toColor(const Vec3& p) {
  return makeColor(channelOf(p[0]), channelOf(p[1]), channelOf(p[2]));
}

Vec3 along(const Vec3& origin, const Vec3& direction, double t) {
  return {origin[0] + t * direction[0], origin[1] + t * direction[1], origin[2] + t * direction[2]};
}

// The centre of the first four candidates: on the line from a towards b, where one channel sits
// in the middle of the widest stretch of 0 … 255 left free by the two colours.
void startLine(ColorRef a, ColorRef b, Vec3& direction, Vec3& centre) {
  const Vec3 pa = toPoint(a);
  if (a == b) {
    direction = {1.0, 0.0, 0.0};
    centre = pa;
    // With equal colours, red moves to the middle of its larger free side: 40 becomes 147.5 and
    // 200 becomes 100.
    centre[0] = pa[0] <= 127.5 ? (pa[0] + 255.0) * 0.5 : pa[0] * 0.5;
    return;
  }
  direction = difference(toPoint(b), pa);
  normalise(direction);
  centre = pa;
  const Vec3 pb = toPoint(b);
  double widest = 0.0;
  double middle = 0.0;
  for (int ch = 0; ch < 3; ++ch) {
    if (pa[ch] == pb[ch]) continue;
    const double lo = std::min(pa[ch], pb[ch]);
    const double hi = std::max(pa[ch], pb[ch]);
    const double starts[3] = {0.0, lo, hi};
    const double ends[3] = {lo, hi, 255.0};
    bool found = false;
    for (int k = 0; k < 3; ++k) {
      // widest is shared by all channels, so the centre follows only the channel with the widest
      // gap. For a (10,0,0) and b (50,0,0) the gaps are 10, 40 and 205, which puts the centre at
      // (152.5,0,0), beyond b.
      if (ends[k] - starts[k] > widest) {
        widest = ends[k] - starts[k];
        middle = (starts[k] + ends[k]) * 0.5;
        found = true;
      }
    }
    if (found) centre = along(pa, direction, (middle - pa[ch]) / direction[ch]);
  }
}

// Two unit vectors perpendicular to d and to each other.
void perpendicularPair(const Vec3& d, Vec3& u, Vec3& v) {
  const double x = d[0], y = d[1], z = d[2];
  if (x == 0.0) {
    u = {1.0, 0.0, 0.0};
  } else if (y == 0.0) {
    u = z == 0.0 ? Vec3{0.0, 1.0, 0.0} : Vec3{-z, 0.0, x};
  } else {
    u = z == 0.0 ? Vec3{-y, x, 0.0} : Vec3{-z / x, 0.0, 1.0};
  }
  // The sign is fixed so that the first nonzero of u's x and y is positive.
  if (u[0] < 0.0 || (u[0] == 0.0 && u[1] < 0.0)) u = negated(u);
  normalise(u);
  cross(d, u, v, true);
}

}  // namespace

bool tooCloseColor(ColorRef c, ColorRef reference) {
  const int dr = std::abs(redOf(c) - redOf(reference));
  const int dg = std::abs(greenOf(c) - greenOf(reference));
  const int db = std::abs(blueOf(c) - blueOf(reference));
  // Black against (60, 60, 30): red plus green is 120 and passes, but the sum of 150 does not, so
  // the two are not too close.
  return dr < 64 && dg < 64 && db < 64 && dr + dg < 144 && dr + dg + db < 144;
}

std::vector<ColorRef> computeContrastColors(ColorRef a, ColorRef b, int n) {
  std::vector<ColorRef> result;
  // An out-of-range n gives an empty list; anchor 0 and target 1 index a and b.
  if (n < 1 || n > MaxContrastColors) return result;
  std::vector<ColorRef> references{a, b, 0x000000, 0xFFFFFF};

  Vec3 direction, centre, u, v;
  startLine(a, b, direction, centre);
  perpendicularPair(direction, u, v);
  std::array<Vec3, 4> points{along(centre, u, 64.0), along(centre, v, 64.0),
                             along(centre, u, -64.0), along(centre, v, -64.0)};

  std::size_t anchor = 0, target = 1;
  int failures = 0;
  for (int pass = 0; pass < MaxContrastPasses; ++pass) {
    std::array<ColorRef, 8> candidates;
    for (int i = 0; i < 4; ++i) {
      candidates[i] = toColor(points[i]);
      candidates[i + 4] = ~candidates[i] & 0xFFFFFF;
    }
    for (ColorRef candidate : candidates) {
      bool close = false;
      for (ColorRef reference : references) close = close || tooCloseColor(candidate, reference);
      if (close) continue;
      references.push_back(candidate);
      result.push_back(candidate);
      if (static_cast<int>(result.size()) == n) return result;
    }

    if (!result.empty()) {
      failures = 0;
      ++anchor;
      // After progress the axis moves on: six colours found move the target by 3.
      target += result.size() <= 2 ? 1 : result.size() / 2;
    } else {
      if (++failures >= 10) break;
      // Without progress the target advances while a later reference exists, otherwise the anchor
      // advances while it is below the target.
      if (target + 1 < references.size()) {
        ++target;
      } else if (anchor + 1 < target) {
        ++anchor;
      }
    }
    // Both indices stay inside the filled part of the reference list.
    target = std::min(target, references.size() - 1);
    anchor = std::min(anchor, references.size() - 1);

    const Vec3 axisOrigin = toPoint(references[anchor]);
    const Rotation rotation(axisOrigin, difference(toPoint(references[target]), axisOrigin), 34.0);
    for (int i = 0; i < 4; ++i) {
      const Vec3 c = toPoint(candidates[i + 4]);
      // Channels that go past 255 wrap through channelOf.
      points[i] = rotation.rotatePoint({c[0] * 1.11, c[1] * 1.22, c[2] * 1.33});
    }
  }
  return result;
}

}  // namespace faltrix
