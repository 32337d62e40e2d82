/*
 * Interns message names into small ids that index two parallel vectors, one for the declaration
 * and one for the handled flag. Declare adds an entry or returns the existing one, Find only looks
 * up, and the accessors index by id. Entries are never removed, so an id stays good once given
 * out.
 */
#include "platform/Message.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {
struct Declared {
  std::string name;
  TypeKey record = nullptr;
  const char* recordName = "none";
};
struct Interner {
  std::unordered_map<std::string, uint32_t> ids;
  // Each entry is allocated separately, so a reference returned by name() survives the vector
  // growing.
  std::vector<std::unique_ptr<Declared>> names{};
  std::vector<uint8_t> handled{};  // by id
  Interner() {
    // Entry 0 backs the default MessageId, so its accessors need no check; the first declared name
    // gets id 1, and Count() includes this entry.
    names.push_back(std::make_unique<Declared>());
    handled.push_back(0);
  }
};
// Built on the first call, so Message constants can declare themselves during static
// initialisation in whatever order their source files run.
Interner& interner() {
  static Interner i;
  return i;
}
}  // namespace

MessageId MessageId::Declare(std::string_view name, TypeKey record, const char* recordName) {
  Interner& in = interner();
  std::string key(name);
  MessageId id;
  auto it = in.ids.find(key);
  if (it != in.ids.end()) {
    id.value_ = it->second;
    const Declared& d = *in.names[id.value_];
    if (d.record != record) {
      // Runs during static initialisation, before the log exists: straight to stderr.
      std::fprintf(stderr, "message \"%s\" declared with record %s and again with record %s\n", key.c_str(),
                   d.recordName, recordName);
      std::abort();
    }
    return id;
  }
  if (key.empty()) {
    std::fprintf(stderr, "a message declared without a name\n");
    std::abort();
  }
  id.value_ = static_cast<uint32_t>(in.names.size());
  in.names.push_back(std::make_unique<Declared>(Declared{key, record, recordName}));
  in.handled.push_back(0);
  in.ids.emplace(std::move(key), id.value_);
  return id;
}

MessageId MessageId::Find(std::string_view name) {
  Interner& in = interner();
  MessageId id;
  if (auto it = in.ids.find(std::string(name)); it != in.ids.end()) id.value_ = it->second;
  return id;
}

const std::string& MessageId::name() const { return interner().names[value_]->name; }
TypeKey MessageId::record() const { return interner().names[value_]->record; }
const char* MessageId::recordName() const { return interner().names[value_]->recordName; }

bool MessageId::handledAnywhere() const { return interner().handled[value_] != 0; }
void MessageId::MarkHandled() const { interner().handled[value_] = 1; }

uint32_t MessageId::Count() { return static_cast<uint32_t>(interner().names.size()); }

}  // namespace engine
