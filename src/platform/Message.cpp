#include "platform/Message.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {
struct Interner {
  std::unordered_map<std::string, uint32_t> ids;
  std::vector<std::unique_ptr<std::string>> names{};
  Interner() { names.push_back(std::make_unique<std::string>()); }
};
Interner& interner() {
  static Interner i;
  return i;
}
}  // namespace

MessageId::MessageId(std::string_view name) {
  Interner& in = interner();
  std::string key(name);
  auto it = in.ids.find(key);
  if (it != in.ids.end()) {
    value_ = it->second;
    return;
  }
  value_ = static_cast<uint32_t>(in.names.size());
  in.names.push_back(std::make_unique<std::string>(key));
  in.ids.emplace(std::move(key), value_);
}

const std::string& MessageId::name() const { return *interner().names[value_]; }

uint32_t MessageId::Count() { return static_cast<uint32_t>(interner().names.size()); }

}  // namespace engine
