/*
 * Animates one notification line: Update advances a timer, reads the slide offset for the elapsed
 * share of the lifetime, then sets the body's size, position and fade from it and from the
 * measured text. TextWidth and WrappedHeight measure with throwaway text elements, so measuring
 * leaves the visible label alone. MakeDefault builds the line, its pill and its label, and wires
 * them together before the first Update. The line does not remove itself when the curve ends.
 */
#include "world/NotificationAnimationBehaviour.h"

#include <algorithm>

#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiText.h"
#include "world/NotificationControllerBehaviour.h"

namespace game {

namespace {
constexpr float kLineHeight = 34;
constexpr float kPadX = 14;
constexpr engine::Color kPill{0.06f, 0.07f, 0.09f, 0.82f};
}  // namespace

NotificationAnimationBehaviour::NotificationAnimationBehaviour() {
  raycastTarget = false;  // lines never catch the pointer
  OffsetCurve = DefaultOffsetCurve();
}

// Slides in from the left (negative offset = off to the left), rests, slides back out.
engine::Curve NotificationAnimationBehaviour::DefaultOffsetCurve() {
  // With a lifetime of 3 s the line slides in for 0.24 s, rests until 2.64 s and slides out over
  // the last 0.36 s.
  return engine::Curve({{0, -1, 0, 0}, {0.08f, 0, 0, 0}, {0.88f, 0, 0, 0}, {1, -1, 0, 0}});
}

void NotificationAnimationBehaviour::SetText(const std::string& t) {
  if (text) text->text = t;
}

float NotificationAnimationBehaviour::TextWidth() const {
  if (!text) return 0;
  const engine::UiCanvas* c = canvas();
  const engine::UiFont& font = c ? c->font() : engine::ApproxFont::Instance();
  const engine::UiTheme& theme = c ? c->theme : engine::UiTheme::Default();
  engine::UiText probe(text->text);
  probe.fontSize = text->fontSize;
  probe.wrap = false;
  probe.size = {100000, kLineHeight};
  return probe.Layout(font, theme).width;
}

void NotificationAnimationBehaviour::Update(float dt) {
  timer += dt;
  const NotificationControllerBehaviour* c = controller.Get();
  float life = c ? c->NotificationLifetime : 3.0f;
  // A lifetime of zero or less goes straight to the curve's end, which also avoids dividing by
  // zero.
  float a = OffsetCurve.Evaluate(life > 0 ? timer / life : 1);
  float w = TextWidth();
  if (!body) return;
  // A line wider than its lane (a narrow window) wraps inside it instead of being cut at its edge.
  const float lane = rect().w;
  float height = kLineHeight;
  // Lanes of 68 units or less are not wrapped to, so the wrapped width stays above 40. In a lane
  // of 300, a text 400 wide needs 428 and is wrapped at 272.
  if (lane > 2 * kPadX + 40 && w + 2 * kPadX > lane) {
    w = lane - 2 * kPadX;
    // Keeps the same room above and below the wrapped text as a single line has in its pill.
    height = std::max(kLineHeight, WrappedHeight(w) + kLineHeight - LineHeight());
  }
  if (text) text->wrap = height > kLineHeight;
  size.y = height;
  body->size = {w + 2 * kPadX, height};
  // At offset -1 the body moves left by the text width plus 100, which is more than its own width
  // of text plus 28.
  body->position.x = a * (w + 100);
  const float fade = std::clamp(1 + a, 0.0f, 1.0f);
  const engine::UiCanvas* cv = canvas();
  engine::Color ink = (cv ? cv->theme : engine::UiTheme::Default()).text;
  if (text) text->colour = engine::Color{ink.r, ink.g, ink.b, ink.a * fade};
  if (pill) pill->colour = engine::Color{kPill.r, kPill.g, kPill.b, kPill.a * fade};
}

float NotificationAnimationBehaviour::LineHeight() const { return WrappedHeight(100000); }

float NotificationAnimationBehaviour::WrappedHeight(float width) const {
  if (!text) return 0;
  const engine::UiCanvas* c = canvas();
  const engine::UiFont& font = c ? c->font() : engine::ApproxFont::Instance();
  engine::UiText probe(text->text);
  probe.fontSize = text->fontSize;
  probe.wrap = true;
  probe.autoHeight = true;
  return probe.PreferredHeight(font, width);
}

NotificationAnimationBehaviour* NotificationAnimationBehaviour::MakeDefault(engine::UiElement& area) {
  auto* line = area.Add<NotificationAnimationBehaviour>();
  line->name = "Notification";
  line->size = {0, kLineHeight};
  auto* pill = line->Add<engine::UiPanel>();
  pill->name = "Body";
  pill->raycastTarget = false;
  pill->cornerRadius = kLineHeight / 2;
  pill->colour = kPill;
  pill->SetRect({0, 0}, {200, kLineHeight});
  auto* label = pill->Add<engine::UiText>();
  label->name = "Text";
  label->fontSize = 17;
  label->wrap = false;
  label->valign = engine::TextVAlign::Middle;
  label->Stretch(kPadX, 0, kPadX, 0);
  line->body = pill;
  line->pill = pill;
  line->text = label;
  line->Update(0);  // starts off to the side, not flashing in place for a frame
  return line;
}

}  // namespace game
