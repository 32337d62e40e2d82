#pragma once
// Reads CBOR into a Value quickly and without trusting it: nesting, the entries of a map, the
// number of values and every claimed length are bounded (a length can never claim more items than bytes
// remain), a repeated map key is refused, and anything left over after the one top item is an error. Definite
// lengths only, as CborWriter writes them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Value.h"

namespace engine {

struct CborReader {
  struct Limits {
    int maxDepth = Value::kMaxDepth;
    size_t maxMapEntries = 256;
    size_t maxItems = size_t{1} << 21;  // every value counts, so memory stays near the data's size
  };
  static bool Parse(const uint8_t* bytes, size_t size, Value& out, std::string& error, Limits limits);
  static bool Parse(const std::vector<uint8_t>& bytes, Value& out, std::string& error) {
    return Parse(bytes.data(), bytes.size(), out, error, Limits{});
  }
};

}  // namespace engine
