// The play scene: what its camera draws, and the screen scenario run headless through the app.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "App.h"
#include "PlayScene.h"
#include "bodies/PersonBehaviour.h"
#include "catalog/CatalogBehaviour.h"
#include "catalog/CatalogControls.h"
#include "catalog/ContraptionLink.h"
#include "physics/DecalControllerBehaviour.h"
#include "physics/FireLoopSoundControllerBehaviour.h"
#include "physics/PhysicalBehaviour.h"
#include "platform/Files.h"
#include "platform/Resources.h"
#include "platform/Scenario.h"
#include "platform/Scene.h"
#include "platform/Template.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screenshot.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Window.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiSystem.h"
#include "screen/CameraControlBehaviour.h"
#include "support/TempFolder.h"
#include "world/DialogBoxManager.h"
#include "world/Global.h"
#include "world/NotificationControllerBehaviour.h"

namespace {
int RunWith(std::vector<std::string> args) {
  args.insert(args.begin(), "sandbox");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  return sandbox::RunApp(static_cast<int>(argv.size()), argv.data());
}

// A hidden window to draw pictures in (offscreen where no display is set), or none and why.
auto HiddenWindow(int width, int height, std::string& error) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  engine::WindowOptions options;
  options.hidden = true;
  options.width = width;
  options.height = height;
  return engine::Window::Create(options, &error);
}

// A play scene of its own on a fresh data folder, built and made the active one.
struct PlayWorld {
  testing_support::TempFolder data;
  bool dataFolderSet = (engine::Files::SetDataFolder(data.path()), true);  // before the scene exists
  engine::Scene scene{"Play"};
  PlayWorld() {
    scene.MakeActive();
    sandbox::BuildPlayScene(scene);
  }
};
}  // namespace

TEST(PlayScene, HoldsOneOfEachAndAFloorToStandOn) {
  PlayWorld world;
  engine::Scene& scene = world.scene;
  scene.RunFrames(2);
  EXPECT_NE(game::Global::main(scene), nullptr);
  EXPECT_NE(game::CameraControlBehaviour::main(scene), nullptr);
  EXPECT_NE(game::NotificationControllerBehaviour::main(scene), nullptr);
  EXPECT_NE(game::DialogBoxManager::Main(scene), nullptr);
  engine::GameObject* floor = scene.Find("Floor");
  ASSERT_NE(floor, nullptr);
  auto* box = floor->GetComponent<engine::BoxCollider2D>();
  ASSERT_NE(box, nullptr);
  // The floor's top is the world's ground line, y = 0.
  EXPECT_NEAR(floor->transform().position().y + box->size().y / 2, 0, 1e-4f);
  // The map's bounds reached the camera.
  EXPECT_NEAR(game::CameraControlBehaviour::main(scene)->Extend, 6, 1e-6f);
  // The fire sound's grid covers the same bounds, whichever of the two started first.
  auto* fire = scene.FindObjectOfType<game::FireLoopSoundControllerBehaviour>();
  ASSERT_NE(fire, nullptr);
  EXPECT_EQ(fire->BoundsCentre, game::CameraControlBehaviour::main(scene)->BoundingBoxCenter.xy());
  EXPECT_EQ(fire->BoundsExtents, game::CameraControlBehaviour::main(scene)->BoundingBoxExtents.xy());
}

