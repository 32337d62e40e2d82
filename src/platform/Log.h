#pragma once
// The program's log: levels and listeners. Listeners mirror it to notifications, to a file and,
// in tests, to a capture buffer. Debug lines help only while developing and are dropped unless
// turned on (--debug-log); info and above is what a player or a bug report needs.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

class Log {
 public:
  using Listener = std::function<void(LogLevel, std::string_view)>;
  using ListenerId = uint32_t;

  static void Write(LogLevel level, std::string_view message);
  static void Debug(std::string_view m) {
    if (DebugEnabled()) Write(LogLevel::Debug, m);
  }
  // Builds the text only when debug lines are on: a line per object must cost nothing otherwise.
  template <class F>
    requires std::is_invocable_r_v<std::string, F&>
  static void Debug(F&& text) {
    if (DebugEnabled()) Write(LogLevel::Debug, text());
  }
  static void Info(std::string_view m) { Write(LogLevel::Info, m); }
  static void Warning(std::string_view m) { Write(LogLevel::Warning, m); }
  static void Error(std::string_view m) { Write(LogLevel::Error, m); }

  static ListenerId AddListener(Listener listener);
  static void RemoveListener(ListenerId id);
  // Standard error output is on by default; tests and the headless runner may turn it off.
  static void SetEchoToStderr(bool on);
  static void SetDebugEnabled(bool on);
  static bool DebugEnabled();
  static const char* LevelName(LogLevel level);
};

}  // namespace engine
