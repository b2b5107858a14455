/*
 * Keeps up to Capacity open modeless windows, each paired with a dialog id. Entries hold a
 * QPointer, so a window destroyed elsewhere reads as null and is skipped by find() and by closing.
 * Removal moves the last entry into the freed slot, so list order is not kept.
 */
#include "view/modeless_list.h"

namespace faltrix {

void ModelessList::registerModeless(QWidget* window, int dialogId) {
  if (entries_.size() < Capacity) entries_.push_back({window, dialogId});
}

void ModelessList::removeAt(std::size_t i) {
  entries_[i] = entries_.back();
  entries_.pop_back();
}

void ModelessList::closeModeless(int dialogId) {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].dialogId != dialogId) continue;
    QPointer<QWidget> window = entries_[i].window;
    removeAt(i);
    if (window) window->close();
    return;
  }
}

void ModelessList::unregisterModeless(QWidget* window) {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].window == window) {
      removeAt(i);
      return;
    }
  }
}

void ModelessList::closeAllModeless() {
  std::vector<Entry> open;
  // Swapping first empties entries_ before any close() runs, so whatever a close sets off sees an
  // empty list.
  open.swap(entries_);
  for (Entry& entry : open)
    if (entry.window) entry.window->close();
}

QWidget* ModelessList::find(int dialogId) const {
  for (const Entry& entry : entries_)
    if (entry.dialogId == dialogId && entry.window) return entry.window;
  return nullptr;
}

}  // namespace faltrix
