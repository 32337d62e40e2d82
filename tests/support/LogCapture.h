#pragma once
// Collects what the log says while it lives.
#include <string>
#include <utility>
#include <vector>

#include "platform/Log.h"

namespace testing_support {

class LogCapture {
 public:
  LogCapture() {
    id_ = engine::Log::AddListener([this](engine::LogLevel l, std::string_view m) { lines_.emplace_back(l, std::string(m)); });
  }
  ~LogCapture() { engine::Log::RemoveListener(id_); }
  bool Contains(engine::LogLevel level, std::string_view part) const {
    for (auto& [l, m] : lines_)
      if (l == level && m.find(part) != std::string::npos) return true;
    return false;
  }
  bool Empty() const { return lines_.empty(); }
  void Clear() { lines_.clear(); }
  const std::vector<std::pair<engine::LogLevel, std::string>>& lines() const { return lines_; }

 private:
  engine::Log::ListenerId id_;
  std::vector<std::pair<engine::LogLevel, std::string>> lines_;
};

}  // namespace testing_support
