// Pass 1 of the VRML 97 reader: syntax of the transform, shape and geometry nodes; nodes of
// animation and interaction and route statements are passed over and named.
#include <array>
#include <string_view>

#include "convert/token_pass.h"
#include "convert/vrml97_reader.h"

namespace faltrix {
namespace {

// Nodes without geometry that are passed over unnamed; all begin with a capital from A to W, which
// isSkipped tests before searching the list.
constexpr std::array<std::string_view, 23> kSkipped = {"Appearance",
                                                       "Background",
                                                       "Color",
                                                       "DirectionalLight",
                                                       "Fog",
                                                       "FontStyle",
                                                       "ImageTexture",
                                                       "IndexedLineSet",
                                                       "Inline",
                                                       "Material",
                                                       "MovieTexture",
                                                       "NavigationInfo",
                                                       "Normal",
                                                       "NurbsSurface",
                                                       "PixelTexture",
                                                       "PointLight",
                                                       "PointSet",
                                                       "SpotLight",
                                                       "Text",
                                                       "TextureCoordinate",
                                                       "TextureTransform",
                                                       "Viewpoint",
                                                       "WorldInfo"};

// Nodes of animation and interaction: they carry no geometry and are passed over, with one
// warning that names them.
constexpr std::array<std::string_view, 16> kBehaviour = {"AudioClip",
                                                         "ColorInterpolator",
                                                         "CoordinateInterpolator",
                                                         "CylinderSensor",
                                                         "NormalInterpolator",
                                                         "OrientationInterpolator",
                                                         "PlaneSensor",
                                                         "PositionInterpolator",
                                                         "ProximitySensor",
                                                         "ScalarInterpolator",
                                                         "Script",
                                                         "Sound",
                                                         "SphereSensor",
                                                         "TimeSensor",
                                                         "TouchSensor",
                                                         "VisibilitySensor"};

// Prototypes and the grouping nodes whose children are not all shown at once.
constexpr std::array<std::string_view, 10> kRefused = {"Billboard", "EXTERNPROTO", "IS",     "LOD",
                                                       "PROTO",     "ROOT",        "Switch", "TO",
                                                       "eventIn",   "eventOut"};

// Grouping nodes whose children are all shown: read like "Group".
constexpr std::array<std::string_view, 2> kPlainGroups = {"Anchor", "Collision"};

// Geometry nodes a Shape may hold; readGeometryField branches on each, and Extrusion is the one
// taken when no earlier branch matches.
constexpr std::array<std::string_view, 7> kGeometry = {
    "Box", "Cone", "Cylinder", "Sphere", "IndexedFaceSet", "ElevationGrid", "Extrusion"};

bool isSkipped(std::string_view name) {
  return !name.empty() && name.front() >= 'A' && name.front() <= 'W' && isListed(kSkipped, name);
}

// Pass 1 over the VRML tokens: keeps group names, braces, USE and shapes with their geometry for
// pass 2, and stores transform fields in records; most failures name their node through stopIn.
class Pass1 : TokenPass {
 public:
  Pass1(TokenInput& in, SceneState& state, VrmlScene& scene)
      : TokenPass(in, state), scene_(scene) {}

