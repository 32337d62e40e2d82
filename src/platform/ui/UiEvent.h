#pragma once
// A listener list. Listeners may add or remove listeners (themselves included) while it is being
// invoked: one removed mid-call is not called afterwards, one added mid-call waits for the next.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

using UiListenerId = uint32_t;

template <class... Args>
class UiEvent {
 public:
  using Fn = std::function<void(Args...)>;

  UiListenerId AddListener(Fn fn) {
    auto e = std::make_shared<Entry>();
    e->id = next_++;
    e->fn = std::move(fn);
    entries_.push_back(e);
    return e->id;
  }
  // False when no such listener (already removed, or never added here).
  bool RemoveListener(UiListenerId id) {
    for (size_t i = 0; i < entries_.size(); ++i)
      if (entries_[i]->id == id) {
        entries_[i]->removed = true;
        entries_.erase(entries_.begin() + static_cast<long>(i));
        return true;
      }
    return false;
  }
  void RemoveAllListeners() {
    for (auto& e : entries_) e->removed = true;
    entries_.clear();
  }
  size_t listenerCount() const { return entries_.size(); }

  void Invoke(Args... args) const {
    auto snapshot = entries_;  // shared entries: a removal flags the one we hold too
    for (auto& e : snapshot)
      if (!e->removed && e->fn) e->fn(args...);
  }

 private:
  struct Entry {
    UiListenerId id = 0;
    Fn fn;
    bool removed = false;
  };
  std::vector<std::shared_ptr<Entry>> entries_;
  UiListenerId next_ = 1;
};

}  // namespace engine
