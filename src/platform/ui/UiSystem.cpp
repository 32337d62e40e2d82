/*
 * Owns the canvases of a scene and routes pointer, wheel and keyboard input to them, and updates
 * and paints them. Removal is deferred: RemoveCanvas hides and lists a canvas, and Flush destroys
 * it at the start of the next input, ray cast, update or paint. canvases() gives the order that
 * input follows from the front and Paint from the back. Two maps keyed by pointer id remember
 * which canvas a pointer pressed on and which it is over.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>

namespace engine {

UiSystem::UiSystem(Scene& scene) : scene_(scene) {}
UiSystem::~UiSystem() = default;

UiCanvas& UiSystem::AddCanvas(std::string name, int sortOrder) {
  auto c = std::make_unique<UiCanvas>(std::move(name));
  c->sortOrder = sortOrder;
  // A new canvas gets the current screen, density and font here, since the setters reach only
  // canvases that already exist.
  c->SetScreenSize(screen_);
  c->screenDpi = dpi_;
  c->SetFont(font_);
  canvases_.push_back(std::move(c));
  return *canvases_.back();
}

void UiSystem::RemoveCanvas(UiCanvas* canvas) {
  if (canvas && std::find(doomed_.begin(), doomed_.end(), canvas) == doomed_.end()) {
    canvas->root().visible = false;  // gone for input and drawing at once
    doomed_.push_back(canvas);
  }
}

// Both pointer maps are cleared of the canvas before it is destroyed, so neither is left with a
// dangling pointer.
void UiSystem::Flush() {
  for (UiCanvas* d : doomed_) {
    std::erase_if(captured_, [d](auto& kv) { return kv.second == d; });
    std::erase_if(hovering_, [d](auto& kv) { return kv.second == d; });
    std::erase_if(canvases_, [d](auto& c) { return c.get() == d; });
  }
  doomed_.clear();
}

UiCanvas* UiSystem::FindCanvas(std::string_view name) const {
  for (auto& c : canvases_)
    if (c->name == name && std::find(doomed_.begin(), doomed_.end(), c.get()) == doomed_.end())
      return c.get();
  return nullptr;
}

// Returns a fresh list, so a canvas added by a listener does not disturb a loop over it. The sort
// is stable: among equal sort orders the canvas added first is in front.
std::vector<UiCanvas*> UiSystem::canvases() const {
  std::vector<UiCanvas*> out;
  for (auto& c : canvases_)
    if (std::find(doomed_.begin(), doomed_.end(), c.get()) == doomed_.end()) out.push_back(c.get());
  std::stable_sort(out.begin(), out.end(),
                   [](UiCanvas* a, UiCanvas* b) { return a->sortOrder > b->sortOrder; });
  return out;
}

void UiSystem::SetScreenSize(Vec2 pixels) {
  screen_ = pixels;
  for (auto& c : canvases_) c->SetScreenSize(pixels);
}

void UiSystem::SetScreenDpi(float dpi) {
  dpi_ = dpi;
  for (auto& c : canvases_) c->screenDpi = dpi;
}

void UiSystem::SetFont(const UiFont* font) {
  font_ = font;
  for (auto& c : canvases_) c->SetFont(font);
}

void UiSystem::Pointer(const PointerInput& in) {
  Flush();
  UiCanvas* target = nullptr;
  // A captured pointer skips the ray cast, so a drag that leaves its canvas still reaches it.
  if (auto it = captured_.find(in.pointerId); it != captured_.end()) {
    target = it->second;
  } else {
    for (UiCanvas* c : canvases())
      if (c->root().visible && c->Raycast(in.position)) {
        target = c;
        break;
      }
  }
  // The canvas the pointer left hears it leave.
  if (auto h = hovering_.find(in.pointerId); h != hovering_.end() && h->second != target) {
    // Leaving is told as a move to a point far outside, which ends the hover there through the
    // ordinary pointer path.
    PointerInput away = in;
    away.phase = PointerPhase::Move;
    away.position = {-1e9f, -1e9f};
    h->second->Pointer(away);
  }
  if (target)
    hovering_[in.pointerId] = target;
  else
    hovering_.erase(in.pointerId);

  // Captured before delivery. A press over no canvas captures nothing, so later samples look for a
  // target afresh.
  if (in.phase == PointerPhase::Down && target) captured_[in.pointerId] = target;
  if (target) target->Pointer(in);
  if (in.phase == PointerPhase::Up || in.phase == PointerPhase::Cancel) {
    captured_.erase(in.pointerId);
    // A lifted finger is no longer over anything, while a mouse goes on hovering after its button
    // is released.
    if (in.isTouch) hovering_.erase(in.pointerId);
  }
}

void UiSystem::Wheel(Vec2 position, Vec2 delta) {
  Flush();
  for (UiCanvas* c : canvases())
    if (c->root().visible && c->Raycast(position)) {
      c->Wheel(position, delta);
      return;
    }
}

void UiSystem::TextInput(std::string_view utf8) {
  Flush();
  // Noted before delivery, because the input itself may take the focus away.
  keysTaken_ = keysTaken_ || HasFocusedField();
  for (UiCanvas* c : canvases())
    if (c->focused()) c->TextInput(utf8);
}

void UiSystem::Key(UiKey key) {
  Flush();
  keysTaken_ = keysTaken_ || HasFocusedField();
  for (UiCanvas* c : canvases())
    if (c->focused()) c->Key(key);
}

bool UiSystem::HasFocusedField() const {
  for (UiCanvas* c : canvases())
    if (c->focused()) return true;
  return false;
}

UiRaycastHit UiSystem::Raycast(Vec2 pixels) {
  Flush();
  for (UiCanvas* c : canvases())
    if (c->root().visible)
      if (UiRaycastHit h = c->Raycast(pixels)) return h;
  return {};
}

void UiSystem::BeforeFrame() { Update(scene_.time().unscaledDeltaTime); }

void UiSystem::Update(float dt) {
  Flush();
  for (UiCanvas* c : canvases()) c->Update(dt);
}

void UiSystem::Paint(UiPainter& painter) {
  Flush();
  auto list = canvases();
  for (auto it = list.rbegin(); it != list.rend(); ++it) (*it)->Paint(painter);
}

}  // namespace engine
