// Any bytes through the JSON and CBOR readers: errors, never crashes. What parses as JSON prints
// and parses again to an equal value; what parses as CBOR writes and reads back to the same bytes
// (bytes, not values, so that a NaN, which CBOR can hold, still compares).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Value.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  engine::Value v;
  std::string error;
  if (engine::Value::ParseJson(text, v, error)) {
    engine::Value again;
    if (!engine::Value::ParseJson(v.ToJson(), again, error)) __builtin_trap();
    if (!(again == v)) __builtin_trap();
  }
  std::vector<uint8_t> bytes(data, data + size);
  engine::Value c;
  if (engine::Value::ParseCbor(bytes, c, error)) {
    std::vector<uint8_t> written = c.ToCbor();
    engine::Value again;
    if (!engine::Value::ParseCbor(written, again, error)) __builtin_trap();
    if (again.ToCbor() != written) __builtin_trap();
  }
  return 0;
}
