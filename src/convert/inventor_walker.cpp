// Pass 2 of the Open Inventor reader: transformations, group levels, USE, copies and the
// primitive shapes; the point shapes are in inventor_shapes.cpp.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>
#include <vector>

#include "convert/inventor_reader.h"
#include "convert/inventor_shapes.h"
#include "convert/primitives.h"
#include "convert/scene_walker.h"

namespace faltrix {
namespace {

// A rotation axis normalised; a zero axis counts as the z axis.
Vec3 unitAxis(Vec3 axis) {
  // normalise doubles as the test: a false result, the zero axis, gives the z axis, so a Rotation
  // of "0 0 0 1" turns about z.
  if (!normalise(axis)) return {0, 0, 1};
  return axis;
}

// A walk ends early when a handler failed.
class Walker : public SceneWalker {
 public:
  using SceneWalker::SceneWalker;

 private:
  std::size_t step(std::string_view token, std::size_t at) override {
    // Pass 1 kept the DEF name as the next token, so both tokens are stepped over; USE also skips
    // its name after walking the definition.
    if (token == "DEF") return at + 2;
    if (token == "USE") {
      use(t_.at(at + 1), at);
      return at + 2;
    }
    if (token == "Separator" || token == "TransformSeparator") {
      // A Separator needs "{" next and a new transform level; if either fails, the function
      // returns 0 and the walk ends. The flag passed is true only for "TransformSeparator".
      if (t_.at(at + 1) != "{" || !s_.transform.openLevel(s_.depth, token != "Separator")) return 0;
      ++s_.depth;
      return at + 2;
    }
    return node(token, at);
  }

  // A nested walk that leaves braces open is still reported as a structure fault.
  void checkedWalk(std::size_t first, std::size_t last) {
    if (!nestedWalk(first, last)) s_.broken = true;
  }

  void use(std::string_view name, std::size_t at) {
    DefEntry* entry = useTarget(name, at);
    if (!entry) return;
    // walking stays set just while the definition's tokens are walked, and is cleared afterwards
    // whatever that walk gave.
    entry->walking = true;
    checkedWalk(static_cast<std::size_t>(entry->first), static_cast<std::size_t>(entry->last));
    entry->walking = false;
  }
  // Three consecutive numbers from token i on.
  Vec3 vec3(std::size_t i) const { return {number(i), number(i + 1), number(i + 2)}; }

  // Handles the node named at token `at`; returns the index after it, or 0 when it failed.
  std::size_t node(std::string_view name, std::size_t at) {
    if (isInventorPointShape(name)) return writeInventorPointShape(s_, at);
    if (name == "Translation") {
      Vec3 translation{0, 0, 0};
      // fields calls the callback with each field name and the index of its first value, and
      // returns the index after the node; without a translation field the zero translation is
      // pushed.
      const std::size_t next = fields(at, [&](std::string_view f, std::size_t v) {
        if (f == "translation") translation = vec3(v);
      });
      // A failed push returns 0, ending the walk.
      return s_.transform.push(translationMatrix(translation)) ? next : 0;
    }
    if (name == "Rotation") {
      Vec3 axis{0, 0, 1};
      double angle = 0;
      const std::size_t next = fields(at, [&](std::string_view f, std::size_t v) {
        if (f == "rotation") {
          // The four rotation numbers are the axis, then the angle: "0 1 0 1.5" turns by 1.5 about
          // y.
          axis = unitAxis(vec3(v));
          angle = number(v + 3);
        }
      });
      return s_.transform.push(rotationMatrix(axis, angle)) ? next : 0;
    }
    if (name == "RotationXYZ") {
      Vec3 axis{1, 0, 0};
      double angle = 0;
      const std::size_t next = fields(at, [&](std::string_view f, std::size_t v) {
        // Pass 1 allows only X, Y or Z, so anything other than Y or Z is the x axis.
        if (f == "axis")
          axis = t_.at(v) == "Y" ? Vec3{0, 1, 0} : t_.at(v) == "Z" ? Vec3{0, 0, 1} : Vec3{1, 0, 0};
        if (f == "angle") angle = number(v);
      });
      return s_.transform.push(rotationMatrix(axis, angle)) ? next : 0;
    }
    if (name == "Scale") {
      Vec3 scale{1, 1, 1};
      const std::size_t next = fields(at, [&](std::string_view f, std::size_t v) {
        if (f == "scaleFactor") scale = vec3(v);
      });
      return s_.transform.push(scaleMatrix(scale)) ? next : 0;
    }
    if (name == "MatrixTransform") {
      Matrix4 m = identityMatrix();
      const std::size_t next = fields(at, [&](std::string_view f, std::size_t v) {
        if (f == "matrix") m = matrix(v);
      });
      return s_.transform.push(m) ? next : 0;
    }
    if (name == "Transform") return transformNode(at);
    if (name == "ResetTransform") {
      return fields(at, [&](std::string_view f, std::size_t v) {
        // Only "TRANSFORM" clears the current level's matrices; "BBOX" and a node with no field
        // change nothing.
        if (f == "whatToReset" && t_.at(v) == "TRANSFORM") s_.transform.clearLevelMatrices();
      });
    }
    if (name == "Coordinate3") {
      bool ok = true;
      const std::size_t next = fields(at, [&](std::string_view f, std::size_t v) {
        // A point list that loadPointList reports as 0 fails the node and ends the walk.
        if (f == "point" && loadPointList(t_, v, s_.coordinates) == 0) ok = false;
      });
      return ok ? next : 0;
    }
    if (name == "Cube") {
      // Unset sides stay 2, so an empty "Cube { }" writes a 2 by 2 by 2 box.
      Vec3 size{2, 2, 2};
      const std::size_t next = fields(at, [&](std::string_view f, std::size_t v) {
        if (f == "width") size[0] = number(v);
        if (f == "height") size[1] = number(v);
        if (f == "depth") size[2] = number(v);
      });
      writeBox(size[0], size[1], size[2], s_.output());
      return next;
    }
    if (name == "Sphere") return sphere(at);
    if (name == "Cone" || name == "Cylinder") return roundNode(name, at);
    if (name == "Array") return arrayNode(at);
    if (name == "MultipleCopy") return multipleCopyNode(at);
    // Tokens not handled here, such as the field names and values inside a copy node, advance by
    // one.
    return at + 1;
  }

