#pragma once
// Object messages. A message is declared once, as a Message<Record> constant (the game's live in
// world/Messages.h); handlers and senders name that constant, so a misspelled message does not
// build, and a handler or a send whose record differs from the declared one does not build
// either. A name is interned once into a small integer id; each component class keeps a table
// indexed by that id, so a send is an array lookup per component.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "platform/TypeKey.h"

namespace engine {

class MessageId {
 public:
  MessageId() = default;  // "no message"
  uint32_t value() const { return value_; }
  bool valid() const { return value_ != 0; }
  const std::string& name() const;
  // The record the declaration names: nullptr and "none" for a message without one.
  TypeKey record() const;
  const char* recordName() const;
  bool operator==(const MessageId&) const = default;
  static uint32_t Count();
  // Whether any component class handles it: a message nobody handles costs no walk over the
  // receiver's components (several are sent every frame for receivers that may come later).
  bool handledAnywhere() const;
  void MarkHandled() const;
  // A declared message by name, for scripts; invalid when nothing declares that name.
  static MessageId Find(std::string_view name);

 private:
  template <class A>
  friend class Message;
  // Interns the name. Declaring a name again with another record stops the program at start-up:
  // the two sides would never understand each other.
  static MessageId Declare(std::string_view name, TypeKey record, const char* recordName);
  uint32_t value_ = 0;
};

// A message key: the name and the record type its handlers take (void for none).
template <class A = void>
class Message {
 public:
  using Record = A;
  explicit Message(std::string_view name) : id_(MessageId::Declare(name, RecordKey(), RecordName())) {}
  MessageId id() const { return id_; }
  const std::string& name() const { return id_.name(); }

 private:
  static TypeKey RecordKey() {
    if constexpr (std::is_void_v<A>)
      return nullptr;
    else
      return KeyOf<A>();
  }
  static const char* RecordName() {
    if constexpr (std::is_void_v<A>)
      return "none";
    else
      return typeid(A).name();
  }
  MessageId id_;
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
