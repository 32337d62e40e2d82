#pragma once
// The program's log: levels and listeners. Listeners mirror it to notifications, to a file and,
// in tests, to a capture buffer.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  using Listener = std::function<void(LogLevel, std::string_view)>;
  using ListenerId = uint32_t;

  static void Write(LogLevel level, std::string_view message);
  static void Info(std::string_view m) { Write(LogLevel::Info, m); }
  static void Warning(std::string_view m) { Write(LogLevel::Warning, m); }
  static void Error(std::string_view m) { Write(LogLevel::Error, m); }

  static ListenerId AddListener(Listener listener);
  static void RemoveListener(ListenerId id);
  // Standard error output is on by default; tests and the headless runner may turn it off.
  static void SetEchoToStderr(bool on);
  static const char* LevelName(LogLevel level);
};

}  // namespace engine
