// The catalog panel drawn for real (offscreen window, the game's fonts and prop pictures) at a
// desktop and a phone size; the pictures are kept next to the test binary for a look.
#include <gtest/gtest.h>

#include <filesystem>

#include "catalog/CatalogBehaviour.h"
#include "catalog/CatalogControls.h"
#include "catalog/CatalogPanel.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/Image.h"
#include "platform/render/Window.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiRenderer.h"
#include "platform/ui/UiSystem.h"

// LeakSanitizer looks this function up by its unmangled name, hence the C linkage. Each line of
// the string is one pattern, and a leak whose stack matches it is not reported, so leaks inside
// the graphics driver and windowing libraries do not fail the test.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libEGL_mesa\nleak:libEGL.so\nleak:_dri.so\nleak:libglapi\nleak:libGLdispatch\nleak:libLLVM\n"
         "leak:libdrm\nleak:libgbm\nleak:libSDL2\n";
}

namespace {

// Fills the target before the interface is drawn, so a pixel still in this colour is one the
// interface left alone.
constexpr engine::Color kWorld{0.30f, 0.36f, 0.42f, 1};

// Weighted brightness from 0 to 255, cut to a whole number. For kWorld: 0.09 + 0.2124 + 0.0462 =
// 0.3486, times 255 gives 88.
int Luma(engine::Color c) { return static_cast<int>((c.r * 0.3f + c.g * 0.59f + c.b * 0.11f) * 255); }

}  // namespace

TEST(CatalogPanelPicture, PropsPageAtDesktopAndPhoneSizes) {
  engine::Resources::SetContentRoot(SANDBOX_CONTENT_DIR);
  game::RegisterCatalogClasses();
  struct Size {
    int w, h;
  };
  for (Size size : {Size{1280, 720}, Size{2400, 1080}}) {
    SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
    engine::WindowOptions opts;
    opts.width = size.w;
    opts.height = size.h;
    opts.hidden = true;
    opts.highDpi = false;
    opts.vsync = false;
    std::string error;
    auto window = engine::Window::Create(opts, &error);
    // Without a window there is nothing to draw on; the skip leaves the whole test, including any
    // size still to come.
    if (!window) GTEST_SKIP() << "no window: " << error;
    engine::UiRenderer renderer;
    ASSERT_TRUE(renderer.Init(window->sdlWindow(), window->glContext()));
    // Layout, viewport and read-back all use the drawable's real size; the requested size only
    // names the picture file.
    const int w = window->drawableWidth(), h = window->drawableHeight();

    engine::Scene scene("Play");
    scene.MakeActive();
    auto& ui = scene.System<engine::UiSystem>();
    ui.SetScreenSize({static_cast<float>(w), static_cast<float>(h)});
    ui.SetFont(&renderer);
    engine::UiCanvas& canvas = ui.AddCanvas("Interface");
    auto* catalog = scene.CreateObject("Catalog")->AddComponent<game::CatalogBehaviour>();
    game::CatalogPanel panel = game::BuildCatalogPanel(canvas, *catalog);
    scene.RunFrames(1);
    catalog->SetCategory(catalog->Catalog.FindCategory("Props"));
    catalog->SetItem(catalog->Catalog.FindItem("Wooden crate"));
    ASSERT_GE(catalog->items.size(), 26u);
    // The tooltip of the first item, as when a finger rests on it.
    engine::PointerInput hover;
    canvas.Layout();
    hover.position = catalog->items.front()->rect().center() * canvas.scale();
    // The list also holds buttons of other categories, which are hidden, so the first entry may
    // not be on the page; the first visible one replaces it.
    for (auto* b : catalog->items)
      if (b->visible) {
        hover.position = b->rect().center() * canvas.scale();
        break;
      }
    ui.Pointer(hover);

    engine::GraphicsDevice& device = window->device();
    device.BindTarget(0);
    device.SetViewport(0, 0, w, h);
    device.Clear(kWorld);
    renderer.NewFrame();
    // The pointer was delivered before this update and draw, so its effect is in the picture.
    ui.Update(1 / 60.0f);
    renderer.Draw(ui);
    renderer.Render();
    std::vector<uint8_t> px;
    ASSERT_TRUE(device.ReadPixels(0, 0, w, h, px));
    engine::Image img;
    img.width = w;
    img.height = h;
    img.rgba.resize(px.size());
    // With h = 720, picture row 0 comes from read row 719; each row is w * 4 bytes.
    for (int y = 0; y < h; ++y)  // bottom-up rows to top-down
      std::copy_n(&px[size_t(h - 1 - y) * w * 4], size_t(w) * 4, &img.rgba[size_t(y) * w * 4]);
    auto file = std::filesystem::current_path() /
                ("catalog-panel-" + std::to_string(size.w) + "x" + std::to_string(size.h) + ".png");
    ASSERT_TRUE(img.SavePng(file, &error)) << error;

    // The panel is darker than the world beside it; an item button shows its picture.
    const float s = canvas.scale();
    const engine::UiRect pr = panel.panel->rect().Scaled(s);
    // Samples the middle of the panel, 6 canvas units above its bottom edge; it must be darker
    // than 88 - 40 = 48.
    EXPECT_LT(Luma(img.Pixel(int(pr.x + pr.w * 0.5f), int(pr.y + pr.h - 6 * s))), Luma(kWorld) - 40);
    EXPECT_NEAR(Luma(img.Pixel(w - 5, h / 2)), Luma(kWorld), 3);
    game::ItemButtonBehaviour* first = nullptr;
    for (auto* b : catalog->items)
      if (b->visible && !first) first = b;
    ASSERT_NE(first, nullptr);
    const engine::UiRect pic = first->picture().PictureRect().Scaled(s);
    int differing = 0;
    // The reference is the button's own background, 3 canvas units in from its top left corner.
    const int bg = Luma(img.Pixel(int(first->rect().x * s + 3 * s), int(first->rect().y * s + 3 * s)));
    // Checks every second pixel both ways and counts those more than 30 brighter or darker than
    // the background; over 10 of them pass as a picture.
    for (int y = int(pic.y); y < int(pic.y + pic.h); y += 2)
      for (int x = int(pic.x); x < int(pic.x + pic.w); x += 2) differing += std::abs(Luma(img.Pixel(x, y)) - bg) > 30;
    EXPECT_GT(differing, 10) << "no picture drawn on " << first->Caption();
    // Hit targets fit a finger: at least the theme's minimum on the glass.
    EXPECT_GE(first->rect().w, canvas.theme.minHitSize);
    EXPECT_GE(catalog->categoryButtons.front()->rect().h, canvas.theme.minHitSize);
    renderer.Shutdown();
  }
}
