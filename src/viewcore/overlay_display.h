// The view state of the boundary-segment and normals overlays and the rules of their two dialogs:
// what a dialog opens with and what its OK stores. The viewer only moves these values into and out
// of its widgets.
#pragma once

#include <string>

#include "model/modelstore.h"
#include "model/reporter.h"
#include "viewcore/viewsettings.h"

namespace faltrix {

struct BoundaryDisplay {
  int showBoundary = 0;          // boundary segments of meshes
  int showIsolatedBoundary = 0;  // edges of isolated triangles
  int allTransparent = 0;        // the model drawn transparent while a kind is shown
  bool boundaryDirty = false;
  // A new model: both kinds hidden, end points at mesh boundaries only, not transparent.
  void reset(ViewSettings& settings);
};

// What the boundary dialog shows and returns.
struct BoundaryChoice {
  bool meshBoundaries = false, isolatedBoundaries = false;
  bool meshEndPoints = false, isolatedEndPoints = false;
  bool allTransparent = false, colorsAuto = true;
  ColorRef boundaryColor = 0, isolatedColor = 0;  // user values
};

// Shown instead of the boundary dialog when the model has no boundary segments.
Message noBoundarySegmentsMessage();

// The mesh box is ticked when segments lie outside isolated triangles, the isolated box when
// isolated triangles exist; the rest comes from the settings and the display.
BoundaryChoice boundaryChoiceFor(const CFaltrixDoc& doc, const ViewSettings& settings,
                                 const BoundaryDisplay& display);
// OK: a kind is shown only when ticked and present; a change of the end points or of the
// automatic colours rebuilds the lists; transparency needs a shown kind.
void applyBoundaryChoice(const BoundaryChoice& choice, const CFaltrixDoc& doc,
                         ViewSettings& settings, BoundaryDisplay& display);

struct NormalsDisplay {
  int showNormals = 0;
  bool normalsDirty = true;
};

// The length field of the normals dialog: the numeric field rules with "10.0" for an empty,
// unusable or non-positive length.
struct NormalLengthField {
  NormalLengthField(bool lengthAuto, double userLength, double automaticLength);
  bool textChanged();     // refuses code 2 and a leading "-"; a valid manual text sets userLength
  void focusGained();     // empty or unusable: "10.0" (empty also sets userLength to 10)
  void focusLost();       // cleaned, or the last accepted text; 0 or less becomes "10.0"
  void setAuto(bool on);  // switching to automatic writes the automatic length
  double value() const;   // the field's text read as a number
  std::string text, lastAccepted;
  bool lengthAuto;
  double userLength, automaticLength;
};

struct NormalsChoice {
  bool show = true;
  bool colorAuto = true;
  ColorRef color = 0;  // user value
};

// OK: stores the switch, length and colours; a change of the automatic switch or of the length
// rebuilds the normals.
void applyNormalsChoice(const NormalsChoice& choice, const NormalLengthField& length,
                        ViewSettings& settings, NormalsDisplay& display);

}  // namespace faltrix