  bool run() {
    bool pendingDef = false;
    for (std::string_view token = in_.next(); !token.empty(); token = in_.next()) {
      const bool defBefore = pendingDef;
      pendingDef = false;
      noteNodeName(token);
      if (isListed(kRefused, token)) {
        // The run returns before the refused node's braces are read, so this raised depth is never
        // lowered again.
        ++state_.depth;
        return stopIn(token);
      }
      if (token == "DEF") {
        const std::string_view name = in_.next();
        if (name.empty()) return true;
        // The name is recorded at the index the next kept token will get; if addDef refuses it,
        // the node that follows is read without a name.
        pendingDef = addDef(name);
        continue;
      }
      const bool group = token == "Transform" || token == "Group" || isListed(kPlainGroups, token);
      // Only groups and shapes keep a DEF name, since only their tokens are kept for a USE to
      // walk; for example DEF M Material { … } records M and then drops it here.
      if (defBefore && !group && token != "Shape") state_.defs.removeNewest();
      if (isSkipped(token) || isListed(kBehaviour, token)) {
        if (!isSkipped(token)) scene_.passedOver.emplace(token);
        if (!skipBracedNode(in_)) return stopIn(lastNodeName());
      } else if (token == "ROUTE") {
        if (!skipRoute()) return stopIn("ROUTE");
        scene_.passedOver.emplace("ROUTE");
      } else if (group) {
        if (scene_.records.size() >= VrmlScene::kMaxRecords) return stopIn(token);
        TransformRecord record;
        // nameToken is the index the kept group name is about to get; depth is the depth before
        // the group's '{', which its matching '}' returns to.
        record.nameToken = state_.tokens.count();
        record.depth = state_.depth;
        scene_.records.push_back(record);
        current_ = static_cast<int>(scene_.records.size()) - 1;
        // Pass 2 knows "Transform" and "Group"; the other groups have no fields of their own.
        if (!keep(token == "Transform" ? token : "Group")) return false;
      } else if (token == "proxy") {
        // The invisible stand-in of a "Collision" for collision tests.
        if (!dropNode()) return stopIn("Collision");
      } else if (token == "Shape") {
        // A shape that fails is not kept: pass 2 writes only what was read before it.
        const std::size_t before = state_.tokens.count();
        // stopIn keeps a more inner name, such as Coordinate, if the geometry read already set
        // stoppedAt.
        if (!keep(token) || !readShape()) {
          state_.tokens.truncate(before);
          return stopIn("Shape");
        }
      } else if (isStructureToken(token)) {
        // Decided before keepStructureToken, which reads the name after a USE and so may end the
        // token's text.
        const bool closing = token == "}";
        if (!keepStructureToken(token)) return false;
        if (closing) closeRecords();
      } else if (!readTransformField(token)) {
        // While any record is open the fault is blamed on Transform, also when the record belongs
        // to a Group, Anchor or Collision.
        return stopIn(current_ >= 0 ? "Transform" : lastNodeName());
      }
    }
    return true;
  }

 private:
  // "ROUTE" just read: the node and event it comes from, "TO" and the node and event it goes to.
  bool skipRoute() { return !in_.next().empty() && in_.next() == "TO" && !in_.next().empty(); }

  // The current record is closed when the '}' brought the depth back to its opening depth;
  // current_ then steps back over closed records to the innermost open one, or -1. Example:
  // records opened at depths 0 and 1; the '}' back to depth 1 closes record 1 and current_ becomes
  // 0.
  void closeRecords() {
    if (current_ < 0 || scene_.records[current_].depth != state_.depth) return;
    scene_.records[current_].closed = true;
    while (current_ >= 0 && scene_.records[current_].closed) --current_;
  }

  bool numbers(double* values, int count) {
    for (int i = 0; i < count; ++i)
      if (!readDecimal(in_.next(), values[i])) return false;
    return true;
  }

  // A transform field in the main loop, stored in the current record; other tokens are dropped.
  // The token's text is only valid until the next read, so the field is decided first.
  bool readTransformField(std::string_view token) {
    // Outside every group a field is still read for its syntax, into a throwaway struct.
    TransformRecord* r = current_ >= 0 ? &scene_.records[current_] : nullptr;
    TransformFields unused;
    TransformFields& f = r ? r->fields : unused;
    double v[4];
    const auto vec = [&] { return Vec3{v[0], v[1], v[2]}; };
    if (token == "center") {
      if (!numbers(v, 3)) return false;
      f.center = vec(), f.hasCenter = true;
    } else if (token == "scale") {
      if (!numbers(v, 3)) return false;
      f.scale = vec(), f.hasScale = true;
    } else if (token == "translation") {
      if (!numbers(v, 3)) return false;
      f.translation = vec(), f.hasTranslation = true;
    } else if (token == "rotation") {
      if (!numbers(v, 4)) return false;
      f.rotationAxis = vec(), f.rotationAngle = v[3], f.hasRotation = true;
    } else if (token == "scaleOrientation") {
      if (!numbers(v, 4)) return false;
      f.scaleOrientationAxis = vec(), f.scaleOrientationAngle = v[3];
      f.hasScaleOrientation = true;
    } else if (token == "bboxCenter" || token == "bboxSize") {
      // Each of the three values only has to be present; none is checked as a number.
      for (int i = 0; i < 3; ++i)
        if (in_.next().empty()) return false;
    }
    return true;
  }

