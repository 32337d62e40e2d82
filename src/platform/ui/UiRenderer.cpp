/*
 * Draws the widget tree through ImGui on SDL and OpenGL, measures its text, and turns SDL events
 * into interface input. A frame runs NewFrame, then Draw, then Render. Text is drawn with the face
 * Impl::FaceAt picks; a size it lacks is noted in `wanted`, drawn from the measuring face for now,
 * and baked by the next NewFrame. Before Init succeeds the frame calls do nothing and measuring
 * falls back to the approximate font. Forward uses only its arguments and does not depend on Init.
 */
#include "platform/ui/UiRenderer.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiSystem.h"

namespace engine {
namespace {

constexpr float kAtlasSize = 32;  // the face text is measured with, and drawn with until sized
// Text is drawn from glyphs baked at the pixel size it appears at, so small labels stay sharp
// instead of being shrunk from a large atlas. Sizes are whole pixels within these bounds; the
// atlas is baked again when a new size first shows (a resize, a new canvas scale), and starts
// over from what is on screen once it holds this many sizes.
constexpr int kSmallestBakedPixels = 6, kLargestBakedPixels = 96, kMostBakedSizes = 24;
// Pairs of first and last code points, ended by a zero. ImGui keeps the pointer until the atlas is
// built, so the table has to outlive the call that adds a font.
const ImWchar kGlyphRanges[] = {0x0020, 0x024F, 0x2010, 0x205E, 0x20AC, 0x20AC,
                                0x2190, 0x21FF, 0x25A0, 0x25FF, 0};

ImU32 Col(Color c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }

}  // namespace

// The ImFont pointers in here belong to the atlas of the context, so clearing the atlas
// invalidates them all at once.
struct UiRenderer::Impl {
  ImGuiContext* context = nullptr;
  SDL_Window* window = nullptr;
  ImFont* faces[4] = {};  // regular, bold, italic, bold italic
  std::string files[4];   // their font files; empty for the built-in face
  float pixelRatio = 1;   // drawable pixels per ImGui point
  // Faces baked at a pixel size, by (style, pixels); what was asked for and is not baked yet.
  std::map<std::pair<int, int>, ImFont*> sized;
  // Mutable because FaceAt notes requests while the painters and GlyphPixels hold the Impl as
  // const.
  mutable std::set<std::pair<int, int>> wanted;
  mutable std::set<std::pair<int, int>> shown;  // asked for since the last bake
  // Starts at a size no screen has, so the first NewFrame given a UiSystem collects its text
  // sizes.
  Vec2 bakedForScreen{-1, -1};

