/*
 * Loads the number and index lists that pass 2 reads from the token store, writes faces to the
 * sink and finds the brace that closes a node. Each load sets its count to 0 and fills from the
 * start, so the state's stores hold only the list read last.
 */
#include "convert/scene_state.h"

#include "convert/scene_syntax.h"

namespace faltrix {

bool SceneState::allocate(std::uint64_t fileSize) {
  return tokens.reserve(fileSize);
}

std::size_t loadPointList(const TokenStore& tokens, std::size_t i, PointStore& store) {
  // Cleared first, so a token other than "[" leaves an empty store and the same index is returned.
  store.count = 0;
  if (tokens.at(i) != "[") return i;
  ++i;
  std::array<float, 3> point{};
  int component = 0;
  // Stops at "]" or at an empty token; each third number completes a point, so 1 2 3 4 5 gives one
  // point and drops 4 and 5.
  for (std::string_view token = tokens.at(i); !token.empty() && token != "]";
       token = tokens.at(++i)) {
    point[component++] = static_cast<float>(numberOf(token));
    if (component < 3) continue;
    if (!store.append(point)) return 0;
    component = 0;
  }
  return i + 1;
}

std::size_t loadIndexList(const TokenStore& tokens, std::size_t i,
                          FixedArray<std::int32_t>& indices, std::size_t& count) {
  count = 0;
  if (tokens.at(i) != "[") {
    // A bare integer is read as a list of one entry.
    if (!indices.ensure(1, SceneState::kIndexCapacity)) return 0;
    indices[count++] = integerOf(tokens.at(i));
    return i + 1;
  }
  ++i;
  for (std::string_view token = tokens.at(i); !token.empty() && token != "]";
       token = tokens.at(++i)) {
    if (!indices.ensure(count + 1, SceneState::kIndexCapacity)) return 0;
    indices[count++] = integerOf(token);
  }
  return i + 1;
}

void writeFace(SceneState& state, const Vec3* corners, int count) {
  if (count < 3) return;
  if (count == 3) {
    state.sink.writeFacet(corners[0], corners[1], corners[2]);
    return;
  }
  // Larger faces are counted as losses and write nothing.
  if (count > kMaxFaceCorners) {
    ++state.losses.oversizedFaces;
    return;
  }
  if (!state.triangulator.reserve()) return;
  const std::span<Vec3> buffer = state.triangulator.corners();
  for (int i = 0; i < count; ++i) buffer[i] = corners[i];
  const Triangulation cut = state.triangulator.cutFace(count);
  for (const TriangleCorners& t : state.triangulator.triangles(cut))
    state.sink.writeFacet(buffer[t[0]], buffer[t[1]], buffer[t[2]]);
}

std::size_t closingBrace(const TokenStore& tokens, std::size_t open) {
  // Counting starts at `open`, so its "{" raises the level to 1 and only the matching "}" brings
  // it back to 0; nested pairs in between cancel out.
  long level = 0;
  for (std::size_t i = open; i < tokens.count(); ++i) {
    const std::string_view token = tokens[i];
    if (token == "{") ++level;
    if (token == "}" && --level == 0) return i;
  }
  return tokens.count();
}

}  // namespace faltrix
