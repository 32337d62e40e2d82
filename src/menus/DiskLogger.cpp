/*
 * Ties a log listener to the component's lifetime: OnCreate registers it, each message then passes
 * through Add into the queue as a formatted line, and OnDestroyed unregisters it before writing.
 * Contents joins the queue into one text, which WriteNow hands to the file layer in a single call.
 */
#include "menus/DiskLogger.h"

#include <charconv>
#include <chrono>
#include <ctime>

#include "platform/Files.h"
#include "platform/Scene.h"
#include "catalog/ContraptionLink.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(DiskLogger)
void DiskLogger::Describe(engine::ClassBuilder<DiskLogger>& c) {
  c.Member("logEnabled", &DiskLogger::logEnabled);
}

std::string DiskLogger::Prefix(engine::LogLevel level) {
  switch (level) {
    case engine::LogLevel::Error: return "[ERROR] ";
    case engine::LogLevel::Warning: return "[WARNING] ";
    case engine::LogLevel::Info:
    case engine::LogLevel::Debug: return "[LOG] ";
  }
  return "[UNKNOWN] ";
}

// At 12.5 seconds a warning "x" becomes "12.5s [WARNING] x". Should the conversion fail, the
// number is left out and the line starts at "s ".
std::string DiskLogger::FormatLine(double seconds, engine::LogLevel level, std::string_view text) {
  char buf[64];
  // Seven significant digits, as a float prints: the sum of many frame times reads 12.5, not
  // 12.500001.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, seconds, std::chars_format::general, 7);
  std::string line(buf, ec == std::errc() ? end : buf);
  line += "s ";
  line += Prefix(level);
  line += text;
  return line;
}

std::string DiskLogger::UtcNow() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &utc);
  return buf;
}

std::filesystem::path DiskLogger::FileFor(int64_t unixSeconds, const std::string& sceneName) {
  // The scene's name is ours, but it still goes through the file-name rules.
  return engine::Files::DataFolder() / kFolder /
         (std::to_string(unixSeconds) + "-" + engine::Files::SafeFileName(sceneName, "Scene") + ".log");
}

void DiskLogger::OnCreate() {
  // Registered before the two lines below are logged, so they open the queue. The callback holds a
  // handle, not a bare this, and does nothing once the component is gone.
  listener_ = engine::Log::AddListener([h = engine::Handle<DiskLogger>(this)](engine::LogLevel level, std::string_view text) {
    if (DiskLogger* self = h.Get()) self->Add(level, text);
  });
  engine::Log::Info("Timestamp: " + UtcNow());
  engine::Log::Info(std::string("Current version: ") + kGameVersion);
}

// Must not log anything itself, as that would come back here through the listener. The 5001st line
// pushes out the first and makes dropped 1.
void DiskLogger::Add(engine::LogLevel level, std::string_view text) {
  sessionLog.push_back(FormatLine(time().unscaledTime, level, text));
  while (sessionLog.size() > MaxLines) {
    sessionLog.pop_front();
    ++dropped;
  }
}

std::string DiskLogger::Contents() const {
  std::string out;
  if (dropped > 0) out += "[" + std::to_string(dropped) + " older lines dropped]\n";
  for (const std::string& line : sessionLog) {
    out += line;
    out += '\n';
  }
  return out;
}

bool DiskLogger::WriteNow(const std::filesystem::path& file) {
  std::string error;
  if (!engine::Files::EnsureFolder(file.parent_path(), &error) ||
      !engine::Files::WriteAtomically(file, Contents(), &error)) {
    engine::Log::Warning("The log could not be written to " + file.string() + ": " + error);
    return false;
  }
  // Set only after a successful write, so a failure keeps the previous path.
  lastFile_ = file;
  return true;
}

// The end stamp is logged while the listener is still registered, or it would miss the queue.
// Unregistering comes before the logEnabled test, so it happens in either case.
void DiskLogger::OnDestroyed() {
  engine::Log::Info("End timestamp: " + UtcNow());
  engine::Log::RemoveListener(listener_);
  listener_ = 0;
  if (!logEnabled) return;
  auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
  WriteNow(FileFor(seconds.count(), scene().name()));
}

}  // namespace game
