/*
 * Turns text with simple tags into styled runs, and styled runs into positioned lines.
 * ParseRichText tracks the open tags and cuts a run where the style changes. LayoutText then
 * splits the runs into words, gathers these into lines using the font's measurements, and finally
 * aligns the lines in the box. ApproxFont is a font that measures by counting characters, without
 * any glyph data.
 */
#include "platform/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace engine {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

struct NamedColour {
  const char* name;
  Color colour;
};
constexpr NamedColour kNamed[] = {
    {"white", {1, 1, 1}},
    {"black", {0, 0, 0}},
    {"red", {1, 0, 0}},
    {"green", {0, 0.5f, 0}},
    {"lime", {0, 1, 0}},
    {"blue", {0, 0, 1}},
    {"yellow", {1, 0.92f, 0.016f}},
    {"cyan", {0, 1, 1}},
    {"aqua", {0, 1, 1}},
    {"magenta", {1, 0, 1}},
    {"fuchsia", {1, 0, 1}},
    {"orange", {1, 0.65f, 0}},
    {"grey", {0.5f, 0.5f, 0.5f}},
    {"gray", {0.5f, 0.5f, 0.5f}},
    {"silver", {0.75f, 0.75f, 0.75f}},
    {"brown", {0.65f, 0.16f, 0.16f}},
    {"purple", {0.5f, 0, 0.5f}},
    {"maroon", {0.5f, 0, 0}},
    {"navy", {0, 0, 0.5f}},
    {"olive", {0.5f, 0.5f, 0}},
    {"teal", {0, 0.5f, 0.5f}},
    {"lightblue", {0.68f, 0.85f, 0.9f}},
    {"darkblue", {0, 0, 0.63f}},
};

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The casts matter: std::tolower is undefined for negative values, which bytes above 127 are
  // where char is signed.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// Byte length of the UTF-8 sequence starting at c (1 for stray bytes, so nothing stalls).
size_t Utf8Len(unsigned char c) {
  if (c >= 0xF0) return 4;
  if (c >= 0xE0) return 3;
  if (c >= 0xC0) return 2;
  return 1;
}

}  // namespace

std::optional<Color> ParseColour(std::string_view v) {
  // Quotes come off only as a pair; the size check keeps a single quote mark from counting as both
  // ends.
  if (!v.empty() && v.front() == '"' && v.size() >= 2 && v.back() == '"') v = v.substr(1, v.size() - 2);
  if (!v.empty() && v[0] == '#') {
    v.remove_prefix(1);
    if (v.size() != 6 && v.size() != 8) return std::nullopt;
    // Alpha starts at 1 and stays there when only six digits are given. For "#FF8000" the channels
    // become 1, 128/255 (about 0.5) and 0.
    float ch[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < v.size(); i += 2) {
      int hi = HexDigit(v[i]), lo = HexDigit(v[i + 1]);
      if (hi < 0 || lo < 0) return std::nullopt;
      ch[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{ch[0], ch[1], ch[2], ch[3]};
  }
  for (const auto& n : kNamed)
    if (EqualsNoCase(v, n.name)) return n.colour;
  return std::nullopt;
}

std::vector<TextRun> ParseRichText(std::string_view text) {
  std::vector<TextRun> runs;
  // Counters rather than flags, so nested tags work: in "<b>a<b>b</b>c</b>" the c is still bold.
  int bold = 0, italic = 0;
  std::vector<Color> colours;
  std::string pending;
  // Ends the current run with the style in force, so it has to be called before a tag changes that
  // style. Text whose style equals the previous run's is joined to it, so a pair of tags with
  // nothing between them does not split a run.
  auto flush = [&] {
    if (pending.empty()) return;
    TextRun r{std::move(pending), bold > 0, italic > 0,
              colours.empty() ? std::nullopt : std::optional<Color>(colours.back())};
    pending.clear();
    if (!runs.empty() && runs.back().bold == r.bold && runs.back().italic == r.italic &&
        runs.back().color == r.color)
      runs.back().text += r.text;
    else
      runs.push_back(std::move(r));
  };
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      // Stopping at a second '<' as well lets a plain one stand in the text: in "1 < 2 <b>" the
      // first is kept as a character and the tag after it still works.
      size_t close = text.find_first_of("<>", i + 1);
      if (close != std::string_view::npos && text[close] == '>') {
        std::string_view tag = text.substr(i + 1, close - i - 1);
        bool handled = true;
        if (EqualsNoCase(tag, "b")) {
          flush();
          ++bold;
        } else if (EqualsNoCase(tag, "i")) {
          flush();
          ++italic;
        } else if (EqualsNoCase(tag, "/b") && bold > 0) {
          flush();
          --bold;
        } else if (EqualsNoCase(tag, "/i") && italic > 0) {
          flush();
          --italic;
        } else if (EqualsNoCase(tag, "/color") && !colours.empty()) {
          flush();
          colours.pop_back();
        } else if (tag.size() > 6 && EqualsNoCase(tag.substr(0, 6), "color=")) {
          if (auto c = ParseColour(tag.substr(6))) {
            flush();
            colours.push_back(*c);
          } else
            handled = false;
        } else
          handled = false;
        // A tag that is unknown, has an unreadable colour or closes nothing is not skipped; it
        // falls through and appears as ordinary text.
        if (handled) {
          i = close + 1;
          continue;
        }
      }
    }
    pending += text[i++];
  }
  flush();
  return runs;
}

std::string StripRichText(std::string_view text) {
  std::string out;
  // Going through the parser means that exactly the tags it accepts disappear, and the rest stay
  // as they are shown.
  for (auto& r : ParseRichText(text)) out += r.text;
  return out;
}

