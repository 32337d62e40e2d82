/*
 * Edits one line of UTF-8 text and paints it with its caret, selection and placeholder. New text
 * enters through SetText or TextInput, and both pass it through Filter, while Key erases or moves
 * the caret. caret_ and anchor_ are byte offsets into text_, and the selection is whatever lies
 * between them, so every edit has to move both. TextInput and Key do nothing until FocusChanged
 * has given the field focus.
 */
#include "platform/ui/UiInputField.h"

#include <algorithm>

#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiPanel.h"

namespace engine {
namespace {

// UTF-8 bytes after the first of a character have the form 10xxxxxx.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

size_t CountChars(std::string_view s) {
  return static_cast<size_t>(std::count_if(
      s.begin(), s.end(), [](char c) { return !IsContinuation(static_cast<unsigned char>(c)); }));
}

// In "aé" (3 bytes) offset 3 steps to 2, a continuation byte, then to 1, where é starts.
size_t PrevBoundary(const std::string& s, size_t i) {
  if (i == 0) return 0;
  --i;
  while (i > 0 && IsContinuation(static_cast<unsigned char>(s[i]))) --i;
  return i;
}

size_t NextBoundary(const std::string& s, size_t i) {
  if (i >= s.size()) return s.size();
  ++i;
  while (i < s.size() && IsContinuation(static_cast<unsigned char>(s[i]))) ++i;
  return i;
}

}  // namespace

// Returns the part of the input that may be added, at most `room` characters when a limit is set.
// The sign and point checks read text_ and caret_, so the caller must first bring those to the
// state the result will be inserted into.
std::string UiInputField::Filter(std::string_view in, size_t room) const {
  std::string out;
  size_t chars = 0;
  for (size_t i = 0; i < in.size();) {
    auto c = static_cast<unsigned char>(in[i]);
    size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    // A character cut short at the end of the input must not read past it.
    len = std::min(len, in.size() - i);
    std::string_view ch = in.substr(i, len);
    i += len;
    if (len == 1 && (c < 0x20 || c == 0x7F)) continue;  // no newlines or control bytes in one line
    if (len == 1 && IsContinuation(c)) continue;
    if (contentType != UiContentType::Standard) {
      bool digit = c >= '0' && c <= '9';
      // A minus is taken only as the very first character, and only if the text has none yet.
      bool sign = c == '-' && out.empty() && caret_ == 0 && text_.find('-') == std::string::npos;
      bool point = contentType == UiContentType::Decimal && c == '.' && out.find('.') == std::string::npos &&
                   text_.find('.') == std::string::npos;
      if (!(digit || sign || point)) continue;
    }
    // Tested after the rejections, so dropped characters use no room: "1a2b3" as Integer with room
    // 2 gives "12".
    if (characterLimit > 0 && chars >= room) break;
    out += ch;
    ++chars;
  }
  return out;
}

void UiInputField::SetText(std::string text, bool notify) {
  std::string old = std::move(text_);
  text_.clear();  // the sign and point checks look at the new text only
  caret_ = anchor_ = 0;
  text_ = Filter(text, characterLimit > 0 ? static_cast<size_t>(characterLimit) : SIZE_MAX);
  caret_ = anchor_ = text_.size();
  // Compares the filtered result, so input that filters down to the old text notifies nobody.
  if (notify && text_ != old) onValueChanged.Invoke(text_);
}

UiRect UiInputField::HitRect() const {
  const UiCanvas* c = canvas();
  return GrowToMinimum(rect(), c ? c->theme.minHitSize : UiTheme::Default().minHitSize);
}

// The early return keeps onEndEdit to one call per loss of focus, even if both the canvas and Key
// report it. Either way the caret goes to the end and the selection is dropped.
void UiInputField::FocusChanged(bool focused) {
  if (focused == focused_) return;
  focused_ = focused;
  blink_ = 0;
  caret_ = anchor_ = text_.size();
  if (!focused) onEndEdit.Invoke(text_);
}

std::string_view UiInputField::selectedText() const {
  size_t a = std::min(anchor_, caret_), b = std::max(anchor_, caret_);
  return std::string_view(text_).substr(a, b - a);
}

void UiInputField::SelectAll() {
  anchor_ = 0;
  caret_ = text_.size();
}

// Leaves the caret where the selection began. Returns false without a selection, which tells Key
// to erase a single character instead.
bool UiInputField::EraseSelection() {
  if (anchor_ == caret_) return false;
  size_t a = std::min(anchor_, caret_), b = std::max(anchor_, caret_);
  text_.erase(a, b - a);
  caret_ = anchor_ = a;
  return true;
}

void UiInputField::TextInput(std::string_view utf8) {
  if (!focused_) return;
  // What is typed replaces the selection; the limit counts what is left of the text.
  std::string beforeErase = text_;
  // Kept so that input which is wholly rejected, such as a letter in an Integer field, leaves the
  // selected text and the selection as they were.
  size_t caretBefore = caret_, anchorBefore = anchor_;
  bool erased = EraseSelection();
  size_t room = SIZE_MAX;
  if (characterLimit > 0) {
    size_t have = CountChars(text_);
    // With a limit of 5 and "ell" selected in "hello", "ho" is left, so there is room for 3. A
    // text already over the limit gives 0 rather than wrapping round.
    room = have >= static_cast<size_t>(characterLimit) ? 0 : static_cast<size_t>(characterLimit) - have;
  }
  std::string add = Filter(utf8, room);
  if (add.empty()) {
    if (erased) text_ = std::move(beforeErase), caret_ = caretBefore, anchor_ = anchorBefore;
    return;
  }
  text_.insert(caret_, add);
  caret_ += add.size();
  anchor_ = caret_;
  blink_ = 0;
  onValueChanged.Invoke(text_);
}

void UiInputField::Key(UiKey key) {
  if (!focused_) return;
  // Restarts the blink so that the caret shows while keys are pressed.
  blink_ = 0;
  switch (key) {
    case UiKey::Backspace:
      if (EraseSelection()) {
        onValueChanged.Invoke(text_);
      } else if (caret_ > 0) {
        size_t p = PrevBoundary(text_, caret_);
        text_.erase(p, caret_ - p);
        caret_ = p;
        onValueChanged.Invoke(text_);
      }
      break;
    case UiKey::Delete:
      if (EraseSelection()) {
        onValueChanged.Invoke(text_);
      } else if (caret_ < text_.size()) {
        text_.erase(caret_, NextBoundary(text_, caret_) - caret_);
        onValueChanged.Invoke(text_);
      }
      break;
    case UiKey::Left:
      // A selection collapses to its start; otherwise one character back.
      caret_ = anchor_ != caret_ ? std::min(anchor_, caret_) : PrevBoundary(text_, caret_);
      break;
    case UiKey::Right:
      caret_ = anchor_ != caret_ ? std::max(anchor_, caret_) : NextBoundary(text_, caret_);
      break;
    case UiKey::Home:
      caret_ = 0;
      break;
    case UiKey::End:
      caret_ = text_.size();
      break;
    case UiKey::SelectAll:
      SelectAll();
      // Returns early because the line after the switch would collapse the new selection.
      return;
    case UiKey::Enter: {
      // A copy, so a listener that calls SetText does not change the string that later listeners
      // receive.
      std::string t = text_;
      onSubmit.Invoke(t);
      // When the canvas holds this field as its focus, the focus is cleared there; otherwise the
      // field drops its own.
      if (UiCanvas* c = canvas(); c && c->focused() == this)
        c->SetFocus(nullptr);
      else
        FocusChanged(false);
      break;
    }
    case UiKey::Escape:
    case UiKey::Tab:
      if (UiCanvas* c = canvas(); c && c->focused() == this)
        c->SetFocus(nullptr);
      else
        FocusChanged(false);
      break;
  }
  anchor_ = caret_;  // any other key ends the selection
}

void UiInputField::Update(float dt) { blink_ += dt; }

// Lays out and measures in canvas units; rects, positions and the drawn text size are multiplied
// by s only when handed to the painter.
void UiInputField::Paint(UiPainter& p, const UiTheme& t, const UiFont& font, float s) const {
  UiRect r = rect();
  float radius = t.cornerRadius * 0.6f;
  p.FillRect(r.Scaled(s), t.field, radius * s);
  p.StrokeRect(r.Scaled(s), focused_ ? t.accent : t.track, radius * s, (focused_ ? 1.5f : 1.0f) * s);
  TextStyle st{false, false, fontSize > 0 ? fontSize : t.fontSize};
  float lineH = font.LineHeight(st.size);
  UiRect inner{r.x + t.padding * 0.75f, r.y, r.w - t.padding * 1.5f, r.h};
  float y = r.y + (r.h - lineH) * 0.5f;
  // Keep the caret in view when the text is wider than the box.
  float caretX = font.Measure(std::string_view(text_).substr(0, caret_), st);
  // With the caret at 250 in a box 200 wide the shift is 52, so the 2 wide caret ends exactly at
  // the right edge.
  float shift = std::max(0.0f, caretX - inner.w + 2);
  p.PushClip(inner.Scaled(s));
  TextStyle drawn = st;
  drawn.size *= s;
  if (focused_ && anchor_ != caret_) {
    size_t a = std::min(anchor_, caret_), b = std::max(anchor_, caret_);
    float x0 = font.Measure(std::string_view(text_).substr(0, a), st);
    float x1 = font.Measure(std::string_view(text_).substr(0, b), st);
    UiRect sel{inner.x + x0 - shift, y, x1 - x0, lineH};
    p.FillRect(sel.Scaled(s), Color{t.accent.r, t.accent.g, t.accent.b, 0.4f}, 0);
  }
  if (text_.empty() && !placeholder.empty()) {
    TextStyle ph = drawn;
    ph.italic = true;
    p.Text(Vec2{inner.x, y} * s, placeholder, ph, t.textMuted);
  } else {
    p.Text(Vec2{inner.x - shift, y} * s, text_, drawn, IsInteractableInHierarchy() ? t.text : t.textDisabled);
  }
  // Shown for the first half of each second since the last reset and hidden for the second half.
  if (focused_ && static_cast<int>(blink_ * 2) % 2 == 0) {
    UiRect caret{inner.x + caretX - shift, y + lineH * 0.1f, 2, lineH * 0.8f};
    p.FillRect(caret.Scaled(s), t.accent, 0);
  }
  p.PopClip();
}

}  // namespace engine
