// Values nested far too deep, from every place the game reads JSON or CBOR: each must come back
// as an error naming the limit, never as a blown stack.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/Files.h"
#include "platform/Preferences.h"
#include "platform/Resources.h"
#include "platform/Scenario.h"
#include "platform/Scene.h"
#include "platform/Value.h"
#include "support/LogCapture.h"
#include "support/Probe.h"
#include "support/TempFolder.h"

using engine::Value;

namespace {

// Loops instead of recursing, so building 50000 levels needs no stack of its own. Nested(2, "[",
// "1", "]") gives "[[1]]".
std::string Nested(int depth, const std::string& open, const std::string& inner, const std::string& close) {
  std::string s;
  s.reserve(static_cast<size_t>(depth) * (open.size() + close.size()) + inner.size());
  for (int i = 0; i < depth; ++i) s += open;
  s += inner;
  for (int i = 0; i < depth; ++i) s += close;
  return s;
}
std::string DeepArray(int depth) { return Nested(depth, "[", "1", "]"); }
std::string DeepObject(int depth) { return Nested(depth, "{\"a\":", "1", "}"); }

// CBOR: an array of one (0x81) or a map of one with key "k" (0xa1 0x61 'k'), nested.
std::vector<uint8_t> DeepCbor(int depth, bool map) {
  // These containers carry their length in the first byte, so nothing closes them: the openers are
  // followed by one innermost item, the integer 1. Depth 2 gives 81 81 01 for arrays.
  std::vector<uint8_t> b;
  for (int i = 0; i < depth; ++i) {
    if (map)
      b.insert(b.end(), {0xa1, 0x61, 'k'});
    else
      b.push_back(0x81);
  }
  b.push_back(0x01);
  return b;
}

void Write(const std::filesystem::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

// Nearly 200 times the limit, deep enough that a reader recursing once per level would be at risk
// of running out of stack.
constexpr int kHostile = 50000;
constexpr int kLimit = Value::kMaxDepth;

TEST(NestingLimit, JsonDeeperThanTheLimitIsAnErrorAtTheLevelThatBrokeIt) {
  // The column is where the first bracket past the limit stands. With arrays 256 brackets fill
  // columns 1 to 256, so the 257th is at 257. An object level takes five characters, 256 levels
  // take 1280, and the next brace is at 1281. Depth 257 and depth 50000 must report the same
  // place, which shows that reading stops there.
  struct Case {
    const char* name;
    std::string text;
    const char* where;
  } cases[] = {
      {"array", DeepArray(kHostile), "line 1, column 257"},
      {"object", DeepObject(kHostile), "line 1, column 1281"},  // five characters a level
      {"one past the limit", DeepArray(kLimit + 1), "line 1, column 257"},
      {"on the second line, after a comment with brackets", "// [[[[\n" + DeepArray(kHostile),
       "line 2, column 257"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts with a value none of the inputs could produce, so that a partly built result would
    // show.
    Value v = 7;
    std::string error;
    EXPECT_FALSE(Value::ParseJson(c.text, v, error));
    EXPECT_NE(error.find("nested deeper than 256 levels"), std::string::npos) << error;
    EXPECT_NE(error.find(c.where), std::string::npos) << error;
    EXPECT_EQ(v, Value(7)) << "a refused value leaves the output alone";
  }
}

TEST(NestingLimit, ValuesAtTheLimitStillReadAndRoundTrip) {
  for (const std::string& text : {DeepArray(kLimit), DeepObject(kLimit)}) {
    Value v;
    std::string error;
    ASSERT_TRUE(Value::ParseJson(text, v, error)) << error;
    // Comparing text with text works because the inputs contain no spaces, just as ToJson writes
    // them.
    EXPECT_EQ(v.ToJson(), text);
    Value back;
    ASSERT_TRUE(Value::ParseCbor(v.ToCbor(), back, error)) << error;
    EXPECT_EQ(back, v);
  }
  // The builder keeps nlohmann's reading of repeated keys: first place, last value.
  Value v;
  std::string error;
  ASSERT_TRUE(Value::ParseJson(R"({"a":1,"b":[2],"a":{"c":3}})", v, error)) << error;
  EXPECT_EQ(v.ToJson(), R"({"a":{"c":3},"b":[2]})");
}

TEST(NestingLimit, CborNestedThousandsDeepIsAnError) {
  for (bool map : {false, true}) {
    SCOPED_TRACE(map ? "maps" : "arrays");
    Value v;
    std::string error;
    EXPECT_FALSE(Value::ParseCbor(DeepCbor(20000, map), v, error));
    EXPECT_NE(error.find("nested deeper than 256 levels"), std::string::npos) << error;
    // Only containers count as levels: the integer inside the 256th is still allowed.
    ASSERT_TRUE(Value::ParseCbor(DeepCbor(kLimit, map), v, error)) << error;
  }
  // Truncated input still says where it ran out.
  Value v;
  std::string error;
  // 0x82 announces an array of two, but the input ends after its first element.
  EXPECT_FALSE(Value::ParseCbor({0x82, 0x01}, v, error));
  EXPECT_NE(error.find("byte"), std::string::npos) << error;
}

TEST(NestingLimit, ADeepPreferencesFileCostsOnlyWhatIsDeep) {
  testing_support::TempFolder dir;
  // The file as a whole goes past the limit, yet only the entry "deep" may be lost.
  Write(dir / engine::Preferences::kFileName, "{\"kept\": 3, \"deep\": " + DeepObject(kHostile) + "}");
  {
    // The block closes this store before the file is replaced below.
    engine::Preferences p(dir.path());
    EXPECT_EQ(p.GetInt("kept"), 3);
    EXPECT_FALSE(p.HasKey("deep"));
  }
  // Now the outermost value is the deep one, so there is no entry to save. The default 5 differs
  // from the 3 stored earlier, so a value surviving from the old file would be noticed.
  Write(dir / engine::Preferences::kFileName, DeepArray(kHostile));
  engine::Preferences p(dir.path());
  EXPECT_EQ(p.GetInt("kept", 5), 5) << "damaged as a whole, the game runs on defaults";
  p.SetInt("kept", 4);
  // Opened while p is still alive, so the 4 must have been written by SetInt itself and not on
  // closing.
  engine::Preferences again(dir.path());
  EXPECT_EQ(again.GetInt("kept"), 4) << "and the store works on";
}

TEST(NestingLimit, ADeepTemplateIsRefusedNamingTheFile) {
  testing_support::TempFolder dir;
  std::filesystem::create_directories(dir / "Prefabs");
  Write(dir / "Prefabs" / "Deep.json", "{\"name\": \"Deep\", \"components\": " + DeepArray(kHostile) + "}");
  // The content root is shared by the whole process. It is put back right after the load, before
  // the message is checked, so that later tests find their own content.
  engine::Resources::SetContentRoot(dir.path());
  std::string error;
  EXPECT_EQ(engine::Resources::LoadTemplate("Prefabs/Deep", &error), nullptr);
  engine::Resources::SetContentRoot(SANDBOX_CONTENT_DIR);
  EXPECT_NE(error.find("Deep.json"), std::string::npos) << error;
  EXPECT_NE(error.find("nested deeper than 256 levels"), std::string::npos) << error;
}

TEST(NestingLimit, ADeepScenarioArgumentStopsTheScriptAtItsLine) {
  testing_support::RegisterTestClasses();
  testing_support::TempFolder data;
  engine::Files::SetDataFolder(data.path());
  engine::Resources::SetContentRoot(SANDBOX_TEST_DATA_DIR);
  engine::Scene scene;
  std::ostringstream out, err;
  engine::Scenario s(scene, out, err);
  // The first line spawns p so that the script gets as far as the second, where the deep argument
  // stands. The error must therefore carry "deep.txt:2:" and the run must end with code 2.
  int code = s.Run("spawn Prefabs/Pair as p\nsend p Bump " + DeepArray(kHostile) + "\n", "deep.txt");
  engine::Resources::SetContentRoot(SANDBOX_CONTENT_DIR);
  EXPECT_EQ(code, 2);
  // The script holds an argument of 100001 characters, so a failure prints only the start of the
  // error text.
  EXPECT_NE(err.str().find("deep.txt:2:"), std::string::npos) << err.str().substr(0, 200);
  EXPECT_NE(err.str().find("nested deeper than 256 levels"), std::string::npos);
}

}  // namespace
