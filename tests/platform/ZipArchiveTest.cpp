// Unpacking archives: entries stay inside their folder and the sizes stay bounded.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/ZipArchive.h"

namespace fs = std::filesystem;
using engine::ZipArchive;

namespace {

// The CRC-32 that zip records carry, worked out bit by bit. It starts from all ones and is
// inverted at the end, so empty data gives 0.
uint32_t Crc32(const std::string& s) {
  uint32_t c = 0xffffffffu;
  // Read as unsigned, since a negative char would spread its sign into the upper bits of the sum.
  for (unsigned char b : s) {
    c ^= b;
    // Subtracting the low bit from 0 gives a mask: a 1 becomes 0xffffffff and lets the polynomial
    // through, a 0 stays 0 and leaves only the shift.
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
  }
  return ~c;
}

// A zip of stored (uncompressed) entries, as any zip tool writes them.
std::vector<uint8_t> MakeZip(const std::vector<std::pair<std::string, std::string>>& entries) {
  // Two buffers grow side by side: out takes each header with its data, central the matching
  // directory record, which has to follow all entries in the finished archive.
  std::vector<uint8_t> out, central;
  // Zip numbers are little-endian, low byte first, so 0x04034b50 comes out as 50 4b 03 04, which
  // begins with the letters PK.
  auto u16 = [](std::vector<uint8_t>& v, uint32_t x) {
    v.push_back(static_cast<uint8_t>(x));
    v.push_back(static_cast<uint8_t>(x >> 8));
  };
  auto u32 = [&](std::vector<uint8_t>& v, uint32_t x) {
    u16(v, x & 0xffff);
    u16(v, x >> 16);
  };
  for (const auto& [name, data] : entries) {
    // Taken before anything of this entry is written, because the directory record must point at
    // the start of the local header. With a first entry of name "a" and data "1", the second
    // starts at 30 + 1 + 1 = 32.
    const uint32_t offset = static_cast<uint32_t>(out.size()), crc = Crc32(data);
    const uint32_t size = static_cast<uint32_t>(data.size());
    u32(out, 0x04034b50);
    // Version 2.0 needed, no flags, method 0 for stored, then an empty time and date.
    u16(out, 20), u16(out, 0), u16(out, 0), u16(out, 0), u16(out, 0);
    // The size appears twice, as packed and unpacked length, which are equal for stored data.
    u32(out, crc), u32(out, size), u32(out, size);
    u16(out, static_cast<uint32_t>(name.size())), u16(out, 0);
    out.insert(out.end(), name.begin(), name.end());
    out.insert(out.end(), data.begin(), data.end());
    u32(central, 0x02014b50);
    u16(central, 20), u16(central, 20), u16(central, 0), u16(central, 0), u16(central, 0), u16(central, 0);
    u32(central, crc), u32(central, size), u32(central, size);
    u16(central, static_cast<uint32_t>(name.size())), u16(central, 0), u16(central, 0), u16(central, 0),
        u16(central, 0);
    u32(central, 0), u32(central, offset);
    central.insert(central.end(), name.begin(), name.end());
  }
  const uint32_t centralAt = static_cast<uint32_t>(out.size());
  out.insert(out.end(), central.begin(), central.end());
  // The end record closes the archive: a reader starts here to find the directory by its size and
  // offset. The entry count appears twice, for this disk and for the whole archive.
  u32(out, 0x06054b50);
  u16(out, 0), u16(out, 0), u16(out, static_cast<uint32_t>(entries.size())),
      u16(out, static_cast<uint32_t>(entries.size()));
  u32(out, static_cast<uint32_t>(central.size())), u32(out, centralAt), u16(out, 0);
  return out;
}

std::vector<std::string> FilesBelow(const fs::path& folder) {
  std::vector<std::string> out;
  for (auto& e : fs::recursive_directory_iterator(folder))
    if (e.is_regular_file()) out.push_back(fs::relative(e.path(), folder).generic_string());
  // Directory iteration has no fixed order, so the names are sorted before they are compared.
  std::sort(out.begin(), out.end());
  return out;
}

class ZipArchiveTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test runs that go on at the same time out of each other's folder.
    root = fs::temp_directory_path() / ("zip-test-" + std::to_string(::getpid()));
    fs::remove_all(root);
    // Entries are unpacked one level down, so a file that climbs out with one ".." would land in
    // root, where FilesBelow still finds it.
    fs::create_directories(root / "into");
  }
  void TearDown() override { fs::remove_all(root); }
  fs::path root;
};

}  // namespace

