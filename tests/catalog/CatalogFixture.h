/*
 * Gives each test a freshly built scene, so selections and spawned objects do not carry over from
 * one test to the next. SetUp switches resources to the test folder, wires camera, interface,
 * catalog and panel together, then runs a frame and a layout, so a test body finds its buttons
 * built and placed. The helpers bridge three coordinate spaces: world units, canvas units for
 * element rectangles, and the surface pixels that pointer input takes.
 */
#pragma once
// A play scene in miniature: a main camera looking at the origin, the interface with the
// catalog panel on a 1280 x 720 screen, and the catalog over a small content folder of its own.
#include <gtest/gtest.h>

#include "catalog/CatalogBehaviour.h"
#include "catalog/CatalogControls.h"
#include "catalog/CatalogPanel.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiSystem.h"
#include "world/Global.h"
#include "world/StatManager.h"

class CatalogFixture : public testing::Test {
 protected:
  static constexpr engine::Vec2 kScreen{1280, 720};

  void SetUp() override {
    engine::Resources::SetContentRoot(SANDBOX_TEST_DATA_DIR "/catalog");
    engine::Resources::ClearCache();
    game::RegisterWorldClasses();
    game::RegisterCatalogClasses();
    // The counts are static and outlive a scene, so they are zeroed here.
    game::StatManager::Reset();
    scene = std::make_unique<engine::Scene>("Play");
    scene->MakeActive();
    scene->System<engine::RenderSystem>().SetScreenSize(static_cast<int>(kScreen.x), static_cast<int>(kScreen.y));
    engine::GameObject* camObject = scene->CreateObject("Main Camera");
    camObject->tag = "MainCamera";
    camera = camObject->AddComponent<engine::Camera>();
    ui = &scene->System<engine::UiSystem>();
    ui->SetScreenSize(kScreen);
    canvas = &ui->AddCanvas("Interface");
    global = scene->CreateObject("World")->AddComponent<game::Global>();
    catalog = scene->CreateObject("Catalog")->AddComponent<game::CatalogBehaviour>();
    panel = game::BuildCatalogPanel(*canvas, *catalog);
    scene->RunFrames(1);  // the catalog starts and builds its buttons
    canvas->Layout();
  }
  // The scene goes first, while its content root is still set; then the root and cache are put
  // back for other tests in the binary.
  void TearDown() override {
    scene.reset();
    engine::Resources::SetContentRoot(SANDBOX_CONTENT_DIR);
    engine::Resources::ClearCache();
  }

  // Searches hidden buttons too; null when no caption matches.
  game::ItemButtonBehaviour* Button(const std::string& name) const {
    for (auto* b : catalog->items)
      if (b->Caption() == name) return b;
    return nullptr;
  }
  std::vector<std::string> VisibleCaptions() const {
    std::vector<std::string> out;
    for (auto* b : catalog->items)
      if (b->visible) out.push_back(b->Caption());
    return out;
  }
  // A whole press, drag and lift, in surface pixels (top left origin) as the interface gets them.
  void DragOnScreen(engine::Vec2 from, engine::Vec2 to) {
    auto send = [&](engine::PointerPhase phase, engine::Vec2 p) {
      engine::PointerInput in;
      in.phase = phase;
      in.position = p;
      in.isTouch = true;
      ui->Pointer(in);
    };
    send(engine::PointerPhase::Down, from);
    // A 100 pixel drag moves to 20, 40, 60, 80 and 100, so the last move already lies on the lift
    // point.
    for (int i = 1; i <= 5; ++i) send(engine::PointerPhase::Move, from + (to - from) * (i / 5.0f));
    send(engine::PointerPhase::Up, to);
  }
  engine::Vec2 WorldToSurface(engine::Vec2 w) const {
    engine::Vec3 s = camera->WorldToScreenPoint({w.x, w.y, 0});
    // Screen y grows upwards, surface y downwards: on this 720 high screen 100 becomes 620.
    return {s.x, kScreen.y - s.y};
  }
  engine::Vec2 Centre(const engine::UiElement& e) const { return e.rect().center() * canvas->scale(); }
  size_t RootsNamed(const std::string& name) const {
    size_t n = 0;
    // Each test adds 0 or 1; roots already marked for destruction do not count.
    for (auto* r : scene->roots()) n += r->name == name && !r->IsBeingDestroyed();
    return n;
  }

  std::unique_ptr<engine::Scene> scene;
  engine::Camera* camera = nullptr;
  engine::UiSystem* ui = nullptr;
  engine::UiCanvas* canvas = nullptr;
  game::Global* global = nullptr;
  game::CatalogBehaviour* catalog = nullptr;
  game::CatalogPanel panel;
};
