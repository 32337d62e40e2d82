#pragma once
// Named object messages. A name is interned once into a small integer id; each component class
// keeps a table indexed by that id, so a send is an array lookup per component.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/TypeKey.h"

namespace engine {

class MessageId {
 public:
  MessageId() = default;
  explicit MessageId(std::string_view name);  // interns
  uint32_t value() const { return value_; }
  const std::string& name() const;
  bool operator==(const MessageId&) const = default;
  static uint32_t Count();

 private:
  uint32_t value_ = 0;  // 0 is "no message"
};

// Who must answer: optional sends are silent when nobody handles them; required ones log an
// error naming the message.
enum class Receiver { Optional, Required };

// The argument of one send, by type and address. Handlers copy it out, so a receiver changing
// its copy changes nothing for the sender or for other receivers.
struct MessageArg {
  TypeKey type = nullptr;
  const void* data = nullptr;
  const char* typeName = "none";
  bool empty() const { return type == nullptr; }

  template <class T>
  static MessageArg Of(const T& value, const char* name = "value") {
    return {KeyOf<T>(), &value, name};
  }
};

}  // namespace engine
