/*
 * Turns the stored video and physics preferences into engine settings. Sync reads them with
 * defaults, converts them through the static helpers, then sets the solver, the display, the
 * collision mode of the world's objects and the bloom in that order. It does not track what
 * changed, so a call reapplies all of them. An unknown word does not stop it: the setting falls
 * back to a default or stays as it was.
 */
#include "menus/VideoSettingsInitBehaviour.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "physics/PhysicalBehaviour.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/RenderSystem.h"
#include "world/Global.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(VideoSettingsInitBehaviour)
void VideoSettingsInitBehaviour::Describe(engine::ClassBuilder<VideoSettingsInitBehaviour>& c) {
  c.Member("BloomKey", &VideoSettingsInitBehaviour::BloomKey);
  c.Member("AAKey", &VideoSettingsInitBehaviour::AAKey);
  c.Member("VSyncKey", &VideoSettingsInitBehaviour::VSyncKey);
  c.Member("WindowModeKey", &VideoSettingsInitBehaviour::WindowModeKey);
  c.Member("ResolutionKey", &VideoSettingsInitBehaviour::ResolutionKey);
  c.Member("UIScaleKey", &VideoSettingsInitBehaviour::UIScaleKey);
  c.Member("PhysicsIterationsKey", &VideoSettingsInitBehaviour::PhysicsIterationsKey);
  c.Member("bloom", &VideoSettingsInitBehaviour::bloom, engine::kMemberNonSerialised);
}

// "off" gives 0 and not an empty result, because Sync takes an empty result to mean that the
// requested sample count stays.
std::optional<int> VideoSettingsInitBehaviour::Samples(const std::string& w) {
  if (w == "off") return 0;
  if (w == "2x") return 2;
  if (w == "4x") return 4;
  if (w == "8x") return 8;
  return std::nullopt;
}

// Any other word, "borderless" among them, gives the full-screen window.
engine::FullScreenMode VideoSettingsInitBehaviour::WindowMode(const std::string& w) {
  if (w == "windowed") return engine::FullScreenMode::Windowed;
  if (w == "fullscreen") return engine::FullScreenMode::ExclusiveFullScreen;
  return engine::FullScreenMode::FullScreenWindow;
}

// Splits at the first x, and each half must be a whole number from 1 to 16384. "1920x1080" passes;
// "1920x1080x60" fails because parsing the second half stops at the next x, and "0x600" fails on
// the zero.
std::optional<engine::Resolution> VideoSettingsInitBehaviour::ParseResolution(const std::string& w) {
  size_t x = w.find('x');
  if (x == std::string::npos) return std::nullopt;
  auto number = [](std::string_view s, int& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && !s.empty() && out > 0 && out <= 16384;
  };
  engine::Resolution r;
  std::string_view all = w;
  if (!number(all.substr(0, x), r.width) || !number(all.substr(x + 1), r.height)) return std::nullopt;
  return r;
}

// Clamping to 1..1000 comes before the cast, so the cast cannot overflow: 0 gives 1, 2.5 gives 2
// and 5000 gives 1000. Infinity and NaN give 16, the same as Sync's default.
int VideoSettingsInitBehaviour::Iterations(float v) {
  if (!std::isfinite(v)) return 16;
  float r = std::nearbyint(std::clamp(v, 1.0f, 1000.0f));  // the default rounding halves to even
  return static_cast<int>(r);
}

void VideoSettingsInitBehaviour::Sync() {
  auto& prefs = engine::Preferences::Main();
  std::string bloomWord = prefs.GetString(BloomKey, "fancy");
  std::string aa = prefs.GetString(AAKey, "4x");
  std::string vsync = prefs.GetString(VSyncKey, "off");
  std::string window = prefs.GetString(WindowModeKey, "borderless");
  std::string resolution = prefs.GetString(ResolutionKey, "automatic");
  float iterations = prefs.GetFloat(PhysicsIterationsKey, 16);

  int n = Iterations(iterations);
  auto& physics = scene().System<engine::PhysicsWorld>();
  physics.velocityIterations = n;
  physics.positionIterations = n;

  // Starts from the last requested settings, so a field not assigned below, such as samples after
  // an unknown word, keeps its value.
  engine::DisplaySettings display = engine::Display::Requested();
  if (auto samples = Samples(aa)) display.samples = *samples;
  display.vsync = vsync == "on";

  // The native size goes in first, so both "automatic" and an unreadable word end up with it.
  engine::Resolution native = engine::Display::Native();
  display.width = native.width;
  display.height = native.height;
  if (resolution != "automatic") {
    if (auto r = ParseResolution(resolution)) {
      display.width = r->width;
      display.height = r->height;
      engine::Log::Info(std::to_string(r->width) + ", " + std::to_string(r->height));
    } else {
      // A word from an older or hand-edited file: the native size, and say so once.
      engine::Log::Warning("Resolution '" + resolution + "' is not W x H; using the display's own size");
    }
  }
  display.mode = WindowMode(window);
  display.refreshRate = 60;
  engine::Display::Apply(display);

  if (Global* g = Global::main(scene())) {
    std::string collision = prefs.GetString("collision", "discrete");
    // Reaches only the objects listed at this moment; entries whose object or rigidbody is gone
    // are skipped.
    for (auto& h : g->PhysicalObjectsInWorld) {
      PhysicalBehaviour* p = h.Get();
      if (!p) continue;
      engine::Rigidbody2D* rb = p->rigidbody.Get();
      if (!rb) continue;
      // Under "discrete", objects marked ForceContinuous still get continuous detection.
      bool continuous = collision == "continuous" || (collision == "discrete" && p->ForceContinuous);
      rb->SetCollisionDetectionMode(continuous ? engine::CollisionDetectionMode2D::Continuous
                                               : engine::CollisionDetectionMode2D::Discrete);
    }
  }

  if (bloomWord == "off" || bloomWord == "fast" || bloomWord == "fancy") {
    bloom = bloomWord;
    // Edits a copy of the current bloom settings, so values other than these two flags are kept.
    // "fancy" means enabled without fast.
    engine::BloomSettings glow = scene().System<engine::RenderSystem>().bloom();
    glow.enabled = bloomWord != "off";
    glow.fast = bloomWord == "fast";
    scene().System<engine::RenderSystem>().SetBloom(glow);
  }
}

}  // namespace game