TEST(PlayScene, ClearingTheRoomRemovesWhatWasSpawnedAndKeepsTheMap) {
  PlayWorld world;
  engine::Scene& scene = world.scene;
  scene.RunFrames(2);
  auto* catalog = scene.FindObjectOfType<game::CatalogBehaviour>();
  auto* clear = scene.FindObjectOfType<game::ClearButtonBehaviour>();
  ASSERT_NE(catalog, nullptr);
  ASSERT_NE(clear, nullptr);
  std::vector<engine::Handle<engine::GameObject>> spawned;
  for (const char* item : {"WoodenCrateSmall", "Human", "Pistol"}) {
    catalog->SetItem(catalog->Catalog.FindItem(item));
    for (engine::GameObject* o : catalog->SpawnItem({0, 3})) spawned.emplace_back(o);
  }
  ASSERT_GE(spawned.size(), 3u);
  scene.RunFrames(5);
  // A mark on the floor goes too; the floor stays.
  scene.Find("Floor")->SendMessage(game::msg::Decal,
                                   game::DecalInstruction(game::Decals::HumanBlood(), {1, 0}, 1));
  auto* marks = scene.Find("Floor")->GetComponent<game::DecalControllerBehaviour>();
  ASSERT_NE(marks, nullptr);
  ASSERT_FALSE(marks->localDecalPositions.empty());

  clear->ClearEverything();
  scene.RunFrames(1);
  EXPECT_TRUE(marks->localDecalPositions.empty());
  EXPECT_EQ(marks->decalHolder.Get(), nullptr);
  for (auto& h : spawned) EXPECT_EQ(h.Get(), nullptr) << (h.Get() ? h->name : "");
  for (const char* kept : {"Floor", "Map"}) EXPECT_NE(scene.Find(kept), nullptr) << kept;
  EXPECT_NE(scene.FindObjectOfType<game::CatalogBehaviour>(), nullptr);
}

// The first-step hint goes with the first thing out of the catalog, a saved contraption too.
TEST(PlayScene, TheFirstStepHintGoesWithTheFirstSpawnEvenOfAContraption) {
  PlayWorld world;
  engine::Scene& scene = world.scene;
  scene.RunFrames(2);
  engine::UiCanvas* hud = scene.System<engine::UiSystem>().FindCanvas("HUD");
  ASSERT_NE(hud, nullptr);
  engine::UiElement* hint = hud->root().FindChild("First step");
  ASSERT_NE(hint, nullptr);
  EXPECT_TRUE(hint->visible);
  auto* catalog = scene.FindObjectOfType<game::CatalogBehaviour>();
  ASSERT_NE(catalog, nullptr);
  auto& list = game::ContraptionLink::Current(scene).List;
  ASSERT_TRUE(list);
  std::vector<game::ContraptionMetaData> saved = list();
  ASSERT_FALSE(saved.empty()) << "a first start unpacks the ready-made contraptions";
  catalog->SetContraption(saved.front());
  EXPECT_FALSE(catalog->SpawnItem({0, 3}).empty());
  EXPECT_FALSE(hint->visible);
}

TEST(PlayScene, CasingsLandOnTheFloorNotInIt) {
  PlayWorld world;
  engine::Scene& scene = world.scene;
  scene.RunFrames(2);
  const engine::Template* t = engine::Resources::LoadTemplate("Prefabs/BulletCasing");
  ASSERT_NE(t, nullptr);
  engine::GameObject* casing = scene.Instantiate(*t, engine::Vec3(0, 1.5f, 0), 0);
  auto* ps = casing->GetComponentInChildren<engine::ParticleSystem>();
  ASSERT_NE(ps, nullptr);
  ps->Emit(12);
  scene.RunSeconds(1.1);  // they live at least 1.2 s
  ASSERT_EQ(ps->particleCount(), 12);
  for (auto& p : ps->particles()) {
    float bottom = p.position.y - p.size * ps->endSizeFactor * 0.5f * (p.age / p.lifetime) -
                   p.size * 0.5f * (1 - p.age / p.lifetime);
    EXPECT_NEAR(bottom, 0, 0.02f) << "a casing should rest on the floor, not in it or above it";
  }
}

