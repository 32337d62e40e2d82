// The streaming CBOR writer and the bounded reader.
#include <gtest/gtest.h>

#include "platform/CborReader.h"
#include "platform/CborWriter.h"

using engine::CborReader;
using engine::CborWriter;
using engine::Value;

// Round trip through both readers. The values are picked to need different encodings: -70000 is
// past what a two-byte argument holds, and 1 << 40 is past four bytes.
TEST(Cbor, WhatTheWriterWritesReadsBackAsItWas) {
  Value v = Value::MakeObject();
  v.Set("int", Value(int64_t{-70000}));
  v.Set("big", Value(int64_t{1} << 40));
  v.Set("float", Value(0.1f));  // held exactly in four bytes
  v.Set("double", Value(0.1));  // needs eight
  v.Set("text", "gr\xc3\xbcn");
  v.Set("list", Value(Value::Array{true, false, nullptr, Value(Value::Array{1, 2})}));
  CborWriter w;
  w.Write(v);
  Value back;
  std::string error;
  ASSERT_TRUE(CborReader::Parse(w.bytes(), back, error)) << error;
  EXPECT_EQ(back, v);
  // The general reader agrees.
  Value general;
  ASSERT_TRUE(Value::ParseCbor(w.bytes(), general, error)) << error;
  EXPECT_EQ(general, v);
}

TEST(Cbor, HostileBytesAreRefusedWithTheReason) {
  // 0x81 opens an array of one item, so this is 300 arrays inside each other around the integer 1.
  // The closing item makes the nesting complete, which leaves depth as the only ground for
  // refusal.
  std::vector<uint8_t> deep(300, 0x81);
  deep.push_back(0x01);
  std::vector<uint8_t> tags(100000, 0xc6);  // a tag around a tag around ...
  tags.push_back(0x01);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* reason;
  } cases[] = {
      {"nothing", {}, "ends where an item should be"},
      {"an array claiming four billion items", {0x9a, 0xff, 0xff, 0xff, 0xff, 0x01}, "longer than the data"},
      {"a string claiming more than is there", {0x7a, 0x00, 0x10, 0x00, 0x00, 'a'}, "longer than the data"},
      {"a head cut short", {0x19, 0x01}, "ends inside an item"},
      {"nested past the limit", deep, "nested deeper"},
      {"tags nested past the limit", tags, "nested deeper"},
      {"a repeated key", {0xa2, 0x61, 'a', 0x01, 0x61, 'a', 0x02}, "repeats"},
      {"a key that is not text", {0xa1, 0x01, 0x02}, "not text"},
      {"a length left open", {0x9f, 0x01, 0xff}, "left open"},
      {"an integer past 64 bits signed", {0x1b, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}, "too large"},
      {"bytes after the end", {0x01, 0x02}, "after the end"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Filled beforehand so that the last check can tell a refused parse leaves the caller's value
    // as it was, even when some items were read before the error.
    Value out = Value("untouched");
    std::string error;
    EXPECT_FALSE(CborReader::Parse(c.bytes, out, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_EQ(out, Value("untouched"));
  }
  // 0xb9 announces a map whose count follows in two bytes, here 0x0101.
  std::vector<uint8_t> wide{0xb9, 0x01, 0x01};  // a map of 257 entries
  for (int i = 0; i < 257; ++i) {
    // Each entry is a two-letter text key with the value 0: i = 0 gives "aa", 27 gives "bb" and
    // 256 gives "jw". The keys are distinct and all 257 entries are present, so neither the repeat
    // check nor the length check can refuse this map first.
    wide.insert(wide.end(),
                {0x62, static_cast<uint8_t>('a' + i / 26), static_cast<uint8_t>('a' + i % 26), 0x00});
  }
  Value out;
  std::string error;
  EXPECT_FALSE(CborReader::Parse(wide, out, error));
  EXPECT_NE(error.find("too many entries"), std::string::npos) << error;
}
