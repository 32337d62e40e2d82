// Preference files from arbitrary bytes: whatever is in the file, the store opens (a damaged file
// is kept aside and the store starts over), takes a new value, saves it, and a second store on the
// same folder reads that value back.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/Log.h"
#include "platform/Preferences.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path folder = [] {
    engine::Log::SetEchoToStderr(false);
    return std::filesystem::temp_directory_path() / ("fuzz_preferences_" + std::to_string(getpid()));
  }();
  // Registered once the folder exists, so it runs before the folder's own destructor.
  static const bool cleanup = (std::atexit([] {
                                 std::error_code ec;
                                 std::filesystem::remove_all(folder, ec);
                               }),
                               true);
  (void)cleanup;
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);  // damaged copies kept aside would pile up otherwise
  std::filesystem::create_directories(folder);
  if (FILE* f = std::fopen((folder / engine::Preferences::kFileName).c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  {
    engine::Preferences store(folder);
    store.SetInt("fuzz.check", 41);
    if (!store.Save()) __builtin_trap();
  }
  engine::Preferences again(folder);
  if (again.GetInt("fuzz.check", 0) != 41) __builtin_trap();
  return 0;
}
