/*
 * Registers a listener with the log on construction, keeps each line heard until destruction, and
 * lets a test search or count them by level.
 */
#pragma once
// Collects what the log says while it lives.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Log.h"

namespace testing_support {

class LogCapture {
 public:
  struct Line {
    engine::LogLevel level;
    std::string text;
  };
  LogCapture() {
    // The listener holds this object's address, so copying is deleted: a copy would also remove
    // the same id. The view owns no text, hence the string.
    id_ = engine::Log::AddListener([this](engine::LogLevel l, std::string_view t) { lines.push_back({l, std::string(t)}); });
  }
  ~LogCapture() { engine::Log::RemoveListener(id_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  bool Contains(engine::LogLevel level, std::string_view part) const {
    for (auto& l : lines)
      if (l.level == level && l.text.find(part) != std::string::npos) return true;
    return false;
  }
  int Count(engine::LogLevel level) const {
    int n = 0;
    for (auto& l : lines) n += l.level == level;
    return n;
  }
  bool Empty() const { return lines.empty(); }
  void Clear() { lines.clear(); }

  std::vector<Line> lines;

 private:
  engine::Log::ListenerId id_;
};

}  // namespace testing_support

