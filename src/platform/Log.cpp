/*
 * Filters, prints and fans out log lines. A write drops debug lines unless they are enabled,
 * echoes the rest to stderr if that is on, then calls the listeners in the order they were added.
 * The listeners and the echo flag sit in one static without a lock; only the debug flag is atomic.
 */
#include "platform/Log.h"

#include <atomic>
#include <cstdio>
#include <vector>

namespace engine {
namespace {
struct Entry {
  Log::ListenerId id;
  Log::Listener fn;
};
struct State {
  std::vector<Entry> listeners;
  Log::ListenerId next = 1;
  bool echo = true;
  int depth = 0;  // a listener that logs must not recurse forever
};
State& state() {
  static State s;
  return s;
}
std::atomic<bool> debugEnabled{false};
}  // namespace

const char* Log::LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
  if (level == LogLevel::Debug && !DebugEnabled()) return;
  State& s = state();
  if (s.echo) std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
  // The outermost write runs at depth 0, so writes nested up to three deep reach the listeners; a
  // fourth is at most echoed, which ends the recursion.
  if (s.depth > 2) return;
  ++s.depth;
  auto copy = s.listeners;  // a listener may remove itself
  for (auto& e : copy) e.fn(level, message);
  --s.depth;
}

Log::ListenerId Log::AddListener(Listener listener) {
  State& s = state();
  s.listeners.push_back({s.next, std::move(listener)});
  return s.next++;
}

void Log::RemoveListener(ListenerId id) {
  auto& l = state().listeners;
  std::erase_if(l, [id](const Entry& e) { return e.id == id; });
}

void Log::SetEchoToStderr(bool on) { state().echo = on; }
void Log::SetDebugEnabled(bool on) { debugEnabled.store(on, std::memory_order_relaxed); }
bool Log::DebugEnabled() { return debugEnabled.load(std::memory_order_relaxed); }

}  // namespace engine
