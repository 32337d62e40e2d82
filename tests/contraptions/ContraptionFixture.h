/*
 * Gives each test a fresh scene and a private data folder, and puts the process-wide state back
 * afterwards. SetUp registers the classes, points content and data at their folders, starts the
 * log listener and only then builds the scene, because the objects in it depend on all of that.
 * TearDown undoes this with the scene going first. Tests act through Spawn and the scene, then
 * check the outcome through the log lines, the notification backlog, the root count and the files
 * on disk.
 */
#pragma once
// A play scene in miniature over the real content: the world object, a floor, the catalog, the
// store installed, and a data folder of the test's own (removed afterwards). Notifications land
// in the backlog (no controller here) and log lines are kept for the checks.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bodies/BodiesClasses.h"
#include "catalog/CatalogBehaviour.h"
#include "catalog/CatalogControls.h"
#include "catalog/CatalogWidgets.h"
#include "circuitry/CircuitryClasses.h"
#include "contraptions/ContraptionSerialiser.h"
#include "contraptions/ContraptionStore.h"
#include "physics/PhysicsTestWorld.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Resources.h"
#include "tools/ToolClasses.h"
#include "weapons/WeaponClasses.h"
#include "wires/WireClasses.h"
#include "world/NotificationControllerBehaviour.h"
#include "world/StatManager.h"

class ContraptionFixture : public testing::Test {
 protected:
  void SetUp() override {
    testing_support::RegisterEverything();
    game::RegisterBodiesClasses();
    game::RegisterWeaponClasses();
    game::RegisterCatalogClasses();
    game::RegisterToolClasses();
    game::RegisterWireClasses();
    game::RegisterCircuitryClasses();
    game::RegisterContraptionClasses();
    game::StatManager::Reset();
    engine::Resources::SetContentRoot(SANDBOX_CONTENT_DIR);
    engine::Resources::ClearCache();
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    // The process id and the test's full name keep test processes that run side by side out of
    // each other's folders. A leftover folder of the same name is cleared before use.
    root = std::filesystem::temp_directory_path() / ("contraptions-" + std::to_string(::getpid()) + "-" +
                                                     info->test_suite_name() + "-" + info->name());
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "data");
    // The data folder is global, so the old one has to be read before it is replaced; TearDown
    // restores it.
    previousData = engine::Files::DataFolder();
    engine::Files::SetDataFolder(root / "data");
    // The store starts empty: the ready-made contraptions count as unpacked already (the test of
    // the first start clears this again).
    engine::Preferences::Main().SetInt("copyZipFile", 2);
    game::NotificationControllerBehaviour::backlog().clear();
    // The callback holds this fixture's address, so it must be removed before the fixture dies.
    // Lines below Warning are dropped, and Logged can never find them.
    listener = engine::Log::AddListener([this](engine::LogLevel level, std::string_view text) {
      if (level >= engine::LogLevel::Warning) logged.emplace_back(text);
    });
    scene = std::make_unique<engine::Scene>("Play");
    scene->CreateObject("World")->AddComponent<game::Global>();
    catalog = scene->CreateObject("Catalog")->AddComponent<game::CatalogBehaviour>();
    game::ContraptionStore::Install(*scene);
    // Centred at y = -0.5 and 1 high, the floor has its top at y = 0; it reaches from x = -100 to
    // 100.
    testing_support::PhysicsTestWorld::BoxShape floor{
        .at = {0, -0.5f}, .body = engine::RigidbodyType2D::Static, .size = {200, 1}};
    Box(floor);
    scene->RunFrames(1);
  }

  void TearDown() override {
    // The scene goes while the listener and the test's data folder are still in place, so whatever
    // its objects log or write on the way out stays within this test. The catalog pointer is dead
    // from here on.
    scene.reset();
    engine::Log::RemoveListener(listener);
    engine::Files::SetDataFolder(previousData);
    std::filesystem::remove_all(root);
  }

  void Box(const testing_support::PhysicsTestWorld::BoxShape& box) {
    engine::GameObject* go = scene->CreateObject("Floor");
    go->transform().SetPosition(box.at);
    auto* rb = go->AddComponent<engine::Rigidbody2D>();
    rb->SetBodyType(box.body);
    go->AddComponent<engine::BoxCollider2D>()->SetSize(box.size);
    go->AddComponent<game::PhysicalBehaviour>()->Properties = &testing_support::PlainMaterial();
  }

  // A catalog item spawned as the player would, set up by one frame.
  engine::GameObject* Spawn(const std::string& item, engine::Vec2 at, bool flipped = false) {
    // GoogleTest's ASSERT macros need a function returning void, so failures are recorded with
    // EXPECT and the caller gets null. No frame is run here; the caller does that.
    const game::SpawnableAsset* asset = catalog->Catalog.FindItem(item);
    EXPECT_NE(asset, nullptr) << item;
    if (!asset) return nullptr;
    engine::GameObject* o = catalog->Spawn(*asset, flipped, at);
    EXPECT_NE(o, nullptr) << item;
    return o;
  }

  bool Logged(const std::string& part) const {
    for (const auto& l : logged)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  bool Notified(const std::string& text) const {
    for (const auto& n : game::NotificationControllerBehaviour::backlog())
      if (n == text) return true;
    return false;
  }
  size_t LiveRoots() const {
    size_t n = 0;
    // Objects already marked for destruction can still be in the list, so they are left out of the
    // count.
    for (auto* r : scene->roots()) n += !r->IsBeingDestroyed();
    return n;
  }
  // Every file below a folder, relative to it.
  static std::vector<std::string> FilesBelow(const std::filesystem::path& folder) {
    std::vector<std::string> out;
    // The directory iterator throws on a missing folder; here a missing folder simply counts as
    // empty.
    if (!std::filesystem::exists(folder)) return out;
    for (auto& e : std::filesystem::recursive_directory_iterator(folder))
      if (e.is_regular_file()) out.push_back(std::filesystem::relative(e.path(), folder).generic_string());
    // Directory order is unspecified, and sorting lets tests compare the list with a literal one.
    std::sort(out.begin(), out.end());
    return out;
  }

  std::filesystem::path root;
  std::filesystem::path previousData;
  std::unique_ptr<engine::Scene> scene;
  game::CatalogBehaviour* catalog = nullptr;
  engine::Log::ListenerId listener = 0;
  std::vector<std::string> logged;
};
