/*
 * Compares and replaces stored triangle normals and reverses triangle orientation, all on the
 * document's arrays indexed by triangle. recomputeNormals derives each geometric normal with
 * facetNormal and sorts its angle to the stored one into the bound classes. reverseNormals changes
 * corners, normals and neighbour entries in one pass, and confirmAndReverseNormals wraps it in a
 * message-box question.
 */
#include "analysis/normals.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numeric>
#include <utility>

#include "geom/facet_normal.h"
#include "geom/vector3.h"

namespace faltrix {

namespace {
Vec3 toVec3(const Point3f& p) {
  return {p[0], p[1], p[2]};
}

// Angle in degrees between the unit normal n and the stored normal s; 90 when s is zero.
float deviationDegrees(const Vec3& n, const Point3f& stored) {
  const Vec3 s = toVec3(stored);
  const double lengths = std::sqrt(dot(n, n)) * std::sqrt(dot(s, s));
  // A zero-length vector gives cosine 0, so the angle becomes 90; clamping keeps rounding above 1
  // from making acos return NaN.
  const double cosine = lengths == 0.0 ? 0.0 : std::clamp(dot(n, s) / lengths, -1.0, 1.0);
  return static_cast<float>(std::acos(cosine) * kDegreesPerRadian);
}
}  // namespace

int32_t NormalDeviations::below() const {
  // Triangles in no class are those within 0.1 degrees, those with a NaN angle, and those whose
  // normal facetNormal rejected.
  return triangleCount - std::accumulate(classes.begin(), classes.end(), 0);
}

std::string angleBoundText(float bound) {
  // "%5.1f" of the C locale without its padding blanks.
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, static_cast<double>(bound),
                                    std::chars_format::fixed, 1);
  // Not null-terminated; the string takes the range up to result.ptr, so 90.0f gives "90.0".
  return std::string(text, result.ptr);
}

NormalDeviations recomputeNormals(CFaltrixDoc& doc, bool store) {
  NormalDeviations result;
  result.triangleCount = doc.triangleCount;
  for (int32_t t = 0; t < doc.triangleCount; ++t) {
    const Corners& c = doc.triangleVertices[t];
    Point3f n;
    if (facetNormal(doc.points[c[0]], doc.points[c[1]], doc.points[c[2]], n)) {
      const float w = deviationDegrees(toVec3(n), doc.triangleNormals[t]);
      // The search runs from the highest bound down, and the first bound below w picks the class:
      // for w = 3, bounds 90 down to 5 fail and 1.0 matches, so class 2.
      for (int j = kNormalAngleClasses - 1; j >= 0; --j) {
        if (w > kNormalAngleBounds[j]) {
          ++result.classes[j];
          break;
        }
      }
      if (store) doc.triangleNormals[t] = n;
    } else if (store) {
      doc.triangleNormals[t] = {0.0f, 0.0f, 1.0f};
    }
  }
  if (store && doc.triangleCount > 0) doc.normalsRecomputed = 1;
  return result;
}

void reverseNormals(CFaltrixDoc& doc, bool visibleOnly) {
  for (int32_t t = 0; t < doc.triangleCount; ++t) {
    if (visibleOnly && doc.triangleVisible[t] != 1) continue;
    // Swapping two corners reverses the winding, so the negated normal still agrees with it.
    std::swap(doc.triangleVertices[t][1], doc.triangleVertices[t][2]);
    for (float& c : doc.triangleNormals[t]) c = -c;
    std::swap(doc.triangleNeighbours[t][0], doc.triangleNeighbours[t][2]);
  }
  if (doc.triangleCount > 0) doc.normalsReversed = 1;
}

bool confirmAndReverseNormals(CFaltrixDoc& doc) {
  if (doc.triangleCount < 1) return false;
  const MessageAnswer answer =
      doc.reporter->showMessage({kReverseNormalsText, kReverseNormalsCaption,
                                 MessageIcon::Exclamation, MessageButtons::OkCancel});
  if (answer != MessageAnswer::Ok) return false;
  reverseNormals(doc, true);
  return true;
}

}  // namespace faltrix