  Matrix4 matrix(std::size_t i) const {
    double values[16];
    // Sixteen numbers from token i, passed in file order to matrixFromRowVectorValues.
    for (int k = 0; k < 16; ++k) values[k] = number(i + k);
    return matrixFromRowVectorValues(values);
  }

  std::size_t transformNode(std::size_t at) {
    TransformFields f;
    // Each field sets its has-flag, so pushTransform can tell a field left out from one given with
    // default values.
    const std::size_t next = fields(at, [&](std::string_view name, std::size_t v) {
      if (name == "translation") {
        f.translation = vec3(v);
        f.hasTranslation = true;
      } else if (name == "rotation") {
        f.rotationAxis = unitAxis(vec3(v));
        f.rotationAngle = number(v + 3);
        f.hasRotation = true;
      } else if (name == "scaleFactor") {
        f.scale = vec3(v);
        f.hasScale = true;
      } else if (name == "scaleOrientation") {
        f.scaleOrientationAxis = unitAxis(vec3(v));
        f.scaleOrientationAngle = number(v + 3);
        f.hasScaleOrientation = true;
      } else if (name == "center") {
        f.center = vec3(v);
        f.hasCenter = true;
      }
    });
    return s_.transform.pushTransform(f) ? next : 0;
  }

  std::size_t roundNode(std::string_view name, std::size_t at) {
    const bool cone = name == "Cone";
    double radius = 1, height = 2;
    bool partsGiven = false;
    RoundParts named{false, false, false};
    const std::size_t next = fields(at, [&](std::string_view f, std::size_t v) {
      if (f == "height") height = number(v);
      // The radius field is "bottomRadius" for a cone and "radius" for a cylinder.
      if (f == (cone ? "bottomRadius" : "radius")) radius = number(v);
      if (f == "parts") partsGiven = true;
      if (f == "SIDES") named.sides = true;
      if (f == "TOP") named.top = true;
      if (f == "BOTTOM") named.bottom = true;
      if (f == "ALL") named = RoundParts{};
    });
    // named starts empty and gains only the listed parts. Without a "parts" field, RoundParts{} is
    // used, the same value "ALL" sets. For example, "parts SIDES" on a Cylinder gives the sides
    // alone, with no top or bottom.
    const RoundParts parts = partsGiven ? named : RoundParts{};
    if (cone)
      writeCone(radius, height, s_.tolerance, parts, s_.output());
    else
      writeCylinder(radius, height, s_.tolerance, parts, s_.output());
    return next;
  }

  // Leading fields of a copy node are read by the caller; returns the closing brace's index.
  std::size_t closeOf(std::size_t at) const { return closingBrace(t_, at + 1); }

  // Opens the level of a copy node, walks its children once per matrix, closes the level. The
  // level's own matrix is pushed afresh for every copy, so transformations among the children
  // do not carry over from one copy to the next. Each copy is counted, and after the first the
  // sink judges the `declared` copies from what that one took; eachCopy's walkCopy(m) returns
  // false when no more copies are to be made.
  template <typename EachCopy>
  std::size_t copies(std::size_t at, std::uint64_t declared, EachCopy eachCopy) {
    const std::size_t close = closeOf(at);
    // A close at or past the token count means no closing brace was found, and the node fails.
    if (close >= t_.count()) return 0;
    // depth is saved and restored after the copies, so braces left open among the children do not
    // change it for the rest of the walk.
    const int depth = s_.depth;
    if (!s_.transform.openLevel(depth)) return 0;
    ++s_.depth;
    bool first = true;
    eachCopy([&](const Matrix4& m) {
      const FacetSink::Work before = s_.sink.work();
      // A copy refused by takeCopy ends the copies, as does a false affordCopies after the first
      // copy.
      if (!s_.sink.takeCopy()) return false;
      // Clearing before pushing makes each copy start from its own matrix alone.
      s_.transform.clearLevelMatrices();
      // The children run from at + 2, just past "{", to close - 1. A failed push skips that copy's
      // walk, but the copies go on.
      if (s_.transform.push(m)) checkedWalk(at + 2, close - 1);
      // exchange makes this test pass only for the first copy; later copies, and a node declaring
      // fewer than 2, always go on.
      if (!std::exchange(first, false) || declared < 2) return true;
      const FacetSink::Work after = s_.sink.work();
      // The sink gets the number of copies still to come and the facets and copies that the first
      // copy took.
      return s_.sink.affordCopies(declared - 1,
                                  {after.facets - before.facets, after.copies - before.copies});
    });
    // The level is closed even when the copies stopped early.
    s_.transform.closeLevel();
    s_.depth = depth;
    return close + 1;
  }