  // A node value that is dropped: "NULL", "USE" name, "DEF" name node, or a node.
  bool dropNode() {
    // A DEF name here is not recorded, as nothing of the node is kept for a USE to walk.
    std::string_view token = in_.next();
    if (token == "NULL") return true;
    if (token == "USE") return !in_.next().empty();
    if (token == "DEF") {
      if (in_.next().empty()) return false;
      token = in_.next();
    }
    return !token.empty() && skipBracedNode(in_);
  }

  // Only appearance and geometry may stand in a Shape body, in any order and repeated; any other
  // field, or the end of the file before '}', fails the shape.
  bool readShape() {
    if (in_.next() != "{" || !keep("{")) return false;
    for (std::string_view token = in_.next(); !token.empty(); token = in_.next()) {
      if (token == "}") return keep(token);
      if (token == "appearance") {
        if (!dropNode()) return false;
      } else if (token == "geometry") {
        if (!readGeometryValue()) return false;
      } else {
        return false;
      }
    }
    return false;
  }

  // NULL keeps nothing, USE keeps both tokens for pass 2, and a DEF name is recorded at the index
  // the geometry name will be kept at.
  bool readGeometryValue() {
    std::string_view token = in_.next();
    if (token == "NULL") return true;
    if (token == "USE") return keepUse(token);
    bool defined = false;
    if (token == "DEF") {
      const std::string_view name = in_.next();
      if (name.empty()) return false;
      defined = addDef(name);
      token = in_.next();
    }
    if (isSkipped(token)) {
      // A passed-over node as geometry, such as Text or PointSet, is skipped whole and loses its
      // DEF entry, since nothing of it is kept.
      if (defined) state_.defs.removeNewest();
      return skipBracedNode(in_);
    }
    for (std::string_view node : kGeometry)
      if (node == token) return readGeometry(node) || stopIn(node);
    return false;
  }

  bool keepBoolean() {
    const std::string_view token = in_.next();
    return (token == "TRUE" || token == "FALSE") && keep(token);
  }

  // "[" numbers "]" or one value of `count` numbers.
  bool keepListOrValue(int count) {
    // Example for count 2: "[ 1 1 0.5 0.5 ]" keeps all six tokens, "2 3" keeps both numbers, and a
    // non-number first token fails.
    const std::string_view token = in_.next();
    if (token == "[") return keep(token) && keepListRest(isNumber);
    return isNumber(token) && keep(token) && keepNumbers(count - 1);
  }

  // A Coordinate node of an IndexedFaceSet: USE is kept for pass 2, a DEF name is recorded where
  // "Coordinate" will be kept, and the body may hold only point lists, each kept with its
  // brackets.
  bool readCoordinate() {
    std::string_view token = in_.next();
    if (token == "USE") return keepUse(token);
    if (token == "DEF") {
      const std::string_view name = in_.next();
      if (name.empty()) return false;
      addDef(name);
      token = in_.next();
    }
    if (token != "Coordinate" || !keep(token) || in_.next() != "{" || !keep("{")) return false;
    for (token = in_.next(); !token.empty(); token = in_.next()) {
      if (token == "}") return keep(token);
      if (token != "point" || !keep(token) || !keepList(isNumber)) return false;
    }
    return false;
  }