  // Gives the index into faces and files: bold italic is 1 + 2 = 3.
  static int Style(const TextStyle& s) { return (s.bold ? 1 : 0) + (s.italic ? 2 : 0); }
  ImFont* Face(const TextStyle& s) const {
    ImFont* f = faces[Style(s)];
    return f ? f : faces[0];
  }
  // The face to draw at `pixels`: baked at that size when it is, else the measuring face.
  ImFont* FaceAt(const TextStyle& s, float pixels) const {
    // A style without a font file shares the regular style's bakes. If that has no file either,
    // the built-in face is in use and there is nothing to bake from.
    const int style = files[Style(s)].empty() ? 0 : Style(s);
    if (files[style].empty()) return Face(s);
    // 17.6 becomes 18, while 3 becomes 6 and 200 becomes 96.
    const int px = static_cast<int>(
        std::lround(std::clamp(pixels, float(kSmallestBakedPixels), float(kLargestBakedPixels))));
    const std::pair<int, int> key{style, px};
    // Noted even when the size is already baked, so that a full atlas knows which sizes are still
    // in use.
    shown.insert(key);
    if (auto it = sized.find(key); it != sized.end()) return it->second;
    wanted.insert(key);
    return Face(s);
  }
  // Adds to the atlas of the current ImGui context, so that context must be set first. The glyphs
  // exist only after the atlas is built.
  ImFont* Add(int style, float pixels) {
    ImFontConfig cfg;
    cfg.OversampleH = 3;
    cfg.OversampleV = 1;
    return ImGui::GetIO().Fonts->AddFontFromFileTTF(files[style].c_str(), pixels, &cfg, kGlyphRanges);
  }
  // Bakes the sizes asked for since the last frame; a full atlas starts over from those on screen.
  void BakeWanted() {
    // Leaves the atlas and its texture alone unless a new size was asked for.
    if (wanted.empty()) return;
    ImFontAtlas* atlas = ImGui::GetIO().Fonts;
    // No key is in both sets, so the sum is exact: 20 baked and 5 wanted make 25, which is over 24
    // and starts over.
    if (sized.size() + wanted.size() > static_cast<size_t>(kMostBakedSizes)) {
      std::set<std::pair<int, int>> keep = shown;
      keep.insert(wanted.begin(), wanted.end());
      // Every face pointer is dead after this, so both `sized` and `faces` are refilled before
      // anything is measured or drawn.
      atlas->Clear();
      sized.clear();
      for (int i = 0; i < 4; ++i) faces[i] = files[i].empty() ? nullptr : Add(i, kAtlasSize);
      if (!faces[0]) faces[0] = atlas->AddFontDefault();
      // The sizes on screen were thrown out too, so they are baked again together with the new
      // ones.
      wanted = keep;
    }
    for (const auto& key : wanted)
      if (sized.size() < static_cast<size_t>(kMostBakedSizes))
        if (ImFont* f = Add(key.first, static_cast<float>(key.second))) sized[key] = f;
    // Requests start afresh here; a size still in use is noted again when it is next drawn.
    wanted.clear();
    shown.clear();
    atlas->Build();
    // The texture on the GPU still holds the old glyph layout, so it is replaced along with the
    // atlas.
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    ImGui_ImplOpenGL3_CreateFontsTexture();
  }
};

namespace {

class ImGuiPainter : public UiPainter {
 public:
  // Coordinates arrive in drawable pixels and ImGui wants points, so k_ converts them: at a pixel
  // ratio of 2, 100 pixels become 50 points.
  ImGuiPainter(ImDrawList* dl, const UiRenderer::Impl& impl)
      : dl_(dl), impl_(impl), k_(1.0f / impl.pixelRatio) {}
  ImVec2 P(Vec2 v) const { return {v.x * k_, v.y * k_}; }
  void FillRect(const UiRect& r, Color c, float rounding) override {
    if (c.a <= 0) return;
    dl_->AddRectFilled(P(r.min()), P(r.max()), Col(c), rounding * k_);
  }
  void StrokeRect(const UiRect& r, Color c, float rounding, float t) override {
    if (c.a <= 0 || t <= 0) return;
    // ImGui centres a line on its path, so the path is pulled in by half the thickness to keep the
    // border inside the rect.
    UiRect in = r.Inset(t * 0.5f);
    dl_->AddRect(P(in.min()), P(in.max()), Col(c), rounding * k_, 0, t * k_);
  }
  void FillCircle(Vec2 centre, float radius, Color c) override {
    // The 0 lets ImGui choose the number of segments from the radius.
    if (c.a > 0) dl_->AddCircleFilled(P(centre), radius * k_, Col(c), 0);
  }
  void Line(Vec2 a, Vec2 b, Color c, float t) override {
    if (c.a > 0) dl_->AddLine(P(a), P(b), Col(c), t * k_);
  }
  void Image(const UiTexture& t, const UiRect& r, Color tint, float rounding) override {
    // The OpenGL back end takes the texture's GL name as its ImTextureID; intptr_t widens it to
    // pointer size first.
    auto id = reinterpret_cast<ImTextureID>(static_cast<intptr_t>(t.id));
    if (rounding > 0)
      dl_->AddImageRounded(id, P(r.min()), P(r.max()), {0, 0}, {1, 1}, Col(tint), rounding * k_);
    else
      dl_->AddImage(id, P(r.min()), P(r.max()), {0, 0}, {1, 1}, Col(tint));
  }
  void Text(Vec2 position, std::string_view text, const TextStyle& style, Color c) override {
    if (text.empty() || c.a <= 0) return;
    // The face is chosen by pixel size but drawn at a size in points: 36 pixels at ratio 2 uses
    // the 36 pixel bake at 18 points, so glyphs are not rescaled on screen.
    dl_->AddText(impl_.FaceAt(style, style.size), style.size * k_, P(position), Col(c), text.data(),
                 text.data() + text.size());
  }
  // The true makes ImGui intersect this with the clip already in force, so a nested clip cannot
  // reach outside its parent.
  void PushClip(const UiRect& r) override { dl_->PushClipRect(P(r.min()), P(r.max()), true); }
  void PopClip() override { dl_->PopClipRect(); }

