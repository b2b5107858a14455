// The view's list of open modeless dialogs (statistics, overviews): at most 100, closed all at
// once when the document is emptied.
#pragma once

#include <QPointer>
#include <QWidget>
#include <vector>

namespace faltrix {

class ModelessList {
 public:
  static constexpr std::size_t Capacity = 100;

  // Appends; a 101st entry is ignored.
  void registerModeless(QWidget* window, int dialogId);
  // Closes the first window listed under `dialogId`.
  void closeModeless(int dialogId);
  // Forgets `window` without closing it.
  void unregisterModeless(QWidget* window);
  void closeAllModeless();

  // The open window listed under `dialogId`, or nullptr.
  QWidget* find(int dialogId) const;
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    QPointer<QWidget> window;
    int dialogId;
  };
  void removeAt(std::size_t i);
  std::vector<Entry> entries_;
};

}  // namespace faltrix
