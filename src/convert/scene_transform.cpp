/*
 * Builds the 4 × 4 matrices of scene transforms and keeps them as one list divided into group
 * levels. push counts each matrix in the innermost level, closeLevel and clearLevelMatrices take
 * that level's count off the end of the list, and apply runs a point through the list newest
 * first. Matrices are only ever added to the innermost level and opened levels start with none, so
 * that level's matrices are always the last on the list, which the counted removal relies on.
 */
#include "convert/scene_transform.h"

#include <cmath>

namespace faltrix {

Matrix4 identityMatrix() {
  Matrix4 m{};
  m[0] = m[5] = m[10] = m[15] = 1;
  return m;
}

Matrix4 translationMatrix(const Vec3& t) {
  Matrix4 m = identityMatrix();
  m[12] = t[0];
  m[13] = t[1];
  m[14] = t[2];
  return m;
}

Matrix4 scaleMatrix(const Vec3& s) {
  Matrix4 m = identityMatrix();
  m[0] = s[0];
  m[5] = s[1];
  m[10] = s[2];
  return m;
}

Matrix4 rotationMatrix(const Vec3& axis, double angle) {
  // The axis-angle rotation formula written into the upper 3 × 3 block, with t = 1 − cos(angle).
  const double c = std::cos(angle), s = std::sin(angle), t = 1 - c;
  const double x = axis[0], y = axis[1], z = axis[2];
  Matrix4 m = identityMatrix();
  m[0] = t * x * x + c;
  m[1] = t * x * y - s * z;
  m[2] = t * x * z + s * y;
  m[4] = t * x * y + s * z;
  m[5] = t * y * y + c;
  m[6] = t * y * z - s * x;
  m[8] = t * x * z - s * y;
  m[9] = t * y * z + s * x;
  m[10] = t * z * z + c;
  return m;
}

Matrix4 matrixFromRowVectorValues(const double values[16]) {
  Matrix4 m = identityMatrix();
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) m[c * 4 + r] = values[r * 4 + c];
  m[12] = values[12];
  m[13] = values[13];
  m[14] = values[14];
  return m;
}

void SceneTransform::reset() {
  matrixCount_ = 0;
  levelCount_ = 1;
  levels_[0] = Level{0, 0, false};
}

bool SceneTransform::push(const Matrix4& m) {
  if (matrixCount_ >= kMaxMatrices) return false;
  matrices_[matrixCount_++] = m;
  ++levels_[levelCount_ - 1].matrices;
  return true;
}

bool SceneTransform::pushTransform(const TransformFields& f) {
  bool ok = true;
  // ok && stops any push after the first refused one. The pushes follow the written order, so the
  // −C translation, pushed last, is the first applied to a point.
  if (f.hasTranslation) ok = ok && push(translationMatrix(f.translation));
  if (f.hasCenter) ok = ok && push(translationMatrix(f.center));
  if (f.hasRotation) ok = ok && push(rotationMatrix(f.rotationAxis, f.rotationAngle));
  if (f.hasScaleOrientation)
    ok = ok && push(rotationMatrix(f.scaleOrientationAxis, f.scaleOrientationAngle));
  if (f.hasScale) ok = ok && push(scaleMatrix(f.scale));
  if (f.hasScaleOrientation)
    ok = ok && push(rotationMatrix(f.scaleOrientationAxis, -f.scaleOrientationAngle));
  if (f.hasCenter) ok = ok && push(translationMatrix(negated(f.center)));
  return ok;
}

bool SceneTransform::openLevel(int depth, bool separator) {
  if (levelCount_ >= kMaxLevels) return false;
  levels_[levelCount_++] = Level{depth, 0, separator};
  return true;
}

void SceneTransform::closeLevel() {
  // Level 0 is never closed, so push, apply and innermostDepth always have an innermost level.
  if (levelCount_ <= 1) return;
  clearLevelMatrices();
  --levelCount_;
}

void SceneTransform::clearLevelMatrices() {
  Level& level = levels_[levelCount_ - 1];
  matrixCount_ -= level.matrices;
  level.matrices = 0;
}

Vec3 SceneTransform::apply(const Vec3& p) const {
  const Level& innermost = levels_[levelCount_ - 1];
  // A separator level ignores outer matrices: with 5 on the list and 2 in a separator innermost
  // level, first is 3 and only matrices 4 and 3 are applied.
  const int first = innermost.separator ? matrixCount_ - innermost.matrices : 0;
  Vec3 v = p;
  for (int i = matrixCount_ - 1; i >= first; --i) {
    const Matrix4& m = matrices_[i];
    // Row r of the 3 × 3 block times v, plus translation component m[12 + r].
    v = Vec3{m[0] * v[0] + m[1] * v[1] + m[2] * v[2] + m[12],
             m[4] * v[0] + m[5] * v[1] + m[6] * v[2] + m[13],
             m[8] * v[0] + m[9] * v[1] + m[10] * v[2] + m[14]};
  }
  return v;
}

}  // namespace faltrix
