// Pass 1 of the scene readers, what the Open Inventor and VRML 97 token passes share: keeping
// tokens in the token store, "USE" and the braces, number and index lists, dropped values.
// A token read from the input is valid only until the next read, so it is kept first.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "convert/scene_state.h"
#include "convert/scene_syntax.h"

namespace faltrix {

class TokenPass {
 protected:
  TokenPass(TokenInput& in, SceneState& state) : in_(in), state_(state) {}

  // False for an empty token (the end of the file) or a full token store. An opening brace keeps
  // its line, so that pass 2 can name the place of a node it gives up in.
  bool keep(std::string_view token) {
    if (token.empty() || !state_.tokens.append(token)) return false;
    if (token == "{") state_.tokens.markLine(in_.line());
    return true;
  }

  // Records `name` for the node whose tokens are kept next; false when not recorded.
  bool addDef(std::string_view name) {
    return state_.defs.add(name, static_cast<std::int64_t>(state_.tokens.count()));
  }

  // "USE" just read: it and the name after it are kept.
  bool keepUse(std::string_view token) { return keep(token) && keep(in_.next()); }

  static bool isStructureToken(std::string_view token) {
    return token == "USE" || token == "{" || token == "}";
  }
  // A structure token of the main loop kept; the braces move the depth.
  bool keepStructureToken(std::string_view token) {
    if (token == "USE") return keepUse(token);
    const bool opening = token == "{";
    if (!keep(token)) return false;
    if (opening)
      openBrace(lastNodeName_);
    else
      closeBrace();
    return true;
  }

  // A main-loop token that may name the node whose "{" follows: node names begin in capitals.
  void noteNodeName(std::string_view token) {
    if (!token.empty() && token.front() >= 'A' && token.front() <= 'Z') lastNodeName_ = token;
  }
  const std::string& lastNodeName() const { return lastNodeName_; }

  // The "{" of `node` raises the depth; the brace and its line are remembered for a message.
  void openBrace(std::string_view node) {
    ++state_.depth;
    auto& open = state_.openBraces;
    if (state_.depth >= 1 && open.size() == static_cast<std::size_t>(state_.depth) - 1 &&
        open.size() < static_cast<std::size_t>(SceneState::kMaxNesting))
      open.push_back({std::string(node), in_.line()});
  }
  void closeBrace() {
    if (state_.depth <= 0 && !state_.extraBrace.known()) state_.extraBrace = {"}", in_.line()};
    --state_.depth;
    auto& open = state_.openBraces;
    while (!open.empty() && open.size() > static_cast<std::size_t>(std::max(state_.depth, 0)))
      open.pop_back();
  }

  // Pass 1 ends inside `node`; the innermost node gives up first and so names the place. Returns
  // false for the caller to hand on.
  bool stopIn(std::string_view node) {
    if (!state_.stoppedAt.known()) state_.stoppedAt = {std::string(node), in_.line()};
    return false;
  }

  bool keepNumbers(int count) {
    for (int i = 0; i < count; ++i) {
      const std::string_view token = in_.next();
      if (!isNumber(token) || !keep(token)) return false;
    }
    return true;
  }

  // "[" values "]" where each value passes `check`, all kept.
  template <typename Check>
  bool keepList(Check check) {
    return in_.next() == "[" && keep("[") && keepListRest(check);
  }
  // The values after a kept "[" up to and with "]".
  template <typename Check>
  bool keepListRest(Check check) {
    for (std::string_view token = in_.next(); !token.empty(); token = in_.next()) {
      if (token == "]") return keep(token);
      if (!check(token) || !keep(token)) return false;
    }
    return false;
  }

  // A value or "[" … "]", not kept.
  bool dropValueOrList() {
    const std::string_view token = in_.next();
    if (token.empty()) return false;
    return token != "[" || dropToBracket();
  }
  // Everything up to and with the next "]", not kept.
  bool dropToBracket() {
    for (std::string_view t = in_.next(); !t.empty(); t = in_.next())
      if (t == "]") return true;
    return false;
  }

  // A field connection after "=", not kept: the node it comes from ("USE" and a name, or a node
  // with its braces, DEF'd or not), then "." and the name of its output.
  bool dropConnection() {
    const std::string_view token = in_.next();
    if (token == "USE") {
      const std::string_view name = in_.next();
      if (name.empty()) return false;
      if (name.find('.') != std::string_view::npos) return true;
    } else if (token.empty() || !skipBracedNode(in_)) {
      return false;
    }
    const std::string_view output = in_.next();
    return output.starts_with('.') && (output.size() > 1 || !in_.next().empty());
  }

  TokenInput& in_;
  SceneState& state_;

 private:
  std::string lastNodeName_;
};

}  // namespace faltrix
