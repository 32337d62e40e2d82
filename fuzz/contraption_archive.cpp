// First-run archives from arbitrary bytes, unpacked into a scratch folder: nothing may land
// outside it, whatever the entries are called.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/Log.h"
#include "platform/ZipArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace fs = std::filesystem;
  static const fs::path scratch = [] {
    engine::Log::SetEchoToStderr(false);
    return fs::temp_directory_path() / ("fuzz-archive-" + std::to_string(::getpid()));
  }();
  fs::remove_all(scratch);
  fs::create_directories(scratch / "inside");
  std::string error;
  engine::ZipLimits limits;
  limits.maxTotalBytes = 8u << 20;
  engine::ZipArchive::Unpack(data, size, scratch / "inside", error, nullptr, limits);
  for (const auto& e : fs::directory_iterator(scratch))
    if (e.path().filename() != "inside") std::abort();
  fs::remove_all(scratch);
  return 0;
}
