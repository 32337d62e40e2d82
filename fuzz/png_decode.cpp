// Pictures come from outside too (thumbnails of saved contraptions): any bytes must decode or
// fail cleanly, and a decoded image must hold exactly width x height pixels.
#include <cstdint>

#include "platform/render/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Image image;
  if (engine::Image::DecodePng(data, size, image)) {
    if (image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) __builtin_trap();
  }
  return 0;
}
