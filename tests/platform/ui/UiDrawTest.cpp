/*
 * Draws the interface through real OpenGL and reads the pixels back, and feeds SDL events to the
 * widget tree. Each test gets its own offscreen window and context from the fixture; those that
 * draw must first call Init on the renderer, while the input test needs only the window. A drawn
 * frame comes back as rows from the top down, so a widget's rectangle can index it directly when
 * one canvas unit is one pixel. Expected colours are worked out by blending the theme's colours
 * over the backdrop in the same way as the screen.
 */
#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/Scene.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiLayoutGroup.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiRenderer.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiToggle.h"

using namespace engine;

// Mesa's drivers keep a few allocations for the life of the process. Keeping them loaded
// (SDL would unload them at exit) lets the leak checker name them, and the list below skip them.
extern "C" const char* __lsan_default_suppressions() {
  // The leak checker calls this hook by name at run time, hence the C linkage. Each line is a
  // pattern matched against the frames of a leak's stack, so a library must still be loaded at
  // exit for its name to be found.
  return "leak:libEGL_mesa\nleak:libEGL.so\nleak:_dri.so\nleak:libglapi\nleak:libGLdispatch\nleak:libLLVM\n"
         "leak:libdrm\nleak:libgbm\nleak:libSDL2\n";
}