 private:
  ImDrawList* dl_;
  const UiRenderer::Impl& impl_;
  float k_;
};

}  // namespace

UiRenderer::UiRenderer() : impl_(std::make_unique<Impl>()) {}
UiRenderer::~UiRenderer() { Shutdown(); }

// A second call after success returns true and changes nothing.
bool UiRenderer::Init(SDL_Window* window, void* glContext, const char* glslVersion) {
  if (initialised_) return true;
  if (!window || !glContext) {
    Log::Error("Interface: no window or GL context to draw into");
    return false;
  }
  IMGUI_CHECKVERSION();
  impl_->context = ImGui::CreateContext();
  ImGui::SetCurrentContext(impl_->context);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // nothing of ImGui's own is saved
  io.LogFilename = nullptr;
  impl_->window = window;

  ImFontConfig cfg;
  cfg.OversampleH = 3;
  cfg.OversampleV = 2;
  const char* files[4] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
                          "DejaVuSans-BoldOblique.ttf"};
  for (int i = 0; i < 4; ++i) {
    std::filesystem::path f = Resources::ContentRoot() / "Fonts" / files[i];
    std::error_code ec;
    // Checked first because ImGui asserts on a font file it cannot open. The error code form
    // returns false instead of throwing.
    if (std::filesystem::is_regular_file(f, ec))
      impl_->faces[i] = io.Fonts->AddFontFromFileTTF(f.string().c_str(), kAtlasSize, &cfg, kGlyphRanges);
    // Kept only for a face that loaded; an empty entry tells FaceAt that the style cannot be
    // baked.
    if (impl_->faces[i]) impl_->files[i] = f.string();
    if (!impl_->faces[i] && i == 0)
      Log::Warning("Interface: font " + f.string() + " missing; using the built-in one");
  }
  // faces[0] must not be null, since Face falls back to it for any style that did not load.
  if (!impl_->faces[0]) impl_->faces[0] = io.Fonts->AddFontDefault();
  io.Fonts->Build();  // metrics are wanted before the first frame lays text out

  if (!ImGui_ImplSDL2_InitForOpenGL(window, glContext) || !ImGui_ImplOpenGL3_Init(glslVersion)) {
    Log::Error("Interface: the ImGui back ends did not start");
    ImGui::DestroyContext(impl_->context);
    impl_->context = nullptr;
    return false;
  }
  initialised_ = true;
  return true;
}

// The back ends keep their state in the context, so they stop before it is destroyed. Clearing
// initialised_ makes a second call, such as the destructor's, do nothing.
void UiRenderer::Shutdown() {
  if (!initialised_) return;
  ImGui::SetCurrentContext(impl_->context);
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext(impl_->context);
  impl_->context = nullptr;
  initialised_ = false;
}

bool UiRenderer::ProcessEvent(const SDL_Event& event) {
  if (!initialised_) return false;
  // ImGui works on one current context at a time, so ours is selected before the event is handed
  // over.
  ImGui::SetCurrentContext(impl_->context);
  return ImGui_ImplSDL2_ProcessEvent(&event);
}

