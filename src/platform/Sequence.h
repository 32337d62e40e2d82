#pragma once
// Timed sequences: coroutines that run across frames, owned by a component.
//
//   Sequence Blink() {
//     for (int i = 0; i < 3; ++i) { light->SetOn(!light->on()); co_await Seconds(0.2f); }
//   }
//   StartSequence(Blink());
//
// A sequence may co_await another Sequence, which runs to its end before the outer one goes on.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

using SequenceId = uint64_t;

enum class WaitKind : uint8_t {
  None,          // runs on at once
  NextFrame,     // after the next frame's updates
  EndOfFrame,    // at the end of this frame, after drawing
  PhysicsStep,   // after the next physics step
  Seconds,       // scaled time
  RealSeconds,   // unscaled time
  Until,         // checked once a frame
  Child,         // a nested sequence runs first
};

class Sequence {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    double wakeAt = 0;        // for Seconds and RealSeconds, filled in by the scheduler
    double duration = 0;
    std::function<bool()> until;
    std::coroutine_handle<promise_type> child;
    bool failed = false;

    Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Sequence() { Reset(); }

  Handle Release() { return std::exchange(handle_, {}); }
  bool valid() const { return static_cast<bool>(handle_); }

  // co_await of a nested sequence.
  bool await_ready() const noexcept { return !handle_; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> parent) noexcept {
    parent.promise().wait = WaitKind::Child;
    parent.promise().child = Release();
  }
  void await_resume() const noexcept {}

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

namespace detail {
struct WaitAwaiter {
  WaitKind kind;
  double seconds = 0;
  std::function<bool()> until;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) noexcept {
    h.promise().wait = kind;
    h.promise().duration = seconds;
    h.promise().wakeAt = -1;  // the scheduler sets the deadline from the right clock
    h.promise().until = std::move(until);
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::WaitAwaiter NextFrame() { return {WaitKind::NextFrame}; }
inline detail::WaitAwaiter EndOfFrame() { return {WaitKind::EndOfFrame}; }
inline detail::WaitAwaiter NextPhysicsStep() { return {WaitKind::PhysicsStep}; }
inline detail::WaitAwaiter Seconds(double s) { return {WaitKind::Seconds, s}; }
inline detail::WaitAwaiter RealSeconds(double s) { return {WaitKind::RealSeconds, s}; }
inline detail::WaitAwaiter Until(std::function<bool()> condition) {
  return {WaitKind::Until, 0, std::move(condition)};
}

}  // namespace engine