namespace {

constexpr int kW = 960, kH = 600;
// An opaque mid grey-blue: translucent panels show against it, and no channel comes near the 200
// that BrightPixels asks for.
constexpr Color kBackdrop{0.30f, 0.36f, 0.42f, 1};

// Plain ints, so that sums and differences of channels neither wrap nor clip.
struct Rgb {
  int r, g, b;
};

// A window of our own, off screen (EGL and Mesa), with a GL 3.3 core context.
class UiDrawTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // RTLD_NODELETE keeps a library mapped even after SDL closes it. Results are ignored: a
    // library this machine lacks just stays unloaded.
    for (const char* lib : {"libEGL.so.1", "libEGL_mesa.so.0", "libGLdispatch.so.0", "libglapi.so.0",
                            "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
      dlopen(lib, RTLD_NOW | RTLD_NODELETE | RTLD_GLOBAL);
  }
  void SetUp() override {
    // The last argument, 0, keeps a driver already set in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // A skip here still runs TearDown, which is why the window and context start out null and are
    // tested there.
    if (SDL_Init(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video: " << SDL_GetError();
    // SDL reads these attributes when it creates the window and context, so they come before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    window_ = SDL_CreateWindow("ui", 0, 0, kW, kH, SDL_WINDOW_OPENGL);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    gl_ = SDL_GL_CreateContext(window_);
    ASSERT_NE(gl_, nullptr) << SDL_GetError();
    SDL_GL_MakeCurrent(window_, gl_);
  }
  void TearDown() override {
    // The renderer shuts down while its GL context still exists; then the context goes, then the
    // window, then SDL. This also runs after tests that never called Init.
    renderer_.Shutdown();
    if (gl_) SDL_GL_DeleteContext(gl_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
  }
  std::vector<unsigned char> Frame(UiCanvas& canvas) {
    glViewport(0, 0, kW, kH);
    glClearColor(kBackdrop.r, kBackdrop.g, kBackdrop.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // The order matters: open the renderer's frame, let the canvas update, queue its drawing, then
    // render. The pixels are read only after that, from the back buffer, without a swap.
    renderer_.NewFrame();
    canvas.Update(1 / 60.0f);
    renderer_.Draw(canvas);
    renderer_.Render();
    std::vector<unsigned char> px(size_t(kW) * kH * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    // GL rows run bottom up; pictures top down.
    std::vector<unsigned char> flipped(px.size());
    // Row 0 of the result is GL row 599, row 599 is GL row 0.
    for (int y = 0; y < kH; ++y)
      std::copy_n(&px[size_t(kH - 1 - y) * kW * 4], kW * 4, &flipped[size_t(y) * kW * 4]);
    return flipped;
  }
  static Rgb At(const std::vector<unsigned char>& px, Vec2 p) {
    // Fractions are cut off and nothing is checked: the point must lie inside the frame.
    size_t i = (size_t(p.y) * kW + size_t(p.x)) * 4;
    return {px[i], px[i + 1], px[i + 2]};
  }
  static Color Blend(Color top, Color below) {
    // Source-over with straight alpha; the layer below is taken as opaque, so the result is too.
    // To stack layers, pass one result as the next call's lower colour.
    return {top.r * top.a + below.r * (1 - top.a), top.g * top.a + below.g * (1 - top.a),
            top.b * top.a + below.b * (1 - top.a), 1};
  }
  static Rgb Over(Color top, Color below = kBackdrop) {
    Color c = Blend(top, below);
    // Adding 0.5 rounds to the nearest byte instead of cutting down.
    return {int(c.r * 255 + 0.5f), int(c.g * 255 + 0.5f), int(c.b * 255 + 0.5f)};
  }
  static int BrightPixels(const std::vector<unsigned char>& px, UiRect r) {
    int n = 0;
    for (int y = int(r.y); y < int(r.y + r.h); ++y)
      for (int x = int(r.x); x < int(r.x + r.w); ++x)
        if (std::min({px[(size_t(y) * kW + x) * 4], px[(size_t(y) * kW + x) * 4 + 1],
                      px[(size_t(y) * kW + x) * 4 + 2]}) > 200)
          ++n;
    return n;
  }
  SDL_Window* window_ = nullptr;
  SDL_GLContext gl_ = nullptr;
  UiRenderer renderer_;
};

void ExpectNear(Rgb got, Rgb want, const char* what) {
  // Three steps of 255 leave room for rounding in the blend.
  EXPECT_NEAR(got.r, want.r, 3) << what;
  EXPECT_NEAR(got.g, want.g, 3) << what;
  EXPECT_NEAR(got.b, want.b, 3) << what;
}

TEST_F(UiDrawTest, PanelWithButtonsAndTextDrawsCleanly) {
  ASSERT_TRUE(renderer_.Init(window_, gl_));
  // Real metrics from the shipped faces: bold is wider than regular.
  TextStyle regular{false, false, 20}, bold{true, false, 20};
  // Measuring comes after Init.
  EXPECT_GT(renderer_.Measure("Paused", bold), renderer_.Measure("Paused", regular));
  EXPECT_GT(renderer_.Measure("Paused", regular), 40);

  UiCanvas canvas;
  canvas.SetScreenSize({kW, kH});
  // The same as the screen size, so a canvas unit is a pixel and rect() can be used to pick pixels
  // below.
  canvas.referenceResolution = {960, 600};
  canvas.SetFont(&renderer_);
  const UiTheme& t = canvas.theme;

  auto* panel = canvas.Add<UiPanel>();
  panel->SetAnchored({0.5f, 0.5f}, {0, 0}, {560, 500});
  auto& column = panel->SetLayout<UiVerticalLayout>();
  column.Padding(24);
  column.spacing = 12;

  auto* title = panel->Add<UiText>("<b>Paused</b>");
  title->fontSize = 30;
  // Only the height counts here: the column stretches its children to its own width.
  title->size = {0, 40};
  auto* body = panel->Add<UiText>(
      "The world is on hold. <i>Slow motion</i> is <color=#6fd18b>on</color> and "
      "<color=orange>3 people</color> are still standing.");
  body->autoHeight = true;
  body->colour = t.textMuted;

  auto* row = panel->Add<UiElement>();
  row->size = {0, 52};
  auto& buttons = row->SetLayout<UiHorizontalLayout>();
  // The three buttons share the row's width evenly, less the two gaps of 12.
  buttons.expandChildren = true;
  buttons.spacing = 12;
  auto* resume = row->Add<UiButton>("Resume");
  resume->normalColour = t.accent;
  resume->hoverColour = Color{0.34f, 0.65f, 1.0f, 1};
  auto* settings = row->Add<UiButton>("Settings");
  auto* quit = row->Add<UiButton>("Quit");
  quit->interactable = false;

  auto* slider = panel->Add<UiSlider>();
  slider->size = {0, 44};
  slider->SetValue(0.65f);
  auto* toggle = panel->Add<UiToggle>("Show limb status");
  toggle->size = {0, 44};
  toggle->SetIsOn(true);
  auto* field = panel->Add<UiInputField>();
  field->size = {0, 44};
  field->placeholder = "Name your contraption";
  auto* list = panel->Add<UiScrollView>();
  // Five rows of 44 with four gaps of 6 come to 244, well over 110, so the list has to clip and
  // scroll.
  list->size = {0, 110};
  auto& rows = list->content().SetLayout<UiVerticalLayout>();
  rows.fitContent = true;
  rows.spacing = 6;
  rows.paddingRight = 14;  // room for the scroll bar
  for (const char* name : {"Human", "Android", "Gorse", "Brick", "Crate"}) {
    auto* b = list->content().Add<UiButton>(name);
    b->size = {0, 44};
  }

  // A picture from a texture of the renderer's: 2 x 1 pixels, letterboxed into a square.
  const unsigned char texels[] = {230, 40, 40, 255, 230, 40, 40, 255};
  GLuint tex = 0;
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  // The default minifying filter wants mipmaps, and without them this texture would be incomplete.
  // Nearest also keeps the colour flat up to its edge.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
  auto* picture = canvas.Add<UiImage>();
  // A 2 x 1 picture in this 64 square is drawn 64 x 32, from y 36 to 68: the sample at (52, 52)
  // falls on it, the one at (52, 28) in the empty band above.
  picture->SetRect({20, 20}, {64, 64});
  picture->texture = {tex, 2, 1};

  // Rectangles are worked out by Layout, so it has to run before the button's centre is asked for;
  // the hover in turn has to come before the frame.
  canvas.Layout();
  canvas.Pointer({-1, PointerPhase::Move, settings->rect().center(), 0, false});  // hover "Settings"
  auto px = Frame(canvas);
  // Written to the working directory for a person to look at; no check reads it.
  stbi_write_png("ui_preview.png", kW, kH, 4, px.data(), kW * 4);
  RecordProperty("preview", "ui_preview.png");

  ExpectNear(At(px, {5, 5}), Over(kBackdrop), "backdrop");
  ExpectNear(At(px, {52, 52}), Rgb{230, 40, 40}, "picture");
  ExpectNear(At(px, {52, 28}), Over(kBackdrop), "letterbox above the picture");
  glDeleteTextures(1, &tex);
  // 12 in from the side lies within the padding of 24, where no child draws.
  ExpectNear(At(px, {panel->rect().x + 12, panel->rect().y + panel->rect().h * 0.5f}), Over(t.panel),
             "panel");
  Vec2 inSettings{settings->rect().x + 6, settings->rect().y + settings->rect().h * 0.5f};
  Color panelOnBackdrop = Blend(t.panel, kBackdrop);
  // Two layers deep: the button blends over the panel, which is itself blended over the backdrop.
  // The sample sits 6 in from the left edge to stay clear of the label.
  ExpectNear(At(px, inSettings), Over(t.buttonHover, panelOnBackdrop), "hovered button");
  // The hovered button is lighter than its idle neighbour; the disabled one darker still.
  Rgb hoverPx = At(px, inSettings);
  Rgb quitPx = At(px, {quit->rect().x + 6, quit->rect().y + quit->rect().h * 0.5f});
  EXPECT_GT(hoverPx.r + hoverPx.g + hoverPx.b, quitPx.r + quitPx.g + quitPx.b + 20);
  // Type is there and readable: light pixels in the title and the button labels.
  EXPECT_GT(BrightPixels(px, title->rect()), 150);
  EXPECT_GT(BrightPixels(px, resume->rect()), 60);
  // The counterpart of the two checks above: a strip in the bottom padding holds no type, so the
  // count there has to be zero.
  EXPECT_EQ(BrightPixels(px, {panel->rect().x + 4, panel->rect().y + panel->rect().h - 8, 20, 4}), 0);
  // The slider's accent fill stops at 65 %.
  UiRect track = slider->TrackRect();
  // 0.3 of the track lies inside the filled 0.65, and 0.9 lies past it.
  Rgb filled = At(px, {track.x + track.w * 0.3f, track.y + 3});
  Rgb empty = At(px, {track.x + track.w * 0.9f, track.y + 3});
  ExpectNear(filled, Over(t.accent, panelOnBackdrop), "slider fill");
  EXPECT_LT(empty.b, filled.b - 60);
  // The list is clipped to its view: below it is bare panel, though more rows lie there.
  ASSERT_GT(list->maxOffset().y, 0);
  ExpectNear(At(px, {list->rect().x + 30, list->rect().y + list->rect().h + 3}), Over(t.panel),
             "below the list");
  EXPECT_EQ(BrightPixels(px, {list->rect().x, list->rect().y + list->rect().h + 1, list->rect().w, 10}), 0);
}

TEST_F(UiDrawTest, SdlInputReachesTheTree) {
  Scene scene;
  UiSystem ui(scene);
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  ui.SetScreenSize({float(w), float(h)});
  UiCanvas& c = ui.AddCanvas("Menu");
  // With constant pixel size the rectangles below are in the pixels the events are turned into.
  c.scaleMode = UiScaleMode::ConstantPixelSize;
  auto* b = c.Add<UiButton>("Go");
  b->SetRect({100, 100}, {200, 80});
  auto* f = c.Add<UiInputField>();
  f->SetRect({100, 300}, {200, 44});
  int clicks = 0;
  b->onClick.AddListener([&] { ++clicks; });
  // Lays the tree out once, so the first event has rectangles to hit.
  ui.Update(0);

  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 150;
  e.button.y = 120;
  // The result tells the game whether the interface took the event: true over the button, which
  // spans 100 to 300 across and 100 to 180 down, false at x 600.
  EXPECT_TRUE(UiRenderer::Forward(e, ui, window_));
  e.type = SDL_MOUSEBUTTONUP;
  EXPECT_TRUE(UiRenderer::Forward(e, ui, window_));
  EXPECT_EQ(clicks, 1);
  e.button.x = 600;  // over the world, not the interface
  e.type = SDL_MOUSEBUTTONDOWN;
  EXPECT_FALSE(UiRenderer::Forward(e, ui, window_));

  // A finger, in window fractions.
  SDL_Event t{};
  t.tfinger.fingerId = 4;
  // SDL gives finger positions as fractions from 0 to 1, so pixel (200, 140) is divided by the
  // drawable size.
  t.tfinger.x = 200.0f / float(w);
  t.tfinger.y = 140.0f / float(h);
  t.type = SDL_FINGERDOWN;
  EXPECT_TRUE(UiRenderer::Forward(t, ui, window_));
  t.type = SDL_FINGERUP;
  UiRenderer::Forward(t, ui, window_);
  EXPECT_EQ(clicks, 2);

  // Keys are the game's until a field has focus.
  SDL_Event k{};
  k.type = SDL_KEYDOWN;
  k.key.keysym.sym = SDLK_SPACE;
  EXPECT_FALSE(UiRenderer::Forward(k, ui, window_));
  // Only y changes: (200, 320) falls in the input field, and the tap gives it focus.
  t.tfinger.y = 320.0f / float(h);
  t.type = SDL_FINGERDOWN;
  UiRenderer::Forward(t, ui, window_);
  t.type = SDL_FINGERUP;
  UiRenderer::Forward(t, ui, window_);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  SDL_strlcpy(text.text.text, "ab", sizeof text.text.text);
  EXPECT_TRUE(UiRenderer::Forward(text, ui, window_));
  // The same kind of event that was refused before the tap is now taken, because a field has
  // focus.
  k.key.keysym.sym = SDLK_BACKSPACE;
  EXPECT_TRUE(UiRenderer::Forward(k, ui, window_));
  EXPECT_EQ(f->text(), "a");
}

}  // namespace

// Text is drawn from glyphs baked at the size it appears, from the very first frame at a screen
// size and again after the screen shrinks, not from one large atlas scaled down.
TEST_F(UiDrawTest, TextIsDrawnFromGlyphsBakedAtItsOwnSize) {
  ASSERT_TRUE(renderer_.Init(window_, gl_));
  Scene scene;
  UiSystem ui(scene);
  ui.SetFont(&renderer_);
  UiCanvas& c = ui.AddCanvas("Menu");
  // At 960 x 600 the scale is 1; at half that size it is 0.5, and font sizes shrink with it.
  c.referenceResolution = {kW, kH};
  auto* small = c.Add<UiText>("Small wooden crate");
  small->fontSize = 11;
  small->SetRect({20, 20}, {300, 30});
  auto* big = c.Add<UiText>("<b>Paused</b>");
  big->fontSize = 26;
  big->SetRect({20, 80}, {300, 40});
  struct Case {
    Vec2 screen;
    float scale;  // of the canvas at that size
  } cases[] = {{{kW, kH}, 1}, {{kW / 2.0f, kH / 2.0f}, 0.5f}};
  for (const Case& k : cases) {
    ui.SetScreenSize(k.screen);
    // The update comes before NewFrame, which is handed the interface so that it can see the sizes
    // this frame will draw.
    ui.Update(0);
    renderer_.NewFrame(&ui);
    renderer_.Draw(ui);
    renderer_.Render();
    ASSERT_NEAR(c.scale(), k.scale, 1e-3f);
    // Glyph sizes are whole pixels: 11 at scale 0.5 is 5.5 and rounds to 6, while the bold 26
    // gives 13.
    EXPECT_EQ(renderer_.GlyphPixels({false, false, 11 * k.scale}, 11 * k.scale), std::round(11 * k.scale));
    EXPECT_EQ(renderer_.GlyphPixels({true, false, 26 * k.scale}, 26 * k.scale), std::round(26 * k.scale));
  }
}
