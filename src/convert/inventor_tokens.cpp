// Pass 1 of the Open Inventor reader: syntax of the known nodes.
#include <array>
#include <string_view>

#include "convert/inventor_reader.h"
#include "convert/token_pass.h"

namespace faltrix {
namespace {

// Checks the Open Inventor token stream against the syntax of the nodes that pass 2 can write, and
// copies the tokens worth keeping into state.tokens through keep(). kNodes gives each known node
// its fields and the kind of value each field takes. readNodeBody walks a node's braces with that
// table, and readField checks and keeps one value. Nodes in kSkipped are stepped over with their
// braces, and groups keep only their name and opening brace. DEF names are recorded through addDef
// and withdrawn when the next token starts neither a known node nor a group. A known node that
// fails has its kept tokens cut back, so pass 2 never sees a half-read node.
constexpr std::array<std::string_view, 51> kSkipped = {
    "BaseColor",
    "Callback",
    "Complexity",
    "Coordinate4",
    "CustomNode",
    "DirectionalLight",
    "DrawStyle",
    "Environment",
    "File",
    "Font",
    "IndexedLineSet",
    "IndexedNurbsCurve",
    "IndexedNurbsSurface",
    "Info",
    "Label",
    "LayerGroup",
    "LightModel",
    "LinearProfile",
    "LineSet",
    "Material",
    "MaterialBinding",
    "Normal",
    "NormalBinding",
    "NurbsCurve",
    "NurbsProfile",
    "NurbsSurface",
    "OrthographicCamera",
    "PackedColor",
    "PathSwitch",
    "PerspectiveCamera",
    "PickStyle",
    "PointLight",
    "PointSet",
    "ProfileCoordinate2",
    "ProfileCoordinate3",
    "Rotor",
    "ShapeHints",
    "SpotLight",
    "Switch",
    "Text2",
    "Text3",
    "Texture2",
    "Texture2Transform",
    "TextureCoordinate2",
    "TextureCoordinateBinding",
    "TextureCoordinateCube",
    "TextureCoordinateCylinder",
    "TextureCoordinateEnvironment",
    "TextureCoordinatePlane",
    "TextureCoordinateSphere",
    "Units",
};

// The first-letter test covers every listed name, from "BaseColor" to "Units", so most other
// tokens are turned away without a search; the empty check keeps front() off an empty view.
bool isSkipped(std::string_view name) {
  return !name.empty() && name.front() >= 'B' && name.front() <= 'U' && isListed(kSkipped, name);
}

// What follows a field name.
enum class Value {
  None,            // the name alone (cone and cylinder parts)
  Number,          // one number
  Numbers3,        // three numbers
  Numbers4,        // four numbers
  Numbers16,       // a matrix
  MatrixList,      // a matrix or "[" groups of 16 numbers "]"
  Integer,         // one integer
  CountOrList,     // one integer or "[" integers "]"
  IndexList,       // "[" integers "]"
  PointList,       // "[" numbers "]"
  // Neither the field name nor its value reaches state.tokens, because readField skips keep for
  // this kind alone.
  DroppedList,     // a value or "[" … "]", not kept
  Axis,            // "X", "Y" or "Z"
  ResetWhat,       // "TRANSFORM" or "BBOX"
  Origin,          // "FIRST", "CENTER" or "LAST"
  // Only its "vertex" list is kept; normals, texture coordinates, colours and bindings are read
  // past.
  VertexProperty,  // a "VertexProperty" node
  // Read into a 32-bit value like Integer, and rejected when below zero.
  NonNegativeInteger,
};

struct Field {
  std::string_view name;
  Value value;
};

// Fields fails a node on any token that is no field name, and FieldsDropOthers passes such tokens
// over unkept. FieldsThenChildren reads them as children and takes field names only outside the
// children's braces.
enum class Body { Fields, FieldsDropOthers, FieldsThenChildren };

struct NodeSyntax {
  std::string_view name;
  Body body;
  // Nine is the most any node needs: "Cylinder" fills all of them.
  Field fields[9];  // unused entries have an empty name, which no token has
};

// The shapes of indexed faces read alike.
constexpr NodeSyntax indexedSet(std::string_view name) {
  return {name,
          Body::Fields,
          {{"coordIndex", Value::IndexList},
           {"vertexProperty", Value::VertexProperty},
           {"materialIndex", Value::DroppedList},
           {"normalIndex", Value::DroppedList},
           {"textureCoordIndex", Value::DroppedList}}};
}

// The shapes of consecutive vertices counted by "numVertices" read alike.
constexpr NodeSyntax vertexCountSet(std::string_view name) {
  return {name,
          Body::Fields,
          {{"vertexProperty", Value::VertexProperty},
           {"startIndex", Value::NonNegativeInteger},
           {"numVertices", Value::CountOrList}}};
}

// The "parts" value of "Cone" and "Cylinder" is read word by word, each word listed as a field
// with no value, so "parts ( SIDES )" keeps four separate tokens for pass 2.
const NodeSyntax kNodes[] = {
    {"Translation", Body::FieldsDropOthers, {{"translation", Value::Numbers3}}},
    {"Rotation", Body::Fields, {{"rotation", Value::Numbers4}}},
    {"RotationXYZ", Body::Fields, {{"axis", Value::Axis}, {"angle", Value::Number}}},
    {"Scale", Body::Fields, {{"scaleFactor", Value::Numbers3}}},
    {"MatrixTransform", Body::Fields, {{"matrix", Value::Numbers16}}},
    {"Transform",
     Body::Fields,
     {{"translation", Value::Numbers3},
      {"rotation", Value::Numbers4},
      {"scaleFactor", Value::Numbers3},
      {"scaleOrientation", Value::Numbers4},
      {"center", Value::Numbers3}}},
    {"ResetTransform", Body::Fields, {{"whatToReset", Value::ResetWhat}}},
    {"Coordinate3", Body::Fields, {{"point", Value::PointList}}},
    {"Cube",
     Body::Fields,
     {{"width", Value::Number}, {"height", Value::Number}, {"depth", Value::Number}}},
    {"Cone",
     Body::Fields,
     {{"height", Value::Number},
      {"bottomRadius", Value::Number},
      {"parts", Value::None},
      {"SIDES", Value::None},
      {"BOTTOM", Value::None},
      {"ALL", Value::None},
      {"(", Value::None},
      {")", Value::None}}},
    {"Cylinder",
     Body::Fields,
     {{"height", Value::Number},
      {"radius", Value::Number},
      {"parts", Value::None},
      {"SIDES", Value::None},
      {"TOP", Value::None},
      {"BOTTOM", Value::None},
      {"ALL", Value::None},
      {"(", Value::None},
      {")", Value::None}}},
    {"Sphere", Body::Fields, {{"radius", Value::Number}}},
    vertexCountSet("FaceSet"),
    indexedSet("IndexedFaceSet"),
    indexedSet("IndexedTriangleFanSet"),
    indexedSet("IndexedTriangleStripSet"),
    indexedSet("IndexedTriangleSet"),
    vertexCountSet("TriangleStripSet"),
    {"TriangleSet",
     Body::Fields,
     {{"vertexProperty", Value::VertexProperty},
      {"startIndex", Value::NonNegativeInteger},
      {"numTriangles", Value::NonNegativeInteger}}},
    {"QuadMesh",
     Body::Fields,
     {{"verticesPerColumn", Value::Integer},
      {"verticesPerRow", Value::Integer},
      {"startIndex", Value::NonNegativeInteger},
      {"vertexProperty", Value::VertexProperty}}},
    {"IndexedQuadMesh",
     Body::Fields,
     {{"verticesPerColumn", Value::Integer},
      {"verticesPerRow", Value::Integer},
      {"coordIndex", Value::IndexList},
      {"vertexProperty", Value::VertexProperty},
      {"materialIndex", Value::DroppedList},
      {"normalIndex", Value::DroppedList},
      {"textureCoordIndex", Value::DroppedList}}},
    {"Array",
     Body::FieldsThenChildren,
     {{"numElements1", Value::NonNegativeInteger},
      {"numElements2", Value::NonNegativeInteger},
      {"numElements3", Value::NonNegativeInteger},
      {"separation1", Value::Numbers3},
      {"separation2", Value::Numbers3},
      {"separation3", Value::Numbers3},
      {"origin", Value::Origin}}},
    {"MultipleCopy", Body::FieldsThenChildren, {{"matrix", Value::MatrixList}}},
};

// Linear search in table order; nullptr for every name not in kNodes, groups and skipped nodes
// included.
const NodeSyntax* findNode(std::string_view name) {
  for (const NodeSyntax& node : kNodes)
    if (node.name == name) return &node;
  return nullptr;
}

// These three keep only their name and "{"; readGroupHead drops their fields.
bool isGroup(std::string_view name) {
  return name == "Separator" || name == "TransformSeparator" || name == "Group";
}

class Pass1 : TokenPass {
 public:
  Pass1(TokenInput& in, SceneState& state) : TokenPass(in, state) {}

