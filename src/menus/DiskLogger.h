#pragma once
// Keeps every log line of the scene's run in memory, with the time it came, and writes them to
// a file in the data folder's "Logs" when the scene ends (when logEnabled). The queue keeps the
// newest MaxLines; a marker line stands where older ones were dropped. A write that fails is
// reported and the game goes on.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/ComponentClass.h"
#include "platform/Log.h"

namespace game {

class DiskLogger : public engine::Component {
  SANDBOX_COMPONENT(DiskLogger)
 public:
  static constexpr size_t MaxLines = 5000;
  static constexpr const char* kFolder = "Logs";

  bool logEnabled = true;
  std::deque<std::string> sessionLog;
  uint64_t dropped = 0;  // lines that fell off the front of the queue

  // "<seconds>s <prefix><text>", the seconds in their shortest decimal form.
  static std::string FormatLine(double seconds, engine::LogLevel level, std::string_view text);
  static std::string Prefix(engine::LogLevel level);
  // The UTC date and time, "YYYY-MM-DD HH:MM:SS".
  static std::string UtcNow();
  // Where the scene's log goes: DataFolder/Logs/<unix time>-<scene>.log.
  static std::filesystem::path FileFor(int64_t unixSeconds, const std::string& sceneName);
  // The lines as written: the dropped marker first when lines were dropped.
  std::string Contents() const;

  void OnCreate() override;
  void OnDestroyed() override;
  // Writes what is queued now; false (after a warning) when it could not be written.
  bool WriteNow(const std::filesystem::path& file);
  const std::filesystem::path& lastFile() const { return lastFile_; }

 private:
  void Add(engine::LogLevel level, std::string_view text);
  engine::Log::ListenerId listener_ = 0;
  std::filesystem::path lastFile_;
};

}  // namespace game
