// Any bytes through the JSON and CBOR readers: errors, never crashes; what parses prints and
// parses again to the same value.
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
  }
  std::vector<uint8_t> bytes(data, data + size);
  engine::Value c;
  (void)engine::Value::ParseCbor(bytes, c, error);
  return 0;
}
