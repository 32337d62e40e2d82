#pragma once
// A one-line text box: tap to focus, type, Enter submits. The text is plain (no tags).
#include <string>

#include "platform/ui/UiElement.h"

namespace engine {

enum class UiContentType { Standard, Integer, Decimal };

class UiInputField : public UiElement {
 public:
  std::string placeholder;
  int characterLimit = 0;  // characters (not bytes); 0: no limit
  UiContentType contentType = UiContentType::Standard;
  float fontSize = 0;
  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onSubmit;   // Enter
  UiEvent<const std::string&> onEndEdit;  // focus lost, by Enter, Escape or a tap elsewhere

  const std::string& text() const { return text_; }
  // Trims to the limit and the content type; notifies when the text changed.
  void SetText(std::string text, bool notify = true);
  size_t caret() const { return caret_; }  // byte offset, on a character boundary
  // The selected bytes [selectionStart, caret) or [caret, selectionStart); empty when equal.
  // Typing replaces the selection and Backspace or Delete remove it.
  size_t selectionStart() const { return anchor_; }
  std::string_view selectedText() const;
  void SelectAll();
  bool focused() const { return focused_; }

  UiRect HitRect() const override;
  bool WantsPress() const override { return true; }
  bool WantsFocus() const override { return true; }
  void FocusChanged(bool focused) override;
  void TextInput(std::string_view utf8) override;
  void Key(UiKey key) override;
  void Update(float dt) override;
  void Paint(UiPainter& p, const UiTheme& theme, const UiFont& font, float scale) const override;

 private:
  std::string Filter(std::string_view in, size_t room) const;
  bool EraseSelection();
  std::string text_;
  size_t caret_ = 0;
  size_t anchor_ = 0;
  bool focused_ = false;
  float blink_ = 0;
};

}  // namespace engine