// Flames are drawn up to the ground line and not over the floor's face below it.
TEST(PlayScene, FireStopsAtTheGroundLine) {
  std::string error;
  auto window = HiddenWindow(640, 360, error);
  if (!window) GTEST_SKIP() << error;
  PlayWorld world;
  engine::Scene& scene = world.scene;
  scene.RunFrames(2);
  engine::GameObject* crate =
      scene.Instantiate(*engine::Resources::LoadTemplate("Prefabs/Props/WoodenCrateMedium"), {1, 0.6f, 0}, 0);
  auto* burning = crate->GetComponent<game::PhysicalBehaviour>();
  ASSERT_NE(burning, nullptr);
  for (int i = 0; i < 8 && burning->BurnIntensity() < 0.6f; ++i) {
    burning->Ignite(true);
    scene.RunSeconds(1);
  }
  ASSERT_TRUE(burning->OnFire());
  engine::Image img = engine::RenderSceneToImage(scene, 640, 360);
  ASSERT_FALSE(img.empty());
  engine::Camera* cam = engine::Camera::Main(scene);
  engine::Vec3 above = cam->WorldToScreenPoint({1, 0.1f, 0}), below = cam->WorldToScreenPoint({1, -0.15f, 0});
  engine::Color flame = img.Pixel(static_cast<int>(above.x), 359 - static_cast<int>(above.y));
  engine::Color floor = img.Pixel(static_cast<int>(below.x), 359 - static_cast<int>(below.y));
  EXPECT_GT(flame.r, flame.b + 0.3f) << "no flames at the crate's foot to test with";
  EXPECT_NEAR(floor.r, floor.b, 0.08f)
      << "flames drawn over the floor: " << floor.r << " " << floor.g << " " << floor.b;
}

TEST(PlayScene, CameraDrawsSkyAboveAndFloorBelowTheGroundLine) {
  std::string error;
  auto window = HiddenWindow(640, 360, error);
  if (!window) GTEST_SKIP() << error;
  PlayWorld world;
  engine::Scene& scene = world.scene;
  scene.RunFrames(2);
  engine::Image img = engine::RenderSceneToImage(scene, 640, 360);
  ASSERT_FALSE(img.empty());
  engine::Camera* cam = engine::Camera::Main(scene);
  ASSERT_NE(cam, nullptr);
  auto pixelAt = [&](engine::Vec2 world) {
    engine::Vec3 s = cam->WorldToScreenPoint({world.x, world.y, 0});
    return img.Pixel(static_cast<int>(s.x), 359 - static_cast<int>(s.y));
  };
  // Half a unit under the ground line is the floor's concrete: grey, bright enough to read.
  for (float x : {-8.0f, 0.3f, 7.0f}) {
    engine::Color c = pixelAt({x, -0.6f});
    EXPECT_NEAR(c.r, c.g, 0.06f) << x;
    EXPECT_NEAR(c.g, c.b, 0.08f) << x;
    EXPECT_GT(c.r, 0.45f) << x;
  }
  // High above it, the sky: blue clearly over red.
  engine::Color sky = pixelAt({0, cam->transform().position().y + cam->orthographicSize - 0.3f});
  EXPECT_GT(sky.b, sky.r + 0.1f);
}

TEST(PlayScene, ScreenAndSelectionScenariosRunHeadless) {
  // The selection, wiring, logic device and both circuit ones end with a picture, which needs a window:
  // headless, that line alone fails.
  struct Case {
    const char* script;
    int code;
  } cases[] = {{"screen.txt", 0},        {"select-freeze-delete.txt", 2},
               {"interface.txt", 0},     {"wiring.txt", 2},
               {"logic-devices.txt", 2}, {"circuit.txt", 2},
               {"small-circuit.txt", 2}, {"pull-head.txt", 0},
               {"blood-on-floor.txt", 2}, {"undo-redo.txt", 0}};
  for (const Case& c : cases) {
    testing_support::TempFolder data;
    std::string script = std::string(SANDBOX_CONTENT_DIR) + "/../scenarios/" + c.script;
    testing::internal::CaptureStderr();
    int code = RunWith({"--headless", "--script", script, "--data-dir", data.path().string()});
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, c.code) << c.script << "\n" << err;
    if (c.code == 2) {
      EXPECT_NE(err.find("screenshots need a window"), std::string::npos) << err;
    }
    EXPECT_EQ(err.find("expected"), std::string::npos) << err;  // every check before it held
  }
}

