// The transformation list and group levels of the scene readers (Open Inventor, VRML).
// Matrices are 4 × 4 doubles, row-major m[r·4 + c]: the upper 3 × 3 block is the linear part for
// column vectors, m[12], m[13], m[14] the translation; m[3], m[7], m[11] and m[15] are not used.
// Capacities are fixed: 2000 matrices and 1000 levels; a push or open beyond them is refused with
// false, and the caller ends its walk.
#pragma once

#include <array>

#include "geom/vector3.h"

namespace faltrix {

using Matrix4 = std::array<double, 16>;

Matrix4 identityMatrix();
Matrix4 translationMatrix(const Vec3& t);
Matrix4 scaleMatrix(const Vec3& s);
// Rotation by `angle` radians about `axis`, taken as given (not normalised here).
Matrix4 rotationMatrix(const Vec3& axis, double angle);
// 16 values given row by row in the row-vector convention (the last column is not used).
Matrix4 matrixFromRowVectorValues(const double values[16]);

// The fields of a transform node; a field not given pushes nothing.
struct TransformFields {
  Vec3 translation{0, 0, 0};
  Vec3 center{0, 0, 0};
  Vec3 rotationAxis{0, 0, 1};
  double rotationAngle = 0;
  Vec3 scale{1, 1, 1};
  Vec3 scaleOrientationAxis{0, 0, 1};
  double scaleOrientationAngle = 0;
  bool hasTranslation = false;
  bool hasCenter = false;
  bool hasRotation = false;
  bool hasScale = false;
  bool hasScaleOrientation = false;
};

class SceneTransform {
 public:
  static constexpr int kMaxMatrices = 2000;
  static constexpr int kMaxLevels = 1000;

  // Empty list with the top level (level 0) open at depth 0.
  SceneTransform() { reset(); }
  void reset();

  // Appends m and counts it in the innermost level; false when the list is full.
  bool push(const Matrix4& m);
  // Pushes T, C, R, O, S, O⁻¹, −C for the given fields, so a point is mapped by
  // T·C·R·O·S·O⁻¹·C⁻¹. False when the list is full (what was pushed stays counted in the level).
  bool pushTransform(const TransformFields& fields);

  // Opens a level at brace depth `depth`; `separator` makes points inside see only the
  // matrices of this level. False when 1000 levels are open.
  bool openLevel(int depth, bool separator = false);
  // Closes the innermost level (never level 0) and removes its matrices.
  void closeLevel();
  // Removes the matrices pushed in the innermost level, keeping the level open.
  void clearLevelMatrices();

  int levelCount() const { return levelCount_; }
  int innermostDepth() const { return levels_[levelCount_ - 1].depth; }

  // Applies the list to p, innermost (newest) matrix first.
  Vec3 apply(const Vec3& p) const;

 private:
  struct Level {
    int depth;
    int matrices;
    bool separator;
  };
  std::array<Matrix4, kMaxMatrices> matrices_;
  std::array<Level, kMaxLevels> levels_;
  int matrixCount_ = 0;
  int levelCount_ = 0;
};

}  // namespace faltrix
