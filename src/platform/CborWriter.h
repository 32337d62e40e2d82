#pragma once
// Writes CBOR (RFC 8949) straight into bytes, item by item, for payloads too large to build as a
// Value first. What it writes reads back through Value::ParseCbor.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/Value.h"

namespace engine {

class CborWriter {
 public:
  void Array(size_t count) { Head(4, count); }
  void Map(size_t count) { Head(5, count); }  // then count key and value pairs
  void Int(int64_t v) {
    v < 0 ? Head(1, static_cast<uint64_t>(-(v + 1))) : Head(0, static_cast<uint64_t>(v));
  }
  void Bool(bool v) { bytes_.push_back(v ? 0xf5 : 0xf4); }
  void Null() { bytes_.push_back(0xf6); }
  // A float that a single-precision number holds exactly is written in four bytes.
  void Float(double v);
  void Text(std::string_view s) {
    Head(3, s.size());
    bytes_.insert(bytes_.end(), s.begin(), s.end());
  }
  void Write(const Value& v);

  std::vector<uint8_t>& bytes() { return bytes_; }
  std::vector<uint8_t> Take() { return std::move(bytes_); }

 private:
  void Head(uint8_t major, uint64_t n);
  std::vector<uint8_t> bytes_;
};

}  // namespace engine