TEST(PlayScene, EscapeInTheSearchFieldLeavesItWithoutOpeningThePauseMenu) {
  PlayWorld world;
  engine::Scene& scene = world.scene;
  scene.RunFrames(2);
  auto& ui = scene.System<engine::UiSystem>();
  auto& input = scene.System<engine::Input>();
  input.UseScript();
  engine::UiCanvas* hud = ui.FindCanvas("HUD");
  ASSERT_NE(hud, nullptr);
  auto* search = dynamic_cast<engine::UiInputField*>(hud->root().FindChild("Catalog/Search"));
  ASSERT_NE(search, nullptr);
  game::Global* g = game::Global::main(scene);

  // The window hands a key to the interface and to the game's input alike, before the frame.
  auto escape = [&] {
    ui.Key(engine::UiKey::Escape);
    input.PressKey(engine::Key::Escape);
    scene.RunFrames(2);
  };
  hud->SetFocus(search);
  escape();
  EXPECT_FALSE(search->focused());
  EXPECT_FALSE(g->pausedMenu);
  // Outside the field Escape opens the pause menu.
  escape();
  EXPECT_TRUE(g->pausedMenu);
}

// A rule that holds half the time is sampled by running a script under several seeds: the seed
// must reach every object's own random draws, and the same seed must give the same draws.
TEST(PlayScene, AScriptsSeedReachesEveryObjectsDraws) {
  auto draws = [](int seed) {
    PlayWorld world;
    engine::Scene& scene = world.scene;
    std::ostringstream out, err;
    engine::Scenario script(scene, out, err);
    std::string text = "step frames 2\nseed " + std::to_string(seed) +
                       "\nspawn Prefabs/Props/WoodenCrateMedium at 0 1 as a\n"
                       "spawn Prefabs/Props/WoodenCrateMedium at 3 1 as b\nstep frames 2\n";
    EXPECT_EQ(script.Run(text), engine::Scenario::kOk) << err.str();
    std::vector<float> v;
    for (const char* name : {"a", "b"})
      if (engine::GameObject* go = script.FindObject(name))
        if (auto* p = go->GetComponent<game::PhysicalBehaviour>()) {
          v.push_back(p->seed);
          v.push_back(static_cast<float>(p->intSeed));
        }
    EXPECT_EQ(v.size(), 4u);
    return v;
  };
  std::vector<float> first = draws(1);
  EXPECT_EQ(draws(1), first);
  EXPECT_NE(draws(2), first);
  EXPECT_NE(first[0], first[2]);  // two objects of one seed still differ
}

// The view the game opens on: a standing person about a sixth of the screen's height, and the
// floor's line clear above the tool bar, on a desktop and on a phone held sideways.
TEST(PlayScene, TheDefaultViewShowsTheFloorAboveTheToolBar) {
  for (engine::Vec2 screen : {engine::Vec2{1280, 720}, engine::Vec2{854, 400}, engine::Vec2{1920, 1080}}) {
    PlayWorld world;
    engine::Scene& scene = world.scene;
    scene.System<engine::RenderSystem>().SetScreenSize(static_cast<int>(screen.x),
                                                       static_cast<int>(screen.y));
    scene.System<engine::UiSystem>().SetScreenSize(screen);
    engine::GameObject* person =
        scene.Instantiate(*engine::Resources::LoadTemplate("Prefabs/People/Human"), {2, 1.2f, 0}, 0);
    // The person as it was made, standing; the view as the first frames fit it.
    float top = -1e9f, bottom = 1e9f;
    std::vector<engine::SpriteRenderer*> parts;
    person->GetComponentsInChildren(parts);
    for (engine::SpriteRenderer* r : parts) {
      engine::Vec2 p = r->transform().position().xy();
      top = std::max(top, p.y);
      bottom = std::min(bottom, p.y);
    }
    scene.RunFrames(2, 1.0 / 60.0);
    engine::Camera* cam = engine::Camera::Main(scene);
    ASSERT_NE(cam, nullptr);
    engine::UiCanvas* hud = scene.System<engine::UiSystem>().FindCanvas("HUD");
    ASSERT_NE(hud, nullptr);
    engine::UiElement* bar = hud->root().FindChild("ToolBar");
    ASSERT_NE(bar, nullptr);
    float barTop = screen.y - bar->rect().y * hud->scale();
    float floorLine = cam->WorldToScreenPoint({0, 0, 0}).y;
    EXPECT_GT(floorLine, barTop + 0.02f * screen.y) << screen.x << " x " << screen.y;
    EXPECT_LT(floorLine, 0.4f * screen.y) << screen.x << " x " << screen.y;
    // The person's height on screen, from its head to its feet.
    float shown =
        (cam->WorldToScreenPoint({0, top, 0}).y - cam->WorldToScreenPoint({0, bottom, 0}).y) / screen.y;
    EXPECT_GT(shown, 1 / 9.0f) << screen.x << " x " << screen.y;  // centres of head and feet: a little short
    EXPECT_LT(shown, 1 / 5.0f) << screen.x << " x " << screen.y;
  }
}

