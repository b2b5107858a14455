// Pass 2 of the VRML 97 reader: transform levels, USE, coordinates and the shapes' geometry.
#include <algorithm>

#include "convert/elevation_grid.h"
#include "convert/extrusion.h"
#include "convert/inventor_shapes.h"
#include "convert/primitives.h"
#include "convert/scene_walker.h"
#include "convert/vrml97_reader.h"

namespace faltrix {
namespace {

// The seven node names handled as geometry. `shape()` passes them to `geometry()`, and `use()`
// writes a DEF'd one of them as geometry only when it is used inside a shape.
constexpr std::array<std::string_view, 7> kGeometry = {
    "Box", "Cone", "Cylinder", "Sphere", "IndexedFaceSet", "ElevationGrid", "Extrusion"};

// The second pass over the token stream. `SceneWalker` calls `step` with each token index, and
// `step` returns the index to go on from. The handlers below share the token list `t_`, the state
// `s_` and the scene from pass 1.
class Walker : public SceneWalker {
 public:
  Walker(SceneState& state, VrmlScene& scene) : SceneWalker(state), scene_(scene) {}

 private:
  // "Transform" and "Group" open a level at the current depth only when pass 1 left a record for
  // exactly this token. A missing record, a refused level or a refused transform returns 0. "USE"
  // also skips its name token. Tokens that no branch knows advance by one.
  std::size_t step(std::string_view token, std::size_t at) override {
    if (token == "Transform" || token == "Group") {
      const TransformRecord* record = recordAt(at);
      if (!record || !s_.transform.openLevel(s_.depth)) return 0;
      if (!s_.transform.pushTransform(record->fields)) return 0;
      return at + 1;
    }
    if (token == "USE") {
      use(t_.at(at + 1), at, false);
      return at + 2;
    }
    if (token == "Coordinate") return coordinate(at);
    if (token == "Shape") return shape(at);
    return at + 1;
  }

  // The binary search depends on `scene_.records` being sorted by `nameToken`. It returns a record
  // only on an exact match: with records at tokens 4, 9 and 17, token 9 finds the second record,
  // and token 10 lands on 17 and gives `nullptr`.
  const TransformRecord* recordAt(std::size_t token) const {
    const auto it =
        std::lower_bound(scene_.records.begin(), scene_.records.end(), token,
                         [](const TransformRecord& r, std::size_t t) { return r.nameToken < t; });
    return it != scene_.records.end() && it->nameToken == token ? &*it : nullptr;
  }

  // Re-walks a DEF'd node. Inside a shape a DEF'd geometry node is written again; elsewhere a
  // geometry node writes nothing. Returns false when a geometry handler failed.
  bool use(std::string_view name, std::size_t at, bool inShape) {
    DefEntry* entry = useTarget(name, at);
    // A name with no target counts as success, so the caller's shape goes on.
    if (!entry) return true;
    const auto first = static_cast<std::size_t>(entry->first);
    const auto last = static_cast<std::size_t>(entry->last);
    // `walking` stays set for the whole re-walk and is cleared on both the success and the failure
    // path.
    entry->walking = true;
    bool ok = true;
    // Only the DEF'd node's first token is handed to `geometry`, which reads the node from there.
    // Otherwise the whole range `first`..`last` is walked again, so transforms and coordinates
    // inside it take effect.
    if (inShape && isListed(kGeometry, t_[first])) {
      ok = geometry(first) != 0;
    } else {
      nestedWalk(first, last);
    }
    entry->walking = false;
    return ok;
  }

  // "Coordinate" "{" "point" "[" … "]" "}" into the second point store.
  std::size_t coordinate(std::size_t at) {
    // Every "point" list between the braces is loaded, in order, into `secondPoints`. A loader
    // result of 0 aborts with 0. Otherwise the index after the closing brace is returned.
    const std::size_t close = closingBrace(t_, at + 1);
    for (std::size_t i = at + 2; i < close; ++i)
      if (t_[i] == "point" && loadPointList(t_, i + 1, s_.secondPoints) == 0) return 0;
    return close + 1;
  }

  // Writes the geometry of a shape; a failing handler ends the shape without a message.
  std::size_t shape(std::size_t at) {
    const std::size_t close = closingBrace(t_, at + 1);
    // After a handler fails, the rest of the shape's geometry is skipped. The index after the
    // Shape's closing brace is still returned, so the outer walk continues.
    for (std::size_t i = at + 2; i < close;) {
      if (t_[i] == "USE") {
        if (!use(t_.at(i + 1), i, true)) break;
        i += 2;
      } else if (isListed(kGeometry, t_[i])) {
        i = geometry(i);
        if (i == 0) break;
      } else {
        ++i;
      }
    }
    return close + 1;
  }

  // The handler of the geometry node named at `at`; the index after it, or 0 when it failed.
  std::size_t geometry(std::size_t at) {
    const std::string_view name = t_[at];
    if (name == "Box") {
      // The defaults apply to fields that are absent. The lambda gets each field name and the
      // index of its first value token.
      Vec3 size{2, 2, 2};
      const std::size_t next = fields(at, [&](std::string_view f, std::size_t v) {
        if (f == "size") size = {number(v), number(v + 1), number(v + 2)};
      });
      writeBox(size[0], size[1], size[2], s_.output());
      return next;
    }
    if (name == "Sphere") return sphere(at);
    if (name == "Cone" || name == "Cylinder") {
      // "radius" and "bottomRadius" set the same variable. Each flag is true for any value token
      // except FALSE.
      double radius = 1, height = 2;
      RoundParts parts;
      const std::size_t next = fields(at, [&](std::string_view f, std::size_t v) {
        if (f == "radius" || f == "bottomRadius") radius = number(v);
        if (f == "height") height = number(v);
        if (f == "side") parts.sides = t_.at(v) != "FALSE";
        if (f == "top") parts.top = t_.at(v) != "FALSE";
        if (f == "bottom") parts.bottom = t_.at(v) != "FALSE";
      });
      if (name == "Cone")
        writeCone(radius, height, s_.tolerance, parts, s_.output());
      else
        writeCylinder(radius, height, s_.tolerance, parts, s_.output());
      return next;
    }
    if (name == "IndexedFaceSet") return indexedFaceSet(at);
    if (name == "ElevationGrid") return elevationGrid(at);
    return extrusion(at);
  }