  std::size_t arrayNode(std::size_t at) {
    int counts[3] = {1, 1, 1};
    Vec3 separation[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    std::string_view origin = "FIRST";
    const std::size_t close = closeOf(at);
    int open = 0;
    for (std::size_t i = at + 2; i < close; ++i) {
      const std::string_view f = t_[i];
      if (f == "{") ++open;
      if (f == "}") --open;
      // Fields count only at brace depth 0, so a child's own fields are never taken for the
      // array's.
      if (open != 0) continue;
      for (int k = 0; k < 3; ++k) {
        // For example, "numElements1 3" sets counts[0] to 3 through integerOf of the next token.
        if (f == std::string("numElements") + char('1' + k)) counts[k] = integerOf(t_.at(i + 1));
        if (f == std::string("separation") + char('1' + k)) separation[k] = vec3(i + 1);
      }
      if (f == "origin") origin = t_.at(i + 1);
    }
    // Up to 2^93 copies: the product saturates.
    std::uint64_t declared = 1;
    for (const int count : counts) {
      // Negative counts count as 0. A zero count makes declared 0 and keeps it there, and the
      // loops below then make no copy. For example, counts 3, 2 and 1 give 6.
      const auto n = static_cast<std::uint64_t>(std::max(count, 0));
      // When the next product would pass UINT64_MAX, declared is held at UINT64_MAX instead.
      declared = n != 0 && declared > UINT64_MAX / n ? UINT64_MAX : declared * n;
    }
    Vec3 offset{0, 0, 0};
    if (origin != "FIRST") {
      // CENTER moves back by half the span and LAST by all of it. For example, 3 elements 2 apart
      // along x start at x = -2 with CENTER (copies at -2, 0, 2) and at -4 with LAST (copies at
      // -4, -2, 0).
      const double share = origin == "CENTER" ? 0.5 : 1.0;
      for (int k = 0; k < 3; ++k)
        for (int c = 0; c < 3; ++c) offset[c] -= share * (counts[k] - 1) * separation[k][c];
    }
    return copies(at, declared, [&](auto walkCopy) {
      // numElements1 varies fastest and numElements3 slowest; a false walkCopy ends all three
      // loops.
      for (int c = 0; c < counts[2]; ++c)
        for (int b = 0; b < counts[1]; ++b)
          for (int a = 0; a < counts[0]; ++a) {
            Vec3 t = offset;
            for (int k = 0; k < 3; ++k)
              t[k] += a * separation[0][k] + b * separation[1][k] + c * separation[2][k];
            if (!walkCopy(translationMatrix(t))) return;
          }
    });
  }

  std::size_t multipleCopyNode(std::size_t at) {
    std::vector<Matrix4> list;
    const std::size_t close = closeOf(at);
    int open = 0;
    for (std::size_t i = at + 2; i < close; ++i) {
      if (t_[i] == "{") ++open;
      if (t_[i] == "}") --open;
      // Only "matrix" fields at the node's own brace depth count, so the children's matrices are
      // skipped.
      if (open != 0 || t_[i] != "matrix") continue;
      std::size_t v = i + 1;
      if (t_.at(v) != "[") {
        list.push_back(matrix(v));
        continue;
      }
      // A list takes groups of 16 while a whole group fits before the closing brace.
      for (++v; v + 16 <= close && t_[v] != "]"; v += 16) list.push_back(matrix(v));
    }
    // Each listed matrix makes one copy, so the list size is the declared count.
    return copies(at, list.size(), [&](auto walkCopy) {
      for (const Matrix4& m : list)
        if (!walkCopy(m)) return;
    });
  }
};

}  // namespace

bool writeInventorFacets(SceneState& state) {
  // depth, the fault flag and the transform stack are reset, so each call starts afresh.
  state.depth = 0;
  state.broken = false;
  state.transform.reset();
  // An empty token list still walks the range 0 to 0.
  Walker(state).walk(0, state.tokens.count() == 0 ? 0 : state.tokens.count() - 1);
  // True only when depth is back at 0 and no nested walk set broken.
  return state.depth == 0 && !state.broken;
}

}  // namespace faltrix
