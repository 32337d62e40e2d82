#pragma once
// Rich text: <b>, <i> and <color=#rrggbb[aa]> or <color=name>, nested as deep as wanted. A tag
// that is not one of these, a closing tag with nothing open and a colour that does not parse stay
// in the text as written; a tag left open runs to the end.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/UiPainter.h"

namespace engine {

struct TextRun {
  std::string text;
  bool bold = false;
  bool italic = false;
  std::optional<Color> color;
  bool operator==(const TextRun&) const = default;
};

std::vector<TextRun> ParseRichText(std::string_view text);
std::string StripRichText(std::string_view text);
std::optional<Color> ParseColour(std::string_view value);  // "#rrggbb", "#rrggbbaa" or a name

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

struct TextLayoutOptions {
  float size = 20;
  bool wrap = true;
  TextAlign align = TextAlign::Left;
  TextVAlign valign = TextVAlign::Top;
  float lineSpacing = 1;
};

struct PlacedRun {
  Vec2 position;  // top left of the line box, relative to the layout rect
  std::string text;
  TextStyle style;
  std::optional<Color> color;
  float width = 0;
};

struct TextLayout {
  std::vector<PlacedRun> runs;
  int lines = 0;
  float width = 0;  // widest line
  float height = 0;
};

TextLayout LayoutText(const std::vector<TextRun>& runs, const UiFont& font, const TextLayoutOptions& options,
                      Vec2 box);

}  // namespace engine
