// Contraption metadata records from arbitrary text: a record the reader accepts has a name that
// is one plain file name, and writes back to text that reads as the same record.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "contraptions/ContraptionSerialiser.h"
#include "platform/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = [] {
    engine::Log::SetEchoToStderr(false);
    return true;
  }();
  (void)quiet;
  game::ContraptionMetaData meta;
  std::string error;
  if (!game::ContraptionSerialiser::ParseMetaData(std::string(reinterpret_cast<const char*>(data), size),
                                                  meta, error))
    return 0;
  if (!game::ContraptionSerialiser::IsCleanName(meta.Name) || meta.Name.find('/') != std::string::npos ||
      meta.Name == "..")
    std::abort();
  game::ContraptionMetaData back;
  if (!game::ContraptionSerialiser::ParseMetaData(game::ContraptionSerialiser::MetaDataJson(meta), back,
                                                  error) ||
      back.Name != meta.Name || back.DisplayName != meta.DisplayName || back.Version != meta.Version ||
      back.isLocal != meta.isLocal)
    std::abort();
  return 0;
}