  std::size_t indexedFaceSet(std::size_t at) {
    std::size_t count = 0;
    // Reading starts at `at + 2`, one past the node's "{", and stops at "}". Any field other than
    // coord or coordIndex fails the whole face set.
    std::size_t i = at + 2;
    while (t_.at(i) != "}") {
      if (t_.at(i) == "coord" && t_.at(i + 1) == "Coordinate") {
        i = coordinate(i + 1);
      } else if (t_.at(i) == "coord" && t_.at(i + 1) == "USE") {
        // A USE'd coordinate node is re-walked outside shape mode, so its "Coordinate" is handled
        // by `step` and refills `secondPoints`.
        use(t_.at(i + 2), i + 1, false);
        i += 3;
      } else if (t_.at(i) == "coordIndex") {
        i = loadIndexList(t_, i + 1, s_.indices, count);
      } else {
        return 0;
      }
      // `coordinate` and `loadIndexList` return 0 on failure. This check turns that into a failure
      // of the face set.
      if (i == 0) return 0;
    }
    // `i` rests on the node's "}", so `i + 1` is the index after the node.
    return writeIndexedFaces(s_, s_.secondPoints, count) ? i + 1 : 0;
  }

  std::size_t elevationGrid(std::size_t at) {
    ElevationGrid grid;
    bool ok = true;
    const std::size_t next = fields(at, [&](std::string_view f, std::size_t v) {
      if (f == "xDimension") grid.xDimension = integerOf(t_.at(v));
      if (f == "zDimension") grid.zDimension = integerOf(t_.at(v));
      if (f == "xSpacing") grid.xSpacing = number(v);
      if (f == "zSpacing") grid.zSpacing = number(v);
      // Heights are read only from a bracketed list. Resetting `heightCount` makes a repeated
      // height field replace the earlier one.
      if (f != "height" || t_.at(v) != "[") return;
      grid.heightCount = 0;
      // An empty token also ends the list, so an unclosed list stops at the end of the tokens. The
      // shared `scene_.heights` buffer grows one slot at a time up to `kMaxHeights`, and one more
      // value fails the grid.
      for (std::size_t k = v + 1; !t_.at(k).empty() && t_.at(k) != "]"; ++k) {
        if (!scene_.heights.ensure(grid.heightCount + 1, VrmlScene::kMaxHeights)) {
          ok = false;
          return;
        }
        scene_.heights[grid.heightCount++] = number(k);
      }
    });
    // The pointer is taken only after all growth, so a reallocation inside `ensure` cannot leave
    // it pointing at freed storage.
    grid.heights = scene_.heights.data();
    if (!ok || !writeElevationGrid(grid, s_.output())) return 0;
    return next;
  }

  // "[" numbers "]" or one value of `width` numbers, as rows of `width`; false beyond `limit`.
  template <std::size_t Width>
  bool rows(std::size_t v, std::vector<std::array<double, Width>>& out, std::size_t limit) {
    // `out` is cleared first, so a repeated field replaces the earlier one. A bracketed list is
    // cut into rows of `Width`, and a trailing partial row is dropped. Without brackets exactly
    // `Width` tokens form one row. For example, with `Width` 2, "[ 0 0 1 0 1 1 ]" gives three rows
    // and "[ 0 0 1 ]" gives one.
    out.clear();
    std::array<double, Width> row{};
    std::size_t filled = 0;
    const bool list = t_.at(v) == "[";
    for (std::size_t k = list ? v + 1 : v;
         list ? (!t_.at(k).empty() && t_.at(k) != "]") : k < v + Width; ++k) {
      row[filled++] = number(k);
      if (filled < Width) continue;
      if (out.size() >= limit) return false;
      out.push_back(row);
      filled = 0;
    }
    return true;
  }

  std::size_t extrusion(std::size_t at) {
    ExtrusionShape e;
    bool ok = true;
    const std::size_t next = fields(at, [&](std::string_view f, std::size_t v) {
      if (f == "beginCap") e.beginCap = t_.at(v) != "FALSE";
      if (f == "endCap") e.endCap = t_.at(v) != "FALSE";
      // `ok &&` short-circuits, so once a list fails no later list is parsed.
      if (f == "spine") ok = ok && rows(v, e.spine, kMaxExtrusionList);
      if (f == "crossSection") ok = ok && rows(v, e.crossSection, kMaxCrossSection);
      if (f == "orientation") ok = ok && rows(v, e.orientation, kMaxExtrusionList);
      if (f == "scale") ok = ok && rows(v, e.scale, kMaxExtrusionList);
    });
    // A failed list ends the node before anything is written.
    if (!ok) return 0;
    writeExtrusion(e, s_.output(), s_.triangulator);
    return next;
  }

  VrmlScene& scene_;
};

}  // namespace

// The walk starts at depth 0 with a reset transform stack and covers tokens 0 to count − 1; an
// empty token list walks the range 0 to 0.
void writeVrml97Facets(SceneState& state, VrmlScene& scene) {
  state.depth = 0;
  state.transform.reset();
  Walker(state, scene).walk(0, state.tokens.count() == 0 ? 0 : state.tokens.count() - 1);
}

}  // namespace faltrix
