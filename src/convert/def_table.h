// The DEF names of a scene file and the token range of the node each one names.
// At most 1000 entries; a DEF read while the table is full, or with a name longer than 255
// characters, is not recorded (its USE then writes nothing).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace faltrix {

class TokenStore;

struct DefEntry {
  std::string name;
  std::int64_t first = 0;  // index of the node's first kept token
  std::int64_t last = -1;  // index of its closing brace; −1 until found
  bool walking = false;    // re-walked by an enclosing USE right now
};

class DefTable {
 public:
  static constexpr int kCapacity = 1000;
  static constexpr std::size_t kMaxName = 255;

  // Records `name` for the node starting at token `first`; false when not recorded.
  bool add(std::string_view name, std::int64_t first);
  // Removes the newest entry (a DEF whose node turned out to be skipped or unknown).
  void removeNewest();

  // For every entry, the token that closes its node: from its first token on, "{" counts up
  // and the "}" met with the count at 1 or less is the last token.
  void findEnds(const TokenStore& tokens);

  // Newest entry with exactly this name, or nullptr.
  DefEntry* find(std::string_view name);

 private:
  std::array<DefEntry, kCapacity> entries_;
  int count_ = 0;
};

}  // namespace faltrix
