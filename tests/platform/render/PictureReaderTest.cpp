// Pictures come from outside (thumbnails, shared sprites): only PNG, only of a bounded size, and a
// refused one is an error the game carries on from.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/Resources.h"
#include "platform/render/Image.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

using engine::Image;

namespace {

uint32_t Crc32(const uint8_t* p, size_t n) {
  uint32_t c = 0xffffffffu;
  for (size_t i = 0; i < n; ++i) {
    c ^= p[i];
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
  }
  return ~c;
}

void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

Image Pattern(int w, int h) {
  Image img{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4)};
  for (size_t i = 0; i < img.rgba.size(); ++i) img.rgba[i] = static_cast<uint8_t>(i * 37 + i / 7);
  return img;
}

// A real PNG whose header is rewritten to claim another size, in grey (one byte a pixel, which
// the image library lets through up to a gigabyte), checksum fixed too: the few bytes a hostile
// file needs to ask for that much memory.
std::vector<uint8_t> ClaimingSize(uint32_t w, uint32_t h) {
  std::vector<uint8_t> png = Pattern(2, 2).EncodePng();
  Put32(png, 16, w);
  Put32(png, 20, h);
  png[25] = 0;                          // colour type: grey
  Put32(png, 29, Crc32(&png[12], 17));  // over "IHDR" and its 13 bytes
  return png;
}

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// A real picture with the length and type of one more chunk after its end, and nothing else of it.
std::vector<uint8_t> ChunkCutShort() {
  std::vector<uint8_t> png = Pattern(8, 8).EncodePng();
  const uint8_t tail[] = {0x62, 0x80, 0x00, 0x00, 'I', 'D', 'A', 'T', 0x78};
  png.insert(png.end() - 12, tail, tail + sizeof tail);  // before IEND, which the walk never reaches
  png.resize(png.size() - 12);
  return png;
}

// A real picture whose header claims 1 x 1 (checksum fixed): its pixel data inflates to far more
// than a picture of that size holds, which the image library would take in growing buffers.
std::vector<uint8_t> InflatingPastItsHeader() {
  std::vector<uint8_t> png = Pattern(64, 64).EncodePng();
  Put32(png, 16, 1);
  Put32(png, 20, 1);
  Put32(png, 29, Crc32(&png[12], 17));
  return png;
}

// The first chunk after the header claims two gigabytes (the length of the fuzzer's find).
std::vector<uint8_t> ChunkLongerThanTheFile() {
  std::vector<uint8_t> png = Pattern(8, 8).EncodePng();
  Put32(png, 33, 0x7a7a0000u);
  return png;
}

TEST(PictureReader, RefusesWhatIsNotASmallWholePng) {
  std::vector<uint8_t> truncated = Pattern(64, 64).EncodePng();
  truncated.resize(truncated.size() / 2);
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* why;
  } cases[] = {
      {"a 23-byte PGM", Bytes("P5\n3000 3000\n255\nxxxxxx"), "not a PNG"},
      {"a bitmap", Bytes(std::string("BM\x3a\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0", 18)), "not a PNG"},
      {"empty", {}, "not a PNG"},
      {"the signature alone", Bytes("\x89PNG\r\n\x1a\n"), "not a readable PNG"},
      {"a header claiming 20000 x 20000", ClaimingSize(20000, 20000), "20000 x 20000 pixels is more"},
      {"a side over the limit", ClaimingSize(5000, 2), "5000 x 2 pixels is more"},
      {"too many pixels in all", ClaimingSize(4096, 4096), "4096 x 4096 pixels is more"},
      {"a truncated PNG", truncated, "not a readable PNG"},
      {"a chunk longer than the file", ChunkLongerThanTheFile(), "claims more bytes than the file holds"},
      {"pixel data past its header's size", InflatingPastItsHeader(), "larger than the picture"},
      {"a chunk cut short at the end", ChunkCutShort(), "cut short"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    Image out;
    std::string error;
    EXPECT_FALSE(Image::DecodePng(c.bytes.data(), c.bytes.size(), out, &error));
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
    EXPECT_TRUE(out.empty());
  }
}

TEST(PictureReader, ASmallPngStillReadsPixelForPixel) {
  for (auto [w, h] : {std::pair{3, 2}, std::pair{Image::kMaxSide, 1}, std::pair{1, 1}}) {
    Image in = Pattern(w, h), out;
    std::vector<uint8_t> png = in.EncodePng();
    std::string error;
    ASSERT_TRUE(Image::DecodePng(png.data(), png.size(), out, &error)) << error;
    EXPECT_EQ(out.width, w);
    EXPECT_EQ(out.height, h);
    EXPECT_EQ(out.rgba, in.rgba);
  }
}

TEST(PictureReader, ARefusedSpriteIsLoggedAndDrawnAsAMissingOne) {
  testing_support::TempFolder dir;
  std::filesystem::create_directories(dir / "Sprites");
  std::ofstream(dir / "Sprites" / "Fake.png", std::ios::binary) << "P5\n3000 3000\n255\nxxxxxx";
  Pattern(4, 4).SavePng(dir / "Sprites" / "Fine.png");
  engine::Resources::SetContentRoot(dir.path());
  testing_support::LogCapture log;
  EXPECT_EQ(engine::Texture::Load("Sprites/Fake"), nullptr);
  EXPECT_EQ(engine::Sprite::Load("Sprites/Fake"), nullptr);
  auto fine = engine::Sprite::Load("Sprites/Fine");
  engine::Resources::SetContentRoot(SANDBOX_CONTENT_DIR);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Fake.png: not a PNG picture"));
  ASSERT_NE(fine, nullptr);
  EXPECT_EQ(fine->texture()->width(), 4);
  engine::Sprite::ClearCache();
  engine::Texture::ClearCache();
}

}  // namespace