  // Reads until the input gives an empty token and returns true at the end of input. A failure
  // returns at once through stopIn or keepStructureToken, leaving the tokens kept so far in place.
  bool run() {
    bool pendingDef = false;
    for (std::string_view token = in_.next(); !token.empty(); token = in_.next()) {
      // pendingDef lives for exactly one token. defBefore tells whether the token just before was
      // a DEF name that addDef took, and clearing pendingDef keeps a DEF from reaching past the
      // next token.
      const bool defBefore = pendingDef;
      pendingDef = false;
      noteNodeName(token);
      if (token == "DEF") {
        const std::string_view name = in_.next();
        // A DEF at the very end of the input ends the read as a success, with no name recorded.
        if (name.empty()) return true;
        pendingDef = addDef(name);
        continue;
      }
      const NodeSyntax* node = findNode(token);
      // A DEF before anything but a known node or a group is withdrawn, since nothing it names is
      // kept for pass 2; for example "DEF m Material { … }" leaves no definition named m.
      if (!node && !isGroup(token) && defBefore) state_.defs.removeNewest();
      if (isSkipped(token)) {
        if (!skipBracedNode(in_)) return stopIn(lastNodeName());
      } else if (isGroup(token)) {
        if (!readGroupHead(token)) return stopIn(lastNodeName());
        openBrace(lastNodeName());
      } else if (node) {
        // A node that fails is not kept: pass 2 writes only what was read before it.
        const std::size_t before = state_.tokens.count();
        if (!readNode(*node)) {
          // Cut back to the count taken before readNode, so even the node's name and "{" are
          // dropped.
          state_.tokens.truncate(before);
          return stopIn(node->name);
        }
      } else if (isStructureToken(token)) {
        if (!keepStructureToken(token)) return false;
      }
    }
    return true;
  }

