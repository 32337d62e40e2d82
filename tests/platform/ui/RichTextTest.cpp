/*
 * Checks the path from marked-up text to placed runs: parsing splits a string into styled runs,
 * and layout breaks those runs into lines and positions them. The parsing cases compare whole run
 * lists, so a wrong split, style or merge fails. The layout cases use a font of fixed character
 * width, which lets line breaks and offsets be worked out by hand.
 */
#include <gtest/gtest.h>

#include "platform/ui/RichText.h"

using namespace engine;

namespace engine {
// Has to stay in the namespace of TextRun, where gtest finds it by argument lookup. It prints only
// that a colour is set, so two runs differing in colour alone look the same in a failure.
void PrintTo(const TextRun& r, std::ostream* os) {
  *os << "'" << r.text << "'" << (r.bold ? " b" : "") << (r.italic ? " i" : "")
      << (r.color ? " coloured" : "");
}
}  // namespace engine

namespace {

TextRun R(std::string text, bool b = false, bool i = false, std::optional<Color> c = std::nullopt) {
  return TextRun{std::move(text), b, i, c};
}

TEST(RichTextTest, ParsesTagsIntoRuns) {
  // Red leaves alpha to its default and still has to equal what six hex digits parse to; green
  // spells alpha out, as its eight digits do.
  const Color red{1, 0, 0}, green{0, 1, 0, 1};
  struct Case {
    const char* in;
    std::vector<TextRun> want;
  };
  const Case cases[] = {
      {"plain", {R("plain")}},
      {"a <b>bold</b> c", {R("a "), R("bold", true), R(" c")}},
      {"<b>x<i>y</i></b>z", {R("x", true), R("y", true, true), R("z")}},
      {"<color=#ff0000>r<color=#00ff00ff>g</color>r</color>",
       {R("r", 0, 0, red), R("g", 0, 0, green), R("r", 0, 0, red)}},
      {"<color=red>named</color>", {R("named", 0, 0, red)}},
      {"<COLOR=Red><B>up</B></COLOR>", {R("up", true, false, red)}},
      {"<u>under</u> <size=3>x</size>", {R("<u>under</u> <size=3>x</size>")}},  // unknown: as written
      {"<b>never closed", {R("never closed", true)}},
      {"stray </b> and </color>", {R("stray </b> and </color>")}},
      {"<color=#12>bad</color>", {R("<color=#12>bad</color>")}},
      {"<color=notacolour>x", {R("<color=notacolour>x")}},
      {"1 < 2 and 3 > 2", {R("1 < 2 and 3 > 2")}},
      {"<<b>>", {R("<"), R(">", true)}},  // the first < starts no tag
      {"<b></b>", {}},
      {"<b>a</b><b>b</b>", {R("ab", true)}},  // same style merges
  };
  for (const Case& c : cases) EXPECT_EQ(ParseRichText(c.in), c.want) << c.in;
  EXPECT_EQ(StripRichText("<b>Saved</b> <i>My <color=#aabbcc>car</color></i>"), "Saved My car");
}

TEST(RichTextTest, WrapsAndAligns) {
  // The approximate font: 0.55 x size per character, so 10 units per regular character here.
  const ApproxFont& font = ApproxFont::Instance();
  TextLayoutOptions o;
  // Undoes the font's 0.55 factor: 18.18 x 0.55 = 10 units a character.
  o.size = 10 / 0.55f;
  TextLayout l = LayoutText(ParseRichText("aaa bbb <b>ccc</b>"), font, o, {75, 100});
  // "aaa bbb" takes 70 of the 75 units; "ccc" would need 110, so it moves to a second line.
  ASSERT_EQ(l.lines, 2);
  ASSERT_EQ(l.runs.size(), 2u);
  EXPECT_EQ(l.runs[0].text, "aaa bbb ");
  EXPECT_EQ(l.runs[1].text, "ccc");
  EXPECT_TRUE(l.runs[1].style.bold);
  EXPECT_EQ(l.runs[1].position, (Vec2{0, font.LineHeight(o.size)}));
  EXPECT_NEAR(l.width, 70, 1e-3);  // the trailing space does not count

  struct Case {
    TextAlign align;
    float x;
  };
  for (Case c : {Case{TextAlign::Left, 0}, Case{TextAlign::Center, 2.5f}, Case{TextAlign::Right, 5}}) {
    o.align = c.align;
    // The line is 70 wide in a box of 75, which leaves 5 to share out: 0, 2.5 or 5 before the
    // text.
    EXPECT_NEAR(LayoutText(ParseRichText("aaa bbb <b>ccc</b>"), font, o, {75, 100}).runs[0].position.x, c.x,
                1e-3);
  }
  o.align = TextAlign::Left;

  // A word longer than the line breaks between characters; a newline always breaks.
  l = LayoutText(ParseRichText("abcdefghij\nk"), font, o, {45, 100});
  // 45 units hold four characters, so ten letters make lines of 4, 4 and 2, and "k" makes the
  // fourth.
  ASSERT_EQ(l.lines, 4);
  std::vector<std::string> texts;
  for (auto& r : l.runs) texts.push_back(r.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"abcd", "efgh", "ij", "k"}));

  o.wrap = false;
  o.valign = TextVAlign::Middle;
  l = LayoutText(ParseRichText("one long line that does not wrap"), font, o, {45, 100});
  EXPECT_EQ(l.lines, 1);
  EXPECT_NEAR(l.runs[0].position.y, (100 - font.LineHeight(o.size)) / 2, 1e-3);
}

}  // namespace
