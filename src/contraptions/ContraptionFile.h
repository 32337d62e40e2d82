#pragma once
// The object file of a saved contraption: its ObjectState records as CBOR. Component and
// member names are written once each in a table and referred to by index. Reading trusts
// nothing: classes and members are taken only from the engine's registry, every count, size and
// index is bounded, unknown or ill-typed members are skipped with a log line, and a file that
// does not hold together is refused whole.
#include <cstdint>
#include <string>
#include <vector>

#include "contraptions/ObjectState.h"

namespace game {

struct ContraptionFile {
  static constexpr size_t kMaxFileBytes = 16u << 20;
  static constexpr size_t kMaxStates = 4096;
  static constexpr size_t kMaxParts = 1024;      // per object
  static constexpr size_t kMaxComponents = 256;  // per object or part
  static constexpr size_t kMaxClasses = 1024;
  static constexpr size_t kMaxNameBytes = 1024;  // asset names, paths, class and member names
  static constexpr int kFormatVersion = 1;

  static std::vector<uint8_t> EncodeBytes(const ObjectStates& states);
  // False with a reason when the file is not a contraption or breaks a bound; out is then empty.
  static bool Decode(const engine::Value& file, ObjectStates& out, std::string& error);
  static bool DecodeBytes(const std::vector<uint8_t>& bytes, ObjectStates& out, std::string& error);
};

}  // namespace game