 private:
  // Keeps a group's name and its "{", dropping its fields in between.
  bool readGroupHead(std::string_view name) {
    // Anything between the name and "{" is read past unkept; reaching the end of input before a
    // "{" fails.
    if (!keep(name)) return false;
    for (std::string_view token = in_.next(); !token.empty(); token = in_.next())
      if (token == "{") return keep(token);
    return false;
  }

  bool readNode(const NodeSyntax& node) {
    // nesting_ counts known nodes read inside one another, which happens only through the children
    // of copy nodes. Going past SceneState::kMaxNesting fails the node. The decrement runs on
    // success and failure alike, so the count stays right for the caller.
    if (++nesting_ > SceneState::kMaxNesting) return stopIn(node.name);
    const bool ok = readNodeBody(node) || stopIn(node.name);
    --nesting_;
    return ok;
  }

  bool readNodeBody(const NodeSyntax& node) {
    // The name and "{" are kept before any field, so a failure further in leaves them for run() to
    // cut back.
    if (!keep(node.name) || in_.next() != "{" || !keep("{")) return false;
    long open = 0;  // braces of the children of copy nodes
    for (std::string_view token = in_.next(); !token.empty(); token = in_.next()) {
      // A "}" closes the node only outside its children's braces; if the input ends first, the
      // loop ends and the node fails.
      if (token == "}" && open == 0) return keep(token);
      // A field connection "= …" is handed to dropConnection and never kept.
      if (token == "=") {
        if (!dropConnection()) return false;
        continue;
      }
      const Field* field = nullptr;
      // No break: were a name listed twice, the last entry would win.
      for (const Field& f : node.fields)
        if (f.name == token) field = &f;
      if (field && (node.body != Body::FieldsThenChildren || open == 0)) {
        if (!readField(*field)) return false;
      } else if (node.body == Body::FieldsThenChildren) {
        if (!readChild(token, open)) return false;
      } else if (node.body == Body::Fields) {
        // A Fields node fails on a token that is not one of its field names; FieldsDropOthers
        // reaches no branch here and ignores the token.
        return false;
      }
    }
    return false;
  }

  // A child of "Array" or "MultipleCopy"; `open` counts the braces kept inside the node.
  bool readChild(std::string_view token, long& open) {
    // A DEF inside a copy node only consumes its name; no definition is recorded, and the named
    // node is read as an ordinary child.
    if (token == "DEF") return !in_.next().empty();
    if (token == "USE") return keepUse(token);
    if (isSkipped(token)) return skipBracedNode(in_);
    // A group adds one to open for the "{" that readGroupHead keeps; its "}" later arrives here
    // and takes the one away.
    if (isGroup(token)) {
      ++open;
      return readGroupHead(token);
    }
    if (const NodeSyntax* node = findNode(token)) return readNode(*node);
    if (token == "{") {
      ++open;
      return keep(token);
    }
    if (token == "}") {
      --open;
      return keep(token);
    }
    // Any other token, such as a field of a group, is passed over unkept.
    return true;
  }