TextLayout LayoutText(const std::vector<TextRun>& runs, const UiFont& font, const TextLayoutOptions& o,
                      Vec2 box) {
  TextLayout out;
  float lineH = font.LineHeight(o.size) * o.lineSpacing;
  // A stretch of text that stays on one line. It points into the caller's runs, which do not
  // change during the layout.
  struct Piece {
    std::string text;
    const TextRun* run;
    float width;
    float trailing;  // width of the spaces at its end, not counted at a line's end
  };
  std::vector<std::vector<Piece>> lines(1);
  std::vector<float> widths(1, 0.0f);
  auto styleOf = [&](const TextRun& r) { return TextStyle{r.bold, r.italic, o.size}; };
  auto place = [&](Piece p) {
    float& w = widths.back();
    // Spaces at the end may hang over the edge: in a box 100 wide, a line of 70 still takes a
    // piece of 35 if 5 of that is trailing space. The small tolerance absorbs rounding, and an
    // empty line takes any piece, so a wide one cannot leave blank lines behind it.
    if (o.wrap && !lines.back().empty() && w + p.width - p.trailing > box.x + 0.01f) {
      lines.emplace_back();
      widths.push_back(0);
    }
    widths.back() += p.width;
    lines.back().push_back(std::move(p));
  };
  for (const TextRun& run : runs) {
    TextStyle st = styleOf(run);
    size_t i = 0;
    const std::string& s = run.text;
    while (i < s.size()) {
      // A line break counts even when wrapping is off, and one at the very end of the text adds an
      // empty last line to the height.
      if (s[i] == '\n') {
        lines.emplace_back();
        widths.push_back(0);
        ++i;
        continue;
      }
      // A word and the spaces after it.
      size_t j = i;
      while (j < s.size() && s[j] != ' ' && s[j] != '\n') ++j;
      size_t k = j;
      while (k < s.size() && s[k] == ' ') ++k;
      // The word is empty when a run or line starts with spaces; the piece is then all trailing
      // space.
      std::string word = s.substr(i, j - i);
      std::string spaces = s.substr(j, k - j);
      float ww = font.Measure(word, st), sw = font.Measure(spaces, st);
      if (o.wrap && ww > box.x && !word.empty()) {
        // Longer than a whole line: break it between characters.
        size_t a = 0;
        while (a < word.size()) {
          size_t b = a, best = a;
          while (b < word.size()) {
            size_t nb = b + Utf8Len(static_cast<unsigned char>(word[b]));
            // Requiring best > a puts at least one character in each part, so the loop moves on
            // even in a box narrower than a character.
            if (best > a && font.Measure(std::string_view(word).substr(a, nb - a), st) > box.x) break;
            // The limit covers a UTF-8 sequence cut off by the end of the word.
            best = b = std::min(nb, word.size());
          }
          std::string part = word.substr(a, best - a);
          float pw = font.Measure(part, st);
          bool last = best >= word.size();
          // A word that has to be broken starts on a fresh line unless the current one is still
          // empty.
          if (!lines.back().empty() && widths.back() > 0) {
            lines.emplace_back();
            widths.push_back(0);
          }
          // Only the last part carries the spaces, and its line stays open so that the next word
          // can follow on it.
          place({last ? part + spaces : part, &run, last ? pw + sw : pw, last ? sw : 0});
          if (!last) {
            lines.emplace_back();
            widths.push_back(0);
          }
          a = best;
        }
      } else {
        place({word + spaces, &run, ww + sw, sw});
      }
      i = k;
    }
  }
  // Trim trailing spaces off each line for alignment.
  out.lines = static_cast<int>(lines.size());
  out.height = lineH * static_cast<float>(lines.size());
  float y0 = 0;
  // Text taller than the box gets a negative start here and reaches equally far past the top and
  // the bottom.
  if (o.valign == TextVAlign::Middle) y0 = (box.y - out.height) * 0.5f;
  if (o.valign == TextVAlign::Bottom) y0 = box.y - out.height;
  for (size_t l = 0; l < lines.size(); ++l) {
    float w = widths[l];
    // The trailing spaces still count in the piece's own width but not in the line's, so
    // right-aligned text ends at its last letter.
    if (!lines[l].empty()) w -= lines[l].back().trailing;
    out.width = std::max(out.width, w);
    float x = 0;
    if (o.align == TextAlign::Center) x = (box.x - w) * 0.5f;
    if (o.align == TextAlign::Right) x = box.x - w;
    float y = y0 + lineH * static_cast<float>(l);
    for (Piece& p : lines[l]) {
      // Neighbouring pieces of one line and style become a single run, which keeps the position of
      // the first and adds up the widths. Comparing y exactly works because the pieces of a line
      // share the same computed value.
      if (!out.runs.empty() && out.runs.back().position.y == y && p.run->bold == out.runs.back().style.bold &&
          p.run->italic == out.runs.back().style.italic && p.run->color == out.runs.back().color) {
        out.runs.back().text += p.text;
        out.runs.back().width += p.width;
      } else {
        out.runs.push_back({{x, y}, p.text, styleOf(*p.run), p.run->color, p.width});
      }
      x += p.width;
    }
  }
  return out;
}

const ApproxFont& ApproxFont::Instance() {
  static const ApproxFont f;
  return f;
}

float ApproxFont::Measure(std::string_view text, const TextStyle& style) const {
  size_t chars = 0;
  // Steps over whole UTF-8 sequences, so an accented letter stored in two bytes counts once. Ten
  // characters at size 20 measure 110, or 120 in bold.
  for (size_t i = 0; i < text.size(); i += Utf8Len(static_cast<unsigned char>(text[i]))) ++chars;
  return static_cast<float>(chars) * style.size * (style.bold ? 0.6f : 0.55f);
}

}  // namespace engine