namespace {
// Paints nothing: only asks for the faces the text would be drawn with.
class TextSizeCollector : public UiPainter {
 public:
  explicit TextSizeCollector(const UiRenderer::Impl& impl) : impl_(impl) {}
  void FillRect(const UiRect&, Color, float) override {}
  void StrokeRect(const UiRect&, Color, float, float) override {}
  void FillCircle(Vec2, float, Color) override {}
  void Line(Vec2, Vec2, Color, float) override {}
  void Image(const UiTexture&, const UiRect&, Color, float) override {}
  void Text(Vec2, std::string_view text, const TextStyle& style, Color c) override {
    // The call is made for its side effect of noting the size. The test matches
    // ImGuiPainter::Text, so text that would not be drawn asks for nothing.
    if (!text.empty() && c.a > 0) impl_.FaceAt(style, style.size);
  }
  void PushClip(const UiRect&) override {}
  void PopClip() override {}

 private:
  const UiRenderer::Impl& impl_;
};
}  // namespace

void UiRenderer::NewFrame(UiSystem* ui) {
  if (!initialised_) return;
  ImGui::SetCurrentContext(impl_->context);
  ImGui_ImplOpenGL3_NewFrame();
  // After a change of screen size the tree is painted once into the collector, so the new sizes
  // are known before the bake below and the first frame is already drawn with them.
  if (ui && ui->screenSize() != impl_->bakedForScreen) {
    impl_->bakedForScreen = ui->screenSize();
    TextSizeCollector collector(*impl_);
    ui->Paint(collector);
  }
  // Has to come before ImGui::NewFrame, which locks the atlas until the frame is rendered.
  impl_->BakeWanted();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  int w = 0, h = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(impl_->window, &w, &h);
  SDL_GL_GetDrawableSize(impl_->window, &dw, &dh);
  // A 1280 wide window with a 2560 wide drawable gives 2. A window reporting no size gives 1,
  // which avoids a division by zero.
  impl_->pixelRatio = w > 0 && dw > 0 ? static_cast<float>(dw) / static_cast<float>(w) : 1.0f;
}

void UiRenderer::Draw(UiCanvas& canvas) {
  if (!initialised_) return;
  // The background list lies behind ImGui's own windows.
  ImGuiPainter painter(ImGui::GetBackgroundDrawList(), *impl_);
  canvas.Paint(painter);
}

void UiRenderer::Draw(UiSystem& ui) {
  if (!initialised_) return;
  ImGuiPainter painter(ImGui::GetBackgroundDrawList(), *impl_);
  ui.Paint(painter);
}