  // Reads one token and keeps it only when it is one of words; any other token fails the field.
  bool keepOneOf(std::initializer_list<std::string_view> words) {
    const std::string_view token = in_.next();
    return isListed(words, token) && keep(token);
  }

  bool readField(const Field& field) {
    // The name of a DroppedList field is not kept, so pass 2 sees neither the name nor the value.
    if (field.value != Value::DroppedList && !keep(field.name)) return false;
    switch (field.value) {
      case Value::None:
        return true;
      case Value::Number:
        return keepNumbers(1);
      case Value::Numbers3:
        return keepNumbers(3);
      case Value::Numbers4:
        return keepNumbers(4);
      case Value::Numbers16:
        return keepNumbers(16);
      case Value::Integer:
      case Value::NonNegativeInteger: {
        const std::string_view token = in_.next();
        std::int32_t v = 0;
        if (!readInteger(token, v)) return false;
        // Both integer kinds go through a 32-bit value; NonNegativeInteger also fails on a token
        // such as "-1".
        if (field.value == Value::NonNegativeInteger && v < 0) return false;
        return keep(token);
      }
      case Value::CountOrList:
        return readCountOrList();
      case Value::IndexList:
        return keepList(isInteger);
      case Value::PointList:
        return keepList(isNumber);
      case Value::MatrixList:
        return readMatrixList();
      case Value::DroppedList:
        return dropValueOrList();
      case Value::Axis:
        return keepOneOf({"X", "Y", "Z"});
      case Value::ResetWhat:
        return keepOneOf({"TRANSFORM", "BBOX"});
      case Value::Origin:
        return keepOneOf({"FIRST", "CENTER", "LAST"});
      case Value::VertexProperty:
        return readVertexProperty();
    }
    return false;
  }

  bool readCountOrList() {
    const std::string_view token = in_.next();
    // A lone count is checked with isInteger only; a list is kept from "[" on through
    // keepListRest.
    if (token != "[") return isInteger(token) && keep(token);
    return keep(token) && keepListRest(isInteger);
  }

  // A single matrix is one number followed by 15 more. A bracketed list holds groups of 16, each
  // checked as a number followed by keepNumbers(15). The end of input before "]" fails.
  bool readMatrixList() {
    const std::string_view token = in_.next();
    if (token != "[") {
      if (!isNumber(token) || !keep(token)) return false;
      return keepNumbers(15);
    }
    if (!keep(token)) return false;
    for (std::string_view t = in_.next(); !t.empty(); t = in_.next()) {
      if (t == "]") return keep(t);
      if (!isNumber(t) || !keep(t) || !keepNumbers(15)) return false;
    }
    return false;
  }

  bool readVertexProperty() {
    // Only the "VertexProperty" name, its braces and the "vertex" field with its list are kept;
    // everything else inside is read past.
    if (in_.next() != "VertexProperty" || !keep("VertexProperty")) return false;
    if (in_.next() != "{" || !keep("{")) return false;
    std::string_view token = in_.next();
    while (!token.empty()) {
      if (token == "}") return keep(token);
      if (token == "vertex") {
        if (!keep(token) || !keepList(isNumber)) return false;
      } else if (isListed({"normal", "texCoord", "texCoord3", "orderedRGBA"}, token)) {
        // A list in brackets, or a single value whose end shows only at the next token.
        token = in_.next();
        // Any token but "[" goes back to the loop without the next() at the bottom, so it is
        // tested as the next field name. The remaining numbers of a single value then fall through
        // as unknown tokens.
        if (token != "[") continue;
        if (!dropToBracket()) return false;
      } else if (isListed({"materialBinding", "normalBinding", "forceSending"}, token)) {
        // A binding or flag takes one value token, consumed here; the end of input fails.
        if (in_.next().empty()) return false;
      } else if (token == "=") {
        if (!dropConnection()) return false;
      }
      token = in_.next();
    }
    // Reached only when the input ends before the closing "}".
    return false;
  }

  // Depth of readNode calls in progress, checked against SceneState::kMaxNesting.
  int nesting_ = 0;
};

}  // namespace

// Returns what run() gives; state.tokens then holds the kept tokens for pass 2.
bool readInventorTokens(TokenInput& in, SceneState& state) {
  return Pass1(in, state).run();
}

}  // namespace faltrix