TEST_F(ZipArchiveTest, EntriesLandInsideTheFolderAndThoseThatWouldLeaveAreSkipped) {
  const auto zip = MakeZip({{"Contraptions/Crane/Crane.json", "{}"},
                            {"Contraptions/Empty/", ""},
                            {"../escape.txt", "x"},
                            {"Contraptions/../../escape.txt", "x"},
                            {"/tmp/absolute.txt", "x"},
                            {"..\\windows.txt", "x"},
                            {"C:/drive.txt", "x"},
                            {"New/Folder/deep.txt", "deep"}});
  std::string error;
  engine::ZipResult result;
  ASSERT_TRUE(ZipArchive::Unpack(zip.data(), zip.size(), root / "into", error, &result)) << error;
  EXPECT_EQ(FilesBelow(root),
            (std::vector<std::string>{"into/Contraptions/Crane/Crane.json", "into/New/Folder/deep.txt"}));
  // FilesBelow lists regular files only, so the empty folder needs its own check.
  EXPECT_TRUE(fs::is_directory(root / "into" / "Contraptions" / "Empty"));
  EXPECT_EQ(result.written, 2u);
  // Eight entries went in: two written, five skipped, and the folder entry counted as neither.
  EXPECT_EQ(result.skipped, 5u);
}

TEST_F(ZipArchiveTest, ALinkInTheFolderCarriesNothingOutside) {
  fs::create_directories(root / "elsewhere");
  fs::create_directory_symlink(root / "elsewhere", root / "into" / "link");
  // The name itself has no ".." and looks harmless; only the link on disk leads it out of the
  // folder.
  const auto zip = MakeZip({{"link/planted.txt", "x"}});
  std::string error;
  engine::ZipResult result;
  ASSERT_TRUE(ZipArchive::Unpack(zip.data(), zip.size(), root / "into", error, &result)) << error;
  EXPECT_FALSE(fs::exists(root / "elsewhere" / "planted.txt"));
  EXPECT_EQ(result.skipped, 1u);
}

// Each case tightens one limit and leaves the others at their defaults. In the last one both
// entries of 3000 bytes fit under 4096 by themselves, but their sum of 6000 does not.
TEST_F(ZipArchiveTest, TooManyEntriesOrTooManyBytesStopTheUnpacking) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> entries;
    engine::ZipLimits limits;
    const char* reason;
  } cases[] = {
      {"entries", {{"a", "1"}, {"b", "2"}, {"c", "3"}}, {.maxEntries = 2}, "entries"},
      {"one entry's bytes", {{"a", std::string(5000, 'a')}}, {.maxEntryBytes = 4096}, "more than"},
      {"all bytes",
       {{"a", std::string(3000, 'a')}, {"b", std::string(3000, 'b')}},
       {.maxTotalBytes = 4096},
       "more than"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears whatever an earlier case wrote before it reached its limit.
    fs::remove_all(root / "into");
    const auto zip = MakeZip(c.entries);
    std::string error;
    EXPECT_FALSE(ZipArchive::Unpack(zip.data(), zip.size(), root / "into", error, nullptr, c.limits));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  // Begins with the signature of a local header but has no directory or end record, so the first
  // bytes alone must not pass for an archive.
  const std::string junk = "PK\x03\x04 not really";
  std::string error;
  EXPECT_FALSE(
      ZipArchive::Unpack(reinterpret_cast<const uint8_t*>(junk.data()), junk.size(), root / "into", error));
  EXPECT_FALSE(error.empty());
}
