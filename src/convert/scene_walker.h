// Pass 2 of the scene readers, what the Open Inventor and VRML 97 walkers share: the nesting
// limit, the brace depth with the transform levels opened at it, nested walks, USE targets and
// field scans over the kept tokens.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "convert/primitives.h"
#include "convert/scene_state.h"
#include "convert/scene_syntax.h"

namespace faltrix {

class SceneWalker {
 public:
  explicit SceneWalker(SceneState& state) : s_(state), t_(state.tokens) {}
  virtual ~SceneWalker() = default;

  // Walks tokens first … last; false when the walk ended early. Walks nested deeper than
  // SceneState::kMaxNesting end at once; all walks end when the output has stopped.
  bool walk(std::size_t first, std::size_t last) {
    if (s_.nesting >= SceneState::kMaxNesting) return false;
    ++s_.nesting;
    const bool ok = walkRange(first, last);
    --s_.nesting;
    return ok;
  }

 protected:
  // Handles the token `token` at index `at` other than a brace; returns the index after what it
  // handled, or 0 when the walk ends there.
  virtual std::size_t step(std::string_view token, std::size_t at) = 0;

  // A walk nested in this one (a USE or a copy): whatever it leaves open is closed again, so the
  // rest of the file keeps its transformations. False when it left braces open.
  bool nestedWalk(std::size_t first, std::size_t last) {
    const int depth = s_.depth;
    const int levels = s_.transform.levelCount();
    walk(first, last);
    const bool balanced = s_.depth == depth;
    s_.depth = depth;
    while (s_.transform.levelCount() > levels) s_.transform.closeLevel();
    return balanced;
  }

  // The DEF entry a USE at token `at` may walk, counted as a copy, or nullptr: unknown,
  // unfinished, being walked already, holding the USE itself, which would repeat it without end,
  // or no copy to be made.
  DefEntry* useTarget(std::string_view name, std::size_t at) {
    DefEntry* entry = s_.defs.find(name);
    if (!entry || entry->last < 0 || entry->walking) return nullptr;
    const auto index = static_cast<std::int64_t>(at);
    if (index >= entry->first && index <= entry->last) return nullptr;
    return s_.sink.takeCopy() ? entry : nullptr;
  }

  // Field values of a node from its "{" at at + 1 to its "}": calls read(fieldName, valueIndex)
  // for every token; returns the index after the closing brace.
  template <typename Read>
  std::size_t fields(std::size_t at, Read read) {
    std::size_t i = at + 2;
    for (; i < t_.count() && t_[i] != "}"; ++i) read(t_[i], i + 1);
    return i + 1;
  }

  double number(std::size_t i) const { return numberOf(t_.at(i)); }

  // A "Sphere" node at `at`, alike in both formats; returns the index after it.
  std::size_t sphere(std::size_t at) {
    double radius = 1;
    const std::size_t next = fields(at, [&](std::string_view f, std::size_t v) {
      if (f == "radius") radius = number(v);
    });
    writeSphere(radius, s_.tolerance, s_.output());
    return next;
  }

  SceneState& s_;
  const TokenStore& t_;

 private:
  bool walkRange(std::size_t first, std::size_t last) {
    std::size_t i = first;
    while (i <= last && i < t_.count()) {
      if (s_.sink.stopped()) return false;
      if (s_.advance) s_.advance(i);
      const std::string_view token = t_[i];
      if (token == "{") {
        ++s_.depth;
        ++i;
      } else if (token == "}") {
        closeBrace();
        ++i;
      } else {
        const std::size_t next = step(token, i);
        if (next == 0) {
          // The node's opening brace, the next marked token, gives its line.
          if (!s_.stoppedAt.known()) s_.stoppedAt = {std::string(token), t_.lineFrom(i)};
          return false;
        }
        i = next;
      }
    }
    return true;
  }

  // A "}" also closes the transform level opened at the depth it returns to.
  void closeBrace() {
    --s_.depth;
    if (s_.transform.levelCount() > 1 && s_.transform.innermostDepth() == s_.depth)
      s_.transform.closeLevel();
  }
};

}  // namespace faltrix