void UiRenderer::Render() {
  if (!initialised_) return;
  // Closes the frame opened by NewFrame and submits what the Draw calls recorded.
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

float UiRenderer::Measure(std::string_view text, const TextStyle& style) const {
  if (!initialised_ || text.empty()) return ApproxFont::Instance().Measure(text, style);
  // Uses the measuring face whatever size is baked, so a width does not shift, and the layout with
  // it, when a new bake arrives.
  ImFont* f = impl_->Face(style);
  return f->CalcTextSizeA(style.size, FLT_MAX, 0, text.data(), text.data() + text.size()).x;
}

// Tells the size of the glyphs that text of this size would be drawn from. Asking also queues the
// size: the first call for 18 gives the measuring face's size, and after the next bake it gives
// 18.
float UiRenderer::GlyphPixels(const TextStyle& style, float pixels) const {
  if (!initialised_) return 0;
  const ImFont* f = impl_->FaceAt(style, pixels);
  return f ? f->FontSize : 0;
}

float UiRenderer::LineHeight(float size) const {
  if (!initialised_) return UiFont::LineHeight(size);
  return size * impl_->faces[0]->FontSize / kAtlasSize * 1.2f;
}

// Returns true when the interface takes the event, so that the caller can keep it from the game.
bool UiRenderer::Forward(const SDL_Event& e, UiSystem& ui, SDL_Window* window) {
  int w = 1, h = 1, dw = 1, dh = 1;
  if (window) {
    SDL_GetWindowSize(window, &w, &h);
    SDL_GL_GetDrawableSize(window, &dw, &dh);
  }
  // SDL gives mouse positions in window units while the interface works in drawable pixels: x 100
  // at ratio 2 becomes 200.
  Vec2 ratio{w > 0 ? static_cast<float>(dw) / static_cast<float>(w) : 1.0f,
             h > 0 ? static_cast<float>(dh) / static_cast<float>(h) : 1.0f};
  // Finger ids are masked to be non-negative below, so -1 cannot clash with one.
  constexpr int kMouseId = -1;
  auto point = [&](int x, int y) {
    return Vec2{static_cast<float>(x) * ratio.x, static_cast<float>(y) * ratio.y};
  };
  switch (e.type) {
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;  // the finger events carry it
      ui.Pointer({kMouseId, PointerPhase::Move, point(e.motion.x, e.motion.y), 0, false});
      return ui.IsPointerOverInterface(point(e.motion.x, e.motion.y));
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return false;
      int b = e.button.button == SDL_BUTTON_RIGHT ? 1 : e.button.button == SDL_BUTTON_MIDDLE ? 2 : 0;
      Vec2 p = point(e.button.x, e.button.y);
      // Asked before the press is delivered, because a handler may hide or remove the element
      // under the pointer.
      bool over = ui.IsPointerOverInterface(p);
      ui.Pointer(
          {kMouseId, e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up, p, b, false});
      return over;
    }
    case SDL_MOUSEWHEEL: {
      int mx = 0, my = 0;
      // The position is taken from the mouse state rather than from the wheel event.
      SDL_GetMouseState(&mx, &my);
      Vec2 p = point(mx, my);
      if (!ui.IsPointerOverInterface(p)) return false;
      // A flipped wheel reports its steps with the opposite sign, so this turns them back.
      float dir = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      ui.Wheel(p, {static_cast<float>(e.wheel.x) * dir, static_cast<float>(e.wheel.y) * dir});
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger positions run from 0 to 1 across the window: 0.5 on a 2560 wide drawable is 1280.
      Vec2 p{e.tfinger.x * static_cast<float>(dw), e.tfinger.y * static_cast<float>(dh)};
      PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Down
                           : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                    : PointerPhase::Move;
      bool over = ui.IsPointerOverInterface(p);
      ui.Pointer({static_cast<int>(e.tfinger.fingerId & 0x7fffffff), phase, p, 0, true});
      return over;
    }
    case SDL_TEXTINPUT:
      // Without a focused field, text and key presses are left to the game.
      if (!ui.HasFocusedField()) return false;
      ui.TextInput(e.text.text);
      return true;
    case SDL_KEYDOWN: {
      if (!ui.HasFocusedField()) return false;
      switch (e.key.keysym.sym) {
        case SDLK_BACKSPACE:
          ui.Key(UiKey::Backspace);
          break;
        case SDLK_DELETE:
          ui.Key(UiKey::Delete);
          break;
        case SDLK_LEFT:
          ui.Key(UiKey::Left);
          break;
        case SDLK_RIGHT:
          ui.Key(UiKey::Right);
          break;
        case SDLK_HOME:
          ui.Key(UiKey::Home);
          break;
        case SDLK_END:
          ui.Key(UiKey::End);
          break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
          ui.Key(UiKey::Enter);
          break;
        case SDLK_ESCAPE:
          ui.Key(UiKey::Escape);
          break;
        case SDLK_TAB:
          ui.Key(UiKey::Tab);
          break;
        case SDLK_a:
          // Only with Ctrl or Cmd; a plain "a" reaches the field as text input.
          if (e.key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) ui.Key(UiKey::SelectAll);
          break;
        default:
          break;
      }
      return true;  // typing into a field is not a game shortcut
    }
    // Key releases end here even while a field has focus, so the caller still sees them.
    default:
      return false;
  }
}

}  // namespace engine
