// Pictures come from outside too (thumbnails of saved contraptions): any bytes must decode or
// fail cleanly. Only PNG is a picture here, whatever else the image library knows, and a decoded
// image holds exactly width x height pixels. (The replay runs this with an allocation cap, so a
// small header that claims a huge picture fails as well.)
#include <cstdint>
#include <cstring>

#include "platform/render/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  engine::Image image;
  if (engine::Image::DecodePng(data, size, image)) {
    if (size < sizeof kSignature || std::memcmp(data, kSignature, sizeof kSignature) != 0) __builtin_trap();
    if (image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) __builtin_trap();
  }
  return 0;
}
