// Normals: the geometric normal of a triangle, the recomputation with a statistics of how far the
// stored normals deviate from it, and the reversal of triangles.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/modelstore.h"

namespace faltrix {

// Lower bounds of the eight angle classes in degrees; class j holds bound[j] < w ≤ bound[j + 1],
// class 7 everything above 90.
inline constexpr int kNormalAngleClasses = 8;
inline constexpr std::array<float, kNormalAngleClasses> kNormalAngleBounds{
    0.1f, 0.5f, 1.0f, 5.0f, 10.0f, 30.0f, 45.0f, 90.0f};

struct NormalDeviations {
  int32_t triangleCount = 0;
  std::array<int32_t, kNormalAngleClasses> classes{};
  // The row "Unter": triangles within 0.1 degrees and zero-area triangles.
  int32_t below() const;
};

// A class bound as the dialog shows it: "%5.1f" without the surrounding blanks, e.g. "0.1".
std::string angleBoundText(float bound);

// Counts, for every triangle (hidden ones included), the angle between its stored normal and its
// geometric normal. With `store` it also replaces every normal by the geometric one, (0, 0, 1) for
// a zero-area triangle, and sets normalsRecomputed when there are triangles.
NormalDeviations recomputeNormals(CFaltrixDoc& doc, bool store);

// Swaps corners 1 and 2, negates the normal and swaps neighbour entries 0 and 2 of every triangle,
// or of the visible ones only. Sets normalsReversed when there are triangles. Edge match codes and
// orientation signs are left to the next analysis.
void reverseNormals(CFaltrixDoc& doc, bool visibleOnly);

inline constexpr const char* kReverseNormalsCaption = "Umkehren der Normalenrichtung";
inline constexpr const char* kReverseNormalsText =
    "Beim Umkehren der Normalen wird auch die Orientierung der\r\nDreiecke invertiert.\r\n\r\n"
    "Dies kann ungewöhnliche optische Effekte verursachen, die\r\ndurch erneutes Umkehren wieder "
    "beseitigt werden können.\r\n\r\nVom Umkehren sind ausgeblendete Dreiecke ausgenommen.\r\n\r\n"
    "                         Normalen umkehren?";

// The command "Umkehren": nothing for an empty model; otherwise asks the question above (OK and
// Cancel, warning icon) and on OK reverses the visible triangles. Returns whether it reversed.
bool confirmAndReverseNormals(CFaltrixDoc& doc);

}  // namespace faltrix
