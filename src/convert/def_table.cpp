#include "convert/def_table.h"

#include <algorithm>
#include <numeric>
#include <vector>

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
  // One scan for all entries, so nested DEFs cost no rescans: an entry waits for the first brace
  // at or after its first token; a "}" there is its end, a "{" hands it on to that brace's
  // partner.
  std::vector<int> order(count_);
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [this](int a, int b) { return entries_[a].first < entries_[b].first; });
  std::vector<int> pending;
  std::vector<std::vector<int>> waiting;  // per "{" still open
  std::size_t next = 0;
  for (int e = 0; e < count_; ++e) entries_[e].last = -1;
  for (std::size_t i = 0; i < tokens.count(); ++i) {
    while (next < order.size() && entries_[order[next]].first <= static_cast<std::int64_t>(i))
      pending.push_back(order[next++]);
    const std::string_view token = tokens[i];
    if (token == "{") {
      waiting.push_back(std::move(pending));
      pending.clear();
    } else if (token == "}") {
      for (int e : pending) entries_[e].last = static_cast<std::int64_t>(i);
      pending.clear();
      if (waiting.empty()) continue;
      for (int e : waiting.back()) entries_[e].last = static_cast<std::int64_t>(i);
      waiting.pop_back();
    }
  }
}

DefEntry* DefTable::find(std::string_view name) {
  for (int e = count_ - 1; e >= 0; --e)
    if (entries_[e].name == name) return &entries_[e];
  return nullptr;
}

}  // namespace faltrix