  bool readGeometry(std::string_view name) {
    if (!keep(name) || in_.next() != "{" || !keep("{")) return false;
    for (std::string_view token = in_.next(); !token.empty(); token = in_.next()) {
      if (token == "}") return keep(token);
      if (!readGeometryField(name, token)) return false;
    }
    return false;
  }

  // `field` is the token just read; it must be kept before the next read.
  bool readGeometryField(std::string_view node, std::string_view field) {
    const auto is = [&](std::initializer_list<std::string_view> names) {
      return isListed(names, field);
    };
    if (node == "Box") return field == "size" && keep(field) && keepNumbers(3);
    if (node == "Sphere") return field == "radius" && keep(field) && keepNumbers(1);
    if (node == "Cone" || node == "Cylinder") {
      // Cone takes height and bottomRadius, Cylinder height and radius; side and bottom are
      // booleans for both, top only for Cylinder.
      if (is({"height", node == "Cone" ? "bottomRadius" : "radius"}))
        return keep(field) && keepNumbers(1);
      if (is({"side", "bottom"}) || (node == "Cylinder" && field == "top"))
        return keep(field) && keepBoolean();
      return false;
    }
    if (node == "IndexedFaceSet") {
      // Only coord and coordIndex are kept; the flags take one token of any form, and the colour,
      // normal and texture fields are dropped with their value or node.
      if (field == "coord") return keep(field) && (readCoordinate() || stopIn("Coordinate"));
      if (field == "coordIndex") return keep(field) && keepList(isInteger);
      if (is({"ccw", "convex", "colorPerVertex", "creaseAngle", "normalPerVertex", "solid"}))
        return !in_.next().empty();
      if (is({"colorIndex", "normalIndex", "texCoordIndex"})) return dropValueOrList();
      if (is({"color", "normal", "texCoord"})) return dropNode();
      return false;
    }
    if (node == "ElevationGrid") {
      // The dimensions must be integers; the height list is not checked against them here.
      if (is({"xDimension", "zDimension"})) {
        if (!keep(field)) return false;
        const std::string_view token = in_.next();
        return isInteger(token) && keep(token);
      }
      if (is({"xSpacing", "zSpacing"})) return keep(field) && keepNumbers(1);
      if (field == "height") return keep(field) && keepList(isNumber);
      if (is({"ccw", "colorPerVertex", "creaseAngle", "normalPerVertex", "solid"}))
        return !in_.next().empty();
      if (is({"color", "normal", "texCoord"})) return dropNode();
      return false;
    }
    // Extrusion
    if (is({"beginCap", "endCap"})) return keep(field) && keepBoolean();
    // Extrusion: crossSection and spine are kept as flat number lists, with no check here that the
    // counts make pairs or triples.
    if (is({"crossSection", "spine"})) return keep(field) && keepList(isNumber);
    if (field == "orientation") return keep(field) && keepListOrValue(4);
    if (field == "scale") return keep(field) && keepListOrValue(2);
    if (is({"ccw", "convex", "solid", "creaseAngle"})) return !in_.next().empty();
    return false;
  }

  VrmlScene& scene_;
  // Index into scene_.records of the innermost open group; -1 outside every group.
  int current_ = -1;  // the current transform record
};

}  // namespace

// Records are reserved for the fixed maximum and the heights replaced by an empty array, so
// nothing from an earlier scene remains.
void VrmlScene::reserve() {
  records.clear();
  passedOver.clear();
  records.reserve(kMaxRecords);
  heights = FixedArray<double>();
}

// A fresh Pass1 each call, so the current record and last node name start over; state and scene
// keep what earlier calls left.
bool readVrml97Tokens(TokenInput& in, SceneState& state, VrmlScene& scene) {
  return Pass1(in, state, scene).run();
}

}  // namespace faltrix