// Zooming in about the pointer keeps the floor where it was, clear of the tool bar, as long as
// the place under the pointer stays on screen; zoomed in far on something high, the floor gives way.
TEST(PlayScene, ZoomingAboutThePointerKeepsTheFloorAboveTheToolBar) {
  struct Case {
    float pointerY;
    int steps;
    bool floorKept;
  } cases[] = {{2.5f, 4, true}, {1.0f, 8, true}, {6.0f, 30, false}};
  for (engine::Vec2 screen : {engine::Vec2{1280, 720}, engine::Vec2{854, 400}})
    for (const Case& c : cases) {
      PlayWorld world;
      engine::Scene& scene = world.scene;
      scene.System<engine::RenderSystem>().SetScreenSize(static_cast<int>(screen.x),
                                                         static_cast<int>(screen.y));
      scene.System<engine::UiSystem>().SetScreenSize(screen);
      scene.RunFrames(2, 1.0 / 60.0);
      std::ostringstream out, err;
      engine::Scenario script(scene, out, err);
      std::string text = "pointer move world 3 " + std::to_string(c.pointerY) + "\nstep frames 1\n";
      for (int i = 0; i < c.steps; ++i) text += "camera zoom 1 cursor\nstep frames 2\n";
      text += "step frames 30\n";
      ASSERT_EQ(script.Run(text), engine::Scenario::kOk) << err.str();
      engine::Camera* cam = engine::Camera::Main(scene);
      engine::UiCanvas* hud = scene.System<engine::UiSystem>().FindCanvas("HUD");
      ASSERT_TRUE(cam && hud);
      engine::UiElement* bar = hud->root().FindChild("ToolBar");
      ASSERT_NE(bar, nullptr);
      float barTop = screen.y - bar->rect().y * hud->scale();
      float floorLine = cam->WorldToScreenPoint({0, 0, 0}).y;
      float pointed = cam->WorldToScreenPoint({3, c.pointerY, 0}).y;
      std::string where = std::to_string(screen.x) + " x " + std::to_string(screen.y) + ", pointer at " +
                          std::to_string(c.pointerY);
      EXPECT_LT(cam->orthographicSize, 5.0f) << where;  // it did zoom in
      EXPECT_EQ(floorLine > barTop, c.floorKept) << where << ": floor " << floorLine << ", bar " << barTop;
      EXPECT_LT(pointed, screen.y) << where << ": the pointed-at place left the screen; view at "
                                   << cam->transform().position().y << " zoom " << cam->orthographicSize;
      EXPECT_GT(pointed, barTop) << where;
    }
}

// A person with both legs broken cannot get up: once it has come round it lies where it fell,
// instead of being held upright against the floor, which pushed it along for as long as it lay.
TEST(PlayScene, APersonWithBrokenLegsLiesStill) {
  PlayWorld world;
  engine::Scene& scene = world.scene;
  std::ostringstream out, err;
  engine::Scenario script(scene, out, err);
  std::string text = "step frames 1\nspawn Prefabs/People/Human at 0 1.2 as p\nstep seconds 2\n";
  for (const char* leg : {"UpperLeg", "UpperLegFront", "LowerLeg", "LowerLegFront"})
    text += std::string("select p/") + leg + "\ncontextmenu breakBones\n";
  text += "select none\nstep seconds 15\n";  // down, and come round from the pain
  ASSERT_EQ(script.Run(text), engine::Scenario::kOk) << err.str();
  engine::GameObject* body = script.FindObject("p/MiddleBody");
  auto* person =
      script.FindObject("p") ? script.FindObject("p")->GetComponent<game::PersonBehaviour>() : nullptr;
  ASSERT_TRUE(body && person);
  EXPECT_FALSE(person->CanStand);
  EXPECT_GT(person->Consciousness, 0.8f);  // awake: it would hold itself up if it could
  const float lying = body->transform().position().x;
  ASSERT_EQ(script.Run("step seconds 30\n"), engine::Scenario::kOk) << err.str();
  EXPECT_NEAR(body->transform().position().x, lying, 0.3f) << "it slid along the floor";
}

