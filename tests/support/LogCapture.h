#pragma once
// Collects what the log says while it lives.
#include <string>
#include <vector>

#include "platform/Log.h"

namespace testsupport {

class LogCapture {
 public:
  struct Line {
    engine::LogLevel level;
    std::string text;
  };
  LogCapture() {
    id_ = engine::Log::AddListener([this](engine::LogLevel l, std::string_view t) {
      lines.push_back({l, std::string(t)});
    });
  }
  ~LogCapture() { engine::Log::RemoveListener(id_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  int Count(engine::LogLevel level) const {
    int n = 0;
    for (auto& l : lines) n += l.level == level;
    return n;
  }
  std::vector<Line> lines;

 private:
  engine::Log::ListenerId id_;
};

}  // namespace testsupport
