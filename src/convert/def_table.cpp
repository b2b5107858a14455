#include "convert/def_table.h"

#include "convert/token_store.h"

namespace faltrix {

bool DefTable::add(std::string_view name, std::int64_t first) {
  if (count_ >= kCapacity || name.size() > kMaxName) return false;
  entries_[count_++] = DefEntry{std::string(name), first, -1, false};
  return true;
}

void DefTable::removeNewest() {
  if (count_ > 0) --count_;
}

void DefTable::findEnds(const TokenStore& tokens) {
  for (int e = 0; e < count_; ++e) {
    DefEntry& entry = entries_[e];
    entry.last = -1;
    int open = 0;
    for (std::size_t i = static_cast<std::size_t>(entry.first); i < tokens.count(); ++i) {
      const std::string_view token = tokens[i];
      if (token == "{") {
        ++open;
      } else if (token == "}") {
        if (open <= 1) {
          entry.last = static_cast<std::int64_t>(i);
          break;
        }
        --open;
      }
    }
  }
}

DefEntry* DefTable::find(std::string_view name) {
  for (int e = count_ - 1; e >= 0; --e)
    if (entries_[e].name == name) return &entries_[e];
  return nullptr;
}

}  // namespace faltrix
