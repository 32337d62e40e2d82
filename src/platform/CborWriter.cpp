/*
 * Encodes values as CBOR items appended to a single buffer of bytes, most significant byte first.
 * Head starts an item with its type and its length or number, and Write walks a Value depth first,
 * putting each container's count before its contents.
 */
#include "platform/CborWriter.h"

#include <cmath>
#include <cstring>

namespace engine {

void CborWriter::Head(uint8_t major, uint64_t n) {
  const uint8_t m = static_cast<uint8_t>(major << 5);
  auto big = [&](int bytes) {
    for (int i = bytes - 1; i >= 0; --i) bytes_.push_back(static_cast<uint8_t>(n >> (8 * i)));
  };
  // Takes the shortest form that holds n: 500 with major 0 becomes 0x19 0x01 0xf4, two bytes after
  // the marker 25.
  if (n < 24) {
    bytes_.push_back(static_cast<uint8_t>(m | n));
  } else if (n <= 0xff) {
    bytes_.push_back(m | 24);
    big(1);
  } else if (n <= 0xffff) {
    bytes_.push_back(m | 25);
    big(2);
  } else if (n <= 0xffffffffu) {
    bytes_.push_back(m | 26);
    big(4);
  } else {
    bytes_.push_back(m | 27);
    big(8);
  }
}

void CborWriter::Float(double v) {
  const float f = static_cast<float>(v);
  // NaN is unequal even to itself, so it needs its own test to get the short form. 0.5 survives
  // the trip through float, while 0.1 does not and takes eight bytes.
  if (static_cast<double>(f) == v || std::isnan(v)) {
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    bytes_.push_back(0xfa);
    for (int i = 3; i >= 0; --i) bytes_.push_back(static_cast<uint8_t>(bits >> (8 * i)));
    return;
  }
  uint64_t bits;
  std::memcpy(&bits, &v, 8);
  bytes_.push_back(0xfb);
  for (int i = 7; i >= 0; --i) bytes_.push_back(static_cast<uint8_t>(bits >> (8 * i)));
}

void CborWriter::Write(const Value& v) {
  switch (v.kind()) {
    case Value::Kind::Null:
      Null();
      return;
    case Value::Kind::Bool:
      Bool(v.AsBool());
      return;
    case Value::Kind::Int:
      Int(v.AsInt());
      return;
    case Value::Kind::Float:
      Float(v.AsDouble());
      return;
    case Value::Kind::String:
      Text(v.AsString());
      return;
    case Value::Kind::Array:
      Array(v.Size());
      for (const Value& e : v.AsArray()) Write(e);
      return;
    case Value::Kind::Object:
      Map(v.Size());
      for (const auto& [k, e] : v.AsObject()) {
        Text(k);
        Write(e);
      }
      return;
  }
}

}  // namespace engine