namespace {
engine::UiElement* Named(engine::UiElement& e, const std::string& name) {
  if (e.name == name) return &e;
  for (auto& c : e.children())
    if (engine::UiElement* hit = Named(*c, name)) return hit;
  return nullptr;
}
}  // namespace

// Notifications have a lane of their own: wherever their lines are, nothing else of the
// interface is, and a line sliding in is cut at the lane's edge instead of crossing the catalog.
TEST(PlayScene, NotificationsKeepToTheirOwnLane) {
  for (engine::Vec2 screen : {engine::Vec2{1280, 720}, engine::Vec2{854, 400}}) {
    PlayWorld world;
    engine::Scene& scene = world.scene;
    auto& ui = scene.System<engine::UiSystem>();
    ui.SetScreenSize(screen);
    scene.RunFrames(2);
    game::NotificationControllerBehaviour::Show(scene, "Paused");
    scene.RunFrames(10);
    engine::UiCanvas* lines = ui.FindCanvas("Notifications");
    engine::UiCanvas* hud = ui.FindCanvas("HUD");
    ASSERT_TRUE(lines && hud);
    lines->Layout();
    hud->Layout();
    engine::UiElement* lane = Named(lines->root(), "Notifications");
    ASSERT_NE(lane, nullptr);
    EXPECT_TRUE(lane->clipChildren);
    auto pixels = [](engine::UiCanvas& c, const engine::UiElement& e) {
      engine::UiRect r = e.rect();
      float s = c.scale();
      return engine::UiRect{r.x * s, r.y * s, r.w * s, r.h * s};
    };
    engine::UiRect mine = pixels(*lines, *lane);
    EXPECT_GT(mine.h, 30.0f * lines->scale());  // the starting hints and the new line are in it
    for (const char* other :
         {"Catalog", "Following", "Status bar", "Time scale", "Limb status view", "Frame rate", "ToolBar"}) {
      engine::UiElement* e = Named(hud->root(), other);
      ASSERT_NE(e, nullptr) << other;
      engine::UiRect r = pixels(*hud, *e);
      bool apart =
          mine.x >= r.x + r.w || r.x >= mine.x + mine.w || mine.y >= r.y + r.h || r.y >= mine.y + mine.h;
      EXPECT_TRUE(apart) << other << " at " << screen.x << " x " << screen.y << ": lane " << mine.x << ","
                         << mine.y << " " << mine.w << "x" << mine.h << ", it " << r.x << "," << r.y << " "
                         << r.w << "x" << r.h;
    }
  }
}

// On a small screen the interface shrinks only so far: its smallest text (item labels) stays at
// a readable size, and the tool bar still fits across.
TEST(PlayScene, TextStaysReadableOnASmallScreen) {
  for (engine::Vec2 screen : {engine::Vec2{854, 400}, engine::Vec2{1280, 720}}) {
    PlayWorld world;
    engine::Scene& scene = world.scene;
    auto& ui = scene.System<engine::UiSystem>();
    ui.SetScreenSize(screen);
    scene.RunFrames(2);
    for (engine::UiCanvas* c : ui.canvases())
      EXPECT_GE(c->scale() * sandbox::kSmallestFontSize, 10.99f) << c->name << " at " << screen.x;
    engine::UiCanvas* hud = ui.FindCanvas("HUD");
    ASSERT_NE(hud, nullptr);
    hud->Layout();
    engine::UiRect bar = Named(hud->root(), "ToolBar")->rect();
    EXPECT_GE(bar.x, 0) << screen.x;
    EXPECT_LE(bar.x + bar.w, hud->canvasSize().x) << screen.x;
  }
}
