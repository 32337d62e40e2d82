#pragma once
// A list of listeners raised with (sender, argument). Subscribers keep the id to unsubscribe;
// raising copies the list, so a listener may unsubscribe itself or others while it runs.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class Sender, class... Args>
class Event {
 public:
  using Listener = std::function<void(Sender&, Args...)>;
  using Id = uint32_t;

  Id Subscribe(Listener fn) {
    listeners_.emplace_back(++next_, std::move(fn));
    return next_;
  }
  void Unsubscribe(Id id) {
    std::erase_if(listeners_, [id](const auto& e) { return e.first == id; });
  }
  void Raise(Sender& sender, Args... args) const {
    auto copy = listeners_;
    for (auto& [id, fn] : copy) {
      bool stillThere = false;
      for (auto& e : listeners_) stillThere = stillThere || e.first == id;
      if (stillThere) fn(sender, args...);
    }
  }
  size_t size() const { return listeners_.size(); }

 private:
  std::vector<std::pair<Id, Listener>> listeners_;
  Id next_ = 0;
};

}  // namespace engine
