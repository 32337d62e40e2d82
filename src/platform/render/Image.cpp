#include "platform/render/Image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>
#include <fstream>
#include <limits>

namespace engine {

Color Image::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
  const uint8_t* p = PixelBytes(x, y);
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

std::vector<uint8_t> Image::EncodePng() const {
  std::vector<uint8_t> out;
  if (empty()) return out;
  stbi_write_png_to_func(
      [](void* ctx, void* data, int size) {
        auto* v = static_cast<std::vector<uint8_t>*>(ctx);
        v->insert(v->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
      },
      &out, width, height, 4, rgba.data(), width * 4);
  return out;
}

bool Image::SavePng(const std::filesystem::path& file, std::string* error) const {
  std::vector<uint8_t> png = EncodePng();
  if (png.empty()) {
    if (error) *error = "nothing to write";
    return false;
  }
  // Written beside and renamed, so a reader never sees half a picture.
  std::filesystem::path tmp = file;
  tmp += ".tmp";
  {
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    if (!f) {
      if (error) *error = "cannot write " + tmp.string();
      return false;
    }
    f.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!f) {
      if (error) *error = "cannot write " + tmp.string();
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(tmp, file, ec);
  if (ec) {
    std::filesystem::remove(tmp, ec);
    if (error) *error = "cannot write " + file.string();
    return false;
  }
  return true;
}

namespace {

uint32_t ReadBigEndian32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// The image library trusts a chunk's length and grows its buffers to fit what the file claims,
// and it inflates the pixel data into a buffer that grows as far as the stream goes: a few
// hundred bytes can ask for gigabytes. So the chunks must lie inside the file, and the pixel data
// must inflate into no more than a picture of the header's size can hold (at 8 bytes a pixel,
// the widest format, plus a filter byte a row and room for interlacing), before it is decoded.
std::string CheckPngChunks(const uint8_t* bytes, size_t size, int w, int h) {
  std::vector<uint8_t> compressed;
  size_t at = 8;  // past the signature
  bool ended = false;
  while (!ended && at + 12 <= size) {
    const uint32_t length = ReadBigEndian32(bytes + at);
    if (length > size - at - 12) return "a chunk claims more bytes than the file holds";
    const uint8_t* type = bytes + at + 4;
    if (std::memcmp(type, "IDAT", 4) == 0) compressed.insert(compressed.end(), type + 4, type + 4 + length);
    ended = std::memcmp(type, "IEND", 4) == 0;
    at += 12 + length;
  }
  // The image library reads a chunk's length from as few as eight bytes left over.
  if (!ended && at != size) return "a chunk is cut short";
  if (compressed.empty()) return "no pixel data";
  const size_t rows = static_cast<size_t>(h), cols = static_cast<size_t>(w);
  const size_t bound = rows * (1 + cols * 8) + 8 * (rows + 8) + 64;
  std::vector<char> inflated(bound);
  if (stbi_zlib_decode_buffer(inflated.data(), static_cast<int>(bound), reinterpret_cast<const char*>(compressed.data()),
                              static_cast<int>(compressed.size())) < 0)
    return "the pixel data is damaged or larger than the picture";
  return {};
}

}  // namespace

bool Image::DecodePng(const uint8_t* bytes, size_t size, Image& out, std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (!bytes || size < sizeof kSignature || std::memcmp(bytes, kSignature, sizeof kSignature) != 0)
    return fail("not a PNG picture");
  if (size > static_cast<size_t>(std::numeric_limits<int>::max())) return fail("the file is too large");
  int w = 0, h = 0, n = 0;
  const int length = static_cast<int>(size);
  if (!stbi_info_from_memory(bytes, length, &w, &h, &n))
    return fail(std::string("not a readable PNG: ") + stbi_failure_reason());
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide || static_cast<int64_t>(w) * h > kMaxPixels)
    return fail(std::to_string(w) + " x " + std::to_string(h) + " pixels is more than a picture may have (" +
                std::to_string(kMaxSide) + " a side, " + std::to_string(kMaxPixels) + " in all)");
  if (std::string why = CheckPngChunks(bytes, size, w, h); !why.empty()) return fail("not a readable PNG: " + why);
  int dw = 0, dh = 0;
  stbi_uc* data = stbi_load_from_memory(bytes, length, &dw, &dh, &n, 4);
  if (!data) return fail(std::string("not a readable PNG: ") + stbi_failure_reason());
  if (dw != w || dh != h) {
    stbi_image_free(data);
    return fail("the header and the pixels disagree on the size");
  }
  out.width = w;
  out.height = h;
  out.rgba.assign(data, data + static_cast<size_t>(w) * h * 4);
  stbi_image_free(data);
  return true;
}

bool Image::LoadPng(const std::filesystem::path& file, Image& out, std::string* error) {
  std::ifstream f(file, std::ios::binary);
  if (!f) {
    if (error) *error = "cannot open " + file.string();
    return false;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  std::string why;
  if (!DecodePng(bytes.data(), bytes.size(), out, &why)) {
    if (error) *error = file.string() + ": " + why;
    return false;
  }
  return true;
}

}  // namespace engine
