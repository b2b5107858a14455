// A rotation about an axis through a centre, set up once and applied to many points.
#pragma once

#include "geom/vector3.h"

namespace faltrix {

class Rotation {
 public:
  // Angle in degrees, brought into 0 … 360; the axis is normalised (a zero axis is kept as is,
  // which makes the rotation the identity).
  Rotation(const Vec3& centre, const Vec3& axis, double angleDegrees);

  // Rodrigues form: v cos + (k × v) sin + k (k · v)(1 − cos), about the centre for points.
  Vec3 rotatePoint(const Vec3& point) const;
  Vec3 rotateDirection(const Vec3& direction) const;

  double cosine() const { return cosine_; }
  double sine() const { return sine_; }

 private:
  Vec3 centre_;
  Vec3 axis_;
  double cosine_;
  double sine_;
};

}  // namespace faltrix
