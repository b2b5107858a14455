// Coordinate transformations of the whole model: every coordinate-bearing array of the store and,
// when taken, the baseline copies. Counts, topology and visibility never change. Each returns
// whether it changed anything; the caller records the history entry and marks the document
// modified. None shows a message.
#pragma once

#include <utility>

#include "model/modelstore.h"

namespace faltrix {

enum class Axis { X = 0, Y = 1, Z = 2 };
enum class MirrorPlane { XY = 0, XZ = 1, YZ = 2 };

// An axis takes part when its factor is neither 0 nor 1; factors are positive (the dialogs refuse
// a sign). Recomputes every normal (normalsRecomputed) and the baseline normals, where a
// zero-area triangle gets (0, 0, 0). Scaling and moving re-sort only where float rounding made
// distinct coordinates equal.
bool scaleModel(CFaltrixDoc& doc, double fx, double fy, double fz);

// An axis takes part when its delta is not 0.
bool translateModel(CFaltrixDoc& doc, double dx, double dy, double dz);

// Right-handed rotation about a coordinate axis through the origin by `angle` degrees, exact at
// multiples of 90; re-sorts points and triangles. False for an empty model or the angle 0.
bool rotateModel(CFaltrixDoc& doc, Axis axis, float angle);

// Negates the coordinate normal to the plane, re-sorts, and swaps corners 1 and 2 of every
// triangle so that the orientation stays outward; neighbour entries and edge match codes follow.
bool mirrorModel(CFaltrixDoc& doc, MirrorPlane plane);

// The arithmetic of the transformations on one coordinate or point: in double, rounded to float.
inline float scaledCoordinate(float c, double factor) {
  return static_cast<float>(c * factor);
}
inline float movedCoordinate(float c, double delta) {
  return static_cast<float>(c + delta);
}
// rotateModel's turn of a point about `axis` by the angle of this cosine and sine.
void turnPoint(Point3f& p, Axis axis, double cosine, double sine);

// The angle brought into the range the rotation uses: −90 → 270, 450 → 90, −360 → 360.
double normaliseRotationAngle(double angle);
// Cosine and sine of the normalised angle, exact at 0, 90, 180, 270 and 360.
std::pair<double, double> rotationCosineSine(double normalisedAngle);

}  // namespace faltrix
