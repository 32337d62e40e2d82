#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "CatalogFixture.h"
#include "catalog/CatalogWidgets.h"
#include "platform/Scenario.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiText.h"
#include "support/LogCapture.h"
#include "world/AudioSourceTimeScaleBehaviour.h"
#include "world/NotificationControllerBehaviour.h"

using namespace game;
using engine::Vec2;

namespace {

std::shared_ptr<const SpawnableAsset> Asset(std::string name, std::string order = {}) {
  auto a = std::make_shared<SpawnableAsset>();
  a->name = std::move(name);
  a->NameToOrderBy = std::move(order);
  return a;
}

std::vector<std::string> Names(const std::vector<std::shared_ptr<const SpawnableAsset>>& list) {
  std::vector<std::string> out;
  for (auto& a : list) out.push_back(a->name);
  return out;
}

}  // namespace

TEST(CatalogOrder, SortKeysAsAPersonWould) {
  struct Case {
    std::vector<std::shared_ptr<const SpawnableAsset>> in;
    std::vector<std::string> want;
  };
  const std::vector<Case> cases = {
      // The sort key wins over the name.
      {{Asset("A", "b"), Asset("B", "a")}, {"B", "A"}},
      // Case does not separate words; between equal words lower case goes first.
      {{Asset("banana"), Asset("Apple"), Asset("cherry"), Asset("Banana")}, {"Apple", "banana", "Banana", "cherry"}},
      {{Asset("Zebra"), Asset("apple"), Asset("Mango")}, {"apple", "Mango", "Zebra"}},
      // Hyphens do not count; a shorter word goes before its longer forms.
      {{Asset("T-bone"), Asset("Table"), Asset("Tab")}, {"Tab", "Table", "T-bone"}},
      // Equal keys keep the order they came in.
      {{Asset("first", "k"), Asset("second", "k"), Asset("third", "k")}, {"first", "second", "third"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Names(SortedForCatalog(c.in)), c.want);
}

TEST_F(CatalogFixture, LoadsItsContentAndBuildsSortedButtonsForVisibleAssets) {
  ASSERT_EQ(catalog->Catalog.Categories.size(), 3u);
  ASSERT_EQ(catalog->Catalog.Items.size(), 3u);  // Ball, Crate, Ghost from the folder
  ASSERT_NE(catalog->LocalCategory, nullptr);
  EXPECT_EQ(catalog->LocalCategory->name, "Saved");
  // The first category is selected at start and the first asset as stored is the selection.
  EXPECT_EQ(catalog->SelectedCategory()->name, "Toys");
  ASSERT_NE(catalog->SelectedItem, nullptr);
  EXPECT_EQ(catalog->SelectedItem->name, "Ball");
  // The hidden asset has no button but stays in the catalog for rebuilding saves.
  ASSERT_EQ(catalog->items.size(), 2u);
  EXPECT_EQ(catalog->items[0]->Caption(), "Ball");
  EXPECT_EQ(catalog->items[1]->Caption(), "Crate");
  EXPECT_NE(catalog->Catalog.FindItem("Ghost"), nullptr);
  EXPECT_EQ(VisibleCaptions(), std::vector<std::string>{"Ball"});
  EXPECT_EQ(catalog->categoryButtons.size(), 3u);
}

TEST_F(CatalogFixture, CategoryAndFilterDecideWhichButtonsShow) {
  struct Step {
    const char* filter;  // null: choose the category instead
    const char* category;
    std::vector<std::string> visible;
  };
  const std::vector<Step> steps = {
      {nullptr, "Props", {"Crate"}},
      {"PROPS", nullptr, {"Crate"}},         // a category's name finds its items
      {"all", nullptr, {"Ball"}},            // part of a name, any case
      {"toysb", nullptr, {}},                // name and category run together, name first
      {"ballto", nullptr, {"Ball"}},
      {"zzz", nullptr, {}},
      {"", nullptr, {"Crate"}},              // clearing the search goes back to the page
      {"b", nullptr, {"Ball"}},
      {nullptr, "Toys", {"Ball"}},           // so does a category change
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.filter ? std::string("filter ") + s.filter : std::string("category ") + s.category);
    if (s.filter)
      catalog->SetFilter(s.filter);
    else
      catalog->SetCategory(catalog->Catalog.FindCategory(s.category));
    EXPECT_EQ(VisibleCaptions(), s.visible);
    // Only a search that finds nothing says so.
    EXPECT_EQ(panel.nothingFound->visible, s.filter && s.visible.empty());
  }
  // Typing into the search field filters too.
  panel.search->SetText("crate");
  EXPECT_EQ(VisibleCaptions(), std::vector<std::string>{"Crate"});
}

TEST_F(CatalogFixture, ForeignAssetsAndCategoriesChangeNothing) {
  int changes = 0;
  catalog->SelectionChanged.Subscribe([&](CatalogBehaviour&) { ++changes; });
  SpawnableAsset stranger;
  stranger.name = "Ball";  // same name, not the catalog's asset
  Category elsewhere;
  elsewhere.name = "Props";
  catalog->SetItem(&stranger);
  catalog->SetCategory(&elsewhere);
  EXPECT_EQ(catalog->SelectedItem->name, "Ball");
  EXPECT_EQ(catalog->SelectedItem.get(), catalog->Catalog.FindItem("Ball"));
  EXPECT_EQ(catalog->SelectedCategory()->name, "Toys");
  EXPECT_EQ(changes, 0);
  catalog->SetItem(catalog->Catalog.FindItem("Crate"));
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(catalog->SelectedItem->name, "Crate");
}

TEST_F(CatalogFixture, DraggingAnItemOutSpawnsItWhereItIsLetGo) {
  // A tool bar along the bottom, on a canvas of its own above the catalog's.
  engine::UiCanvas& bar = ui->AddCanvas("Tools", 5);
  auto* tools = bar.Add<engine::UiPanel>();
  tools->tag = "Tools";
  tools->SetRect({500, 640}, {400, 70});
  bar.Layout();

  struct Case {
    const char* where;
    bool overCatalog;
    Vec2 world;  // for drops outside the catalog
    bool spawns;
  };
  const Vec2 overTools = camera->ScreenToWorldPoint({700, kScreen.y - 675, 0}).xy();
  const std::vector<Case> cases = {
      {"world", false, {2.5f, -1.5f}, true},
      {"back over the catalog", true, {}, false},
      {"over the tool bar", false, overTools, true},
  };
  int spawned = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    catalog->SetCategory(catalog->Catalog.FindCategory("Props"));
    canvas->Layout();
    ItemButtonBehaviour* crate = Button("Crate");
    ASSERT_NE(crate, nullptr);
    const size_t before = CatalogBehaviour::SpawnedObjects(*scene).size();
    // Back over the catalog means across the list to its far edge, not along it (that scrolls).
    const engine::UiRect& p = panel.panel->rect();
    Vec2 to = c.overCatalog ? Vec2{p.x + p.w - 12, crate->rect().center().y + 20} * canvas->scale()
                            : WorldToSurface(c.world);

    DragOnScreen(Centre(*crate), to);
    EXPECT_FALSE(catalog->isDragItem);
    EXPECT_FALSE(panel.dragHand->visible);
    EXPECT_EQ(catalog->SelectedItem->name, "Crate");  // pressing selected it
    ASSERT_EQ(CatalogBehaviour::SpawnedObjects(*scene).size(), before + (c.spawns ? 1 : 0));
    if (!c.spawns) continue;
    ++spawned;
    engine::GameObject* o = CatalogBehaviour::SpawnedObjects(*scene).back().Get();
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->name, "Crate");
    EXPECT_NEAR(o->transform().position().x, c.world.x, 0.02f);
    EXPECT_NEAR(o->transform().position().y, c.world.y, 0.02f);
    EXPECT_FLOAT_EQ(o->transform().rotation(), 0);
    EXPECT_FLOAT_EQ(o->transform().localScale().x, 2);  // the template's own scale, not mirrored
    ASSERT_NE(o->GetComponent<SerialiseInstructions>(), nullptr);
    EXPECT_EQ(o->GetComponent<SerialiseInstructions>()->OriginalSpawnableAsset, "Crate");
    EXPECT_NE(o->GetComponent<TexturePackApplier>(), nullptr);
    EXPECT_NE(o->GetComponent<AudioSourceTimeScaleBehaviour>(), nullptr);
  }
  EXPECT_EQ(RootsNamed("Crate"), 2u);
  EXPECT_EQ(StatManager::GetInt(Stat::TOTAL_SPAWNED_ITEMS), spawned);
}

TEST_F(CatalogFixture, OnlyADragThatStaysOnItsButtonInsideTheListScrollsIt) {
  // Enough crates in "Props" for the list to scroll (three to a row).
  auto props = catalog->Catalog.FindCategoryShared("Props");
  for (int i = 0; i < 30; ++i) {
    auto more = std::make_shared<SpawnableAsset>(*catalog->Catalog.FindItem("Crate"));
    more->name = "Crate " + std::to_string(100 + i);
    catalog->Catalog.Items.push_back(more);
  }
  catalog->CreateItemButtons();
  catalog->SetCategory(props.get());
  scene->RunFrames(1);
  canvas->Layout();
  engine::UiScrollView& list = *panel.items;
  ASSERT_GT(list.maxOffset().y, 300);

  struct Case {
    const char* what;
    float startScroll;  // canvas units
    Vec2 by;            // surface pixels, in four moves
    bool carries;
  };
  const Case cases[] = {
      // Up along the list: it scrolls with the finger, which stays on the button.
      {"up the list, staying on the button", 0, {0, -80}, false},
      // Down at the top of the list: nothing to scroll, the finger leaves the button.
      {"down at the top of the list", 0, {0, 200}, true},
      // Down the list in the middle scrolls, until the finger steers off the button sideways.
      {"down the list, then off to the side", 200, {420, 160}, true},
      {"across", 200, {150, 10}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    list.SetScrollOffset({0, c.startScroll});
    list.StopGlide();
    canvas->Layout();
    // A button in the middle of the view, so that scrolling keeps it under the finger.
    ItemButtonBehaviour* pick = nullptr;
    for (auto* b : catalog->items) {
      if (!b->visible) continue;
      float y = b->rect().center().y;
      if (y > list.rect().y + list.rect().h * 0.4f && y < list.rect().y + list.rect().h * 0.6f) {
        pick = b;
        break;
      }
    }
    ASSERT_NE(pick, nullptr);
    const Vec2 from = Centre(*pick);
    engine::PointerInput in;
    in.isTouch = true;
    in.phase = engine::PointerPhase::Down;
    in.position = from;
    ui->Pointer(in);
    in.phase = engine::PointerPhase::Move;
    // The first move is mostly along the list in all but "across".
    const Vec2 first = c.by.x > c.by.y && c.by.y < 20 ? c.by * 0.25f : Vec2{c.by.x * 0.05f, c.by.y * 0.25f};
    in.position = from + first;
    ui->Pointer(in);
    for (int i = 2; i <= 4; ++i) {
      in.position = from + c.by * (i / 4.0f);
      ui->Pointer(in);
    }
    EXPECT_EQ(catalog->isDragItem, c.carries);
    EXPECT_EQ(panel.dragHand->visible, c.carries);
    if (c.carries)
      EXPECT_FLOAT_EQ(list.scrollOffset().y, c.startScroll);  // the list is back where it was
    else
      EXPECT_NEAR(list.scrollOffset().y, c.startScroll - c.by.y / canvas->scale(), 1);
    in.phase = engine::PointerPhase::Cancel;
    ui->Pointer(in);
    EXPECT_FALSE(catalog->isDragItem);
  }
}

TEST_F(CatalogFixture, MirrorFlagFlipsSpawnsAndStartsOff) {
  catalog->flipSpawnedObject = true;
  catalog->SetItem(catalog->Catalog.FindItem("Crate"));
  auto flipped = catalog->SpawnItem({1, 1});
  catalog->flipSpawnedObject = false;
  auto plain = catalog->SpawnItem({3, 1});
  ASSERT_EQ(flipped.size(), 1u);
  ASSERT_EQ(plain.size(), 1u);
  EXPECT_FLOAT_EQ(flipped[0]->transform().localScale().x, -2);
  EXPECT_FLOAT_EQ(flipped[0]->transform().localScale().y, 1);
  EXPECT_FLOAT_EQ(plain[0]->transform().localScale().x, 2);
  // Mirrored about its own centre: the child sits on the other side only along x.
  EXPECT_NEAR(flipped[0]->FindChild("Lid")->transform().position().y, 1.5f, 1e-4f);

  // A fresh catalog starts unmirrored whatever its data said.
  auto* second = scene->CreateObject("Catalog 2")->AddComponent<CatalogBehaviour>();
  second->flipSpawnedObject = true;
  scene->RunFrames(1);
  EXPECT_FALSE(second->flipSpawnedObject);
}

TEST_F(CatalogFixture, TheMirrorFlagsOldSpellingIsReadButNotWritten) {
  auto* mirror = scene->CreateObject("Mirror")->AddComponent<CatalogBehaviour>();
  std::ostringstream out, err;
  engine::Scenario s(*scene, out, err);
  ASSERT_EQ(s.Run("set Mirror CatalogBehaviour.flipSpownedObject true\ndump Mirror\n", "old.txt"),
            engine::Scenario::kOk)
      << err.str();
  EXPECT_TRUE(mirror->flipSpawnedObject);
  EXPECT_NE(out.str().find("\"flipSpawnedObject\": true"), std::string::npos) << out.str();
  EXPECT_EQ(out.str().find("flipSpowned"), std::string::npos) << out.str();
}

TEST_F(CatalogFixture, SpawnWithoutTemplateLogsAndSpawnsNothing) {
  testing_support::LogCapture log;
  SpawnableAsset broken;
  broken.name = "Broken";
  broken.Prefab = "Prefabs/Missing";
  const size_t before = CatalogBehaviour::SpawnedObjects(*scene).size();
  EXPECT_EQ(catalog->Spawn(broken, false, {0, 0}), nullptr);
  EXPECT_EQ(CatalogBehaviour::SpawnedObjects(*scene).size(), before);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Broken"));
  EXPECT_EQ(StatManager::GetInt(Stat::TOTAL_SPAWNED_ITEMS), 0);
}

TEST_F(CatalogFixture, ClearRoomRemovesTheListedLayersOnly) {
  auto* clear = scene->CreateObject("Clear")->AddComponent<ClearButtonBehaviour>();
  clear->layersToRemove = {8};
  catalog->SetItem(catalog->Catalog.FindItem("Crate"));
  catalog->SpawnItem({0, 0});
  catalog->SpawnItem({2, 0});
  engine::GameObject* keep = scene->CreateObject("Scenery");
  keep->layer = 12;
  engine::GameObject* holder = scene->CreateObject("Holder");
  scene->CreateObject("Debris", holder)->layer = 8;  // a child on a cleared layer goes too
  int cleared = 0;
  auto id = ClearButtonBehaviour::RoomCleared(*scene).Subscribe([&](ClearButtonBehaviour&) { ++cleared; });
  NotificationControllerBehaviour::backlog().clear();

  clear->ClearEverything();
  scene->RunFrames(1);
  ClearButtonBehaviour::RoomCleared(*scene).Unsubscribe(id);

  EXPECT_EQ(RootsNamed("Crate"), 0u);
  EXPECT_EQ(scene->Find("Scenery"), keep);
  EXPECT_EQ(scene->Find("Holder/Debris"), nullptr);
  EXPECT_NE(scene->Find("Catalog"), nullptr);
  EXPECT_EQ(cleared, 1);
  ASSERT_FALSE(NotificationControllerBehaviour::backlog().empty());
  EXPECT_EQ(NotificationControllerBehaviour::backlog().back(), "Cleared room");
  // The list of spawned objects is only ever appended to; its entries now read empty.
  size_t live = 0;
  for (auto& h : CatalogBehaviour::SpawnedObjects(*scene)) live += h ? 1 : 0;
  EXPECT_EQ(live, 0u);
}

TEST_F(CatalogFixture, HideAndShowUnlessTheInterfaceIsLocked) {
  ASSERT_NE(catalog->toggle, nullptr);
  panel.hideButton->onClick.Invoke();
  EXPECT_FALSE(panel.panel->visible);
  EXPECT_TRUE(panel.showButton->visible);
  global->AddUiBlocker();
  panel.showButton->onClick.Invoke();
  EXPECT_FALSE(panel.panel->visible);
  global->RemoveUiBlocker();
  panel.showButton->onClick.Invoke();
  EXPECT_TRUE(panel.panel->visible);
  EXPECT_FALSE(panel.showButton->visible);
  EXPECT_FLOAT_EQ(panel.panel->size.x, CatalogPanelOptions{}.width);

  // A slower switch moves part of the way each time.
  CatalogToggleBehaviour slow;
  engine::UiElement part;
  part.size = {200, 50};
  slow.ToToggle = &part;
  slow.speed = 0.5f;
  slow.ToggleCataloge(0);
  EXPECT_FLOAT_EQ(slow.ScaleOf(&part), 0.5f);
  EXPECT_FLOAT_EQ(part.size.x, 100);
  slow.ToggleCataloge(0);
  EXPECT_FLOAT_EQ(slow.ScaleOf(&part), 0.25f);
}

TEST_F(CatalogFixture, TooltipsAndTheSelectionIcon) {
  EXPECT_EQ(HasTooltipBehaviour::Shown("  <b>Crate</b>\nA box  \n"), "<b>Crate</b>\nA box.");
  EXPECT_EQ(HasTooltipBehaviour::Shown("Done."), "Done.");

  catalog->SetCategory(catalog->Catalog.FindCategory("Props"));
  canvas->Layout();
  engine::PointerInput move;
  move.position = Centre(*Button("Crate"));
  ui->Pointer(move);
  EXPECT_TRUE(panel.tooltip->visible);
  EXPECT_EQ(panel.tooltipText->text, "<b>Crate</b>\nA box.");
  EXPECT_GE(panel.tooltip->position.x, panel.panel->rect().x + panel.panel->rect().w);
  move.position = {1200, 300};
  ui->Pointer(move);
  EXPECT_FALSE(panel.tooltip->visible);

  move.position = Centre(*catalog->categoryButtons[1]);
  ui->Pointer(move);
  EXPECT_EQ(panel.tooltipText->text, "<b>Props</b>\nPlain objects.");

  // The selection icon shows while something is selected.
  EXPECT_TRUE(panel.selectionIcon->visible);
}

TEST_F(CatalogFixture, TooltipsStayWhollyOnTheScreen) {
  const Vec2 screen = canvas->canvasSize();
  struct Case {
    const char* where;
    engine::UiRect over;  // the element the pointer is over, canvas units
    bool leftOfIt;        // no room on its right
  } cases[] = {
      {"the catalog's middle", {100, 300, 96, 112}, false},
      {"at the bottom", {100, screen.y - 40, 96, 36}, false},
      {"at the right edge", {screen.x - 120, 200, 110, 40}, true},
      {"in the bottom right corner", {screen.x - 120, screen.y - 30, 110, 26}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    auto* over = canvas->Add<engine::UiPanel>();
    over->SetRect({c.over.x, c.over.y}, {c.over.w, c.over.h});
    canvas->Layout();
    HasTooltipBehaviour tip;
    tip.TooltipText = panel.tooltipText;
    tip.Text =
        "<b>Long one</b>\nA description that runs over several lines of the tooltip, long enough to make "
        "it taller than the element it belongs to and than the room below it at the bottom of the screen";
    tip.Show(*over);
    canvas->Layout();
    const engine::UiRect r = panel.tooltip->rect();
    EXPECT_GT(r.h, 60);  // grew with its text
    EXPECT_GE(r.x, 0);
    EXPECT_GE(r.y, 0);
    EXPECT_LE(r.x + r.w, screen.x);
    EXPECT_LE(r.y + r.h, screen.y);
    if (c.leftOfIt)
      EXPECT_LE(r.x + r.w, c.over.x);
    else
      EXPECT_GE(r.x, c.over.x + c.over.w);
    tip.Hide();
    over->Destroy();
  }
}

TEST_F(CatalogFixture, SavedContraptionsListWithTheirWarnings) {
  testing_support::LogCapture log;
  ContraptionLink& link = ContraptionLink::Current(*scene);
  std::vector<ContraptionMetaData> saves = {
      {"tower", "Tall tower", "1.6", "TRUE"},
      {"old", "Old cart", "1.2", "false"},
  };
  link.List = [&] { return saves; };
  std::vector<std::string> spawnedNames;
  link.Spawn = [&](const ContraptionMetaData& m, bool, Vec2 at) {
    spawnedNames.push_back(m.Name);
    engine::GameObject* o = scene->CreateObject(m.DisplayName);
    o->transform().SetPosition(at);
    return std::vector<engine::GameObject*>{o};
  };
  catalog->CreateItemButtons();
  link = ContraptionLink{};

  ASSERT_EQ(catalog->localItems.size(), 2u);
  EXPECT_EQ(catalog->items.size(), 4u);
  ItemButtonBehaviour* tower = catalog->localItems[0];
  ItemButtonBehaviour* old = catalog->localItems[1];
  EXPECT_EQ(tower->Caption(), "Tall tower");
  EXPECT_EQ(tower->tooltipBehaviour.Text, "<b>Tall tower</b>\nSaved in version 1.6");
  EXPECT_FALSE(tower->Incompatible);
  EXPECT_FALSE(tower->RemoveButton);  // "TRUE" reads as the player's own
  EXPECT_TRUE(old->Incompatible);
  EXPECT_TRUE(old->RemoveButton);
  EXPECT_NE(old->tooltipBehaviour.Text.find("This save is incompatible"), std::string::npos);
  // No picture from the store: a warning naming the button, then the error.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Error while creating sprite thumbnail for Tall tower"));

  EXPECT_FALSE(tower->visible);
  catalog->SetCategory(catalog->LocalCategory.get());
  EXPECT_EQ(VisibleCaptions(), (std::vector<std::string>{"Tall tower", "Old cart"}));
  catalog->SetFilter("CART");
  EXPECT_EQ(VisibleCaptions(), std::vector<std::string>{"Old cart"});

  // Pressing a save selects it instead of the asset.
  link.Spawn = [&](const ContraptionMetaData& m, bool, Vec2) {
    spawnedNames.push_back(m.Name);
    return std::vector<engine::GameObject*>{scene->CreateObject(m.DisplayName)};
  };
  old->SetDragItem();
  EXPECT_EQ(catalog->SelectedItem, nullptr);
  ASSERT_TRUE(catalog->SelectedContraption.has_value());
  EXPECT_EQ(catalog->SelectedContraptionMetaData.DisplayName, "Old cart");
  const size_t before = CatalogBehaviour::SpawnedObjects(*scene).size();
  catalog->SpawnItem({1, 2});
  EXPECT_EQ(spawnedNames, std::vector<std::string>{"old"});
  EXPECT_EQ(CatalogBehaviour::SpawnedObjects(*scene).size(), before + 1);
  // Only single items count towards the spawned-items statistic.
  EXPECT_EQ(StatManager::GetInt(Stat::TOTAL_SPAWNED_ITEMS), 0);
  link = ContraptionLink{};
}

TEST_F(CatalogFixture, ScenarioDragsFromTheCatalogIntoTheWorld) {
  std::ostringstream out, err;
  engine::Scenario script(*scene, out, err);
  int rc = script.Run(
      "catalog drag Crate to 3 -2\n"
      "expect Crate Transform.position ~= [3, -2, 0] within 0.02\n"
      "catalog flip on\n"
      "catalog spawn Ball at -1 1\n"
      "expect Ball Transform.localScale ~= [-1, 1, 1]\n");
  EXPECT_EQ(rc, engine::Scenario::kOk) << err.str();
  EXPECT_EQ(StatManager::GetInt(Stat::TOTAL_SPAWNED_ITEMS), 2);

  EXPECT_EQ(script.Run("catalog drag Nothing to 0 0\n"), engine::Scenario::kScriptError);
  EXPECT_NE(err.str().find("no item \"Nothing\""), std::string::npos);
}

TEST(Statistics, CountInMemoryUntilTheStoreGivesUp) {
  StatManager::Reset();
  EXPECT_EQ(StatManager::GetInt(Stat::BODY_COUNT), 0);
  StatManager::IncrementInteger(Stat::BODY_COUNT, 1);
  StatManager::IncrementInteger(Stat::BODY_COUNT, 2);
  StatManager::IncrementFloat(Stat::RAGDOLL_AIR_TIME, 1.5f);
  EXPECT_EQ(StatManager::GetInt(Stat::BODY_COUNT), 3);
  EXPECT_EQ(StatManager::GetInt(Stat{"BODY_COUNT"}), 3);  // equal by name
  EXPECT_FLOAT_EQ(StatManager::GetFloat(Stat::RAGDOLL_AIR_TIME), 1.5f);
  EXPECT_EQ(StatManager::GetInt(Stat::TOTAL_SPAWNED_ITEMS), 0);
  StatManager::SetInt(Stat::BODY_COUNT, 50);  // no store to set it in
  EXPECT_EQ(StatManager::GetInt(Stat::BODY_COUNT), 3);

  StatManager::attempts = StatManager::MaxAttempts;
  StatManager::IncrementInteger(Stat::BODY_COUNT, 1);
  EXPECT_EQ(StatManager::GetInt(Stat::BODY_COUNT), -1);
  EXPECT_TRUE(std::isnan(StatManager::GetFloat(Stat::RAGDOLL_AIR_TIME)));
  StatManager::attempts = 0;
  EXPECT_EQ(StatManager::GetInt(Stat::BODY_COUNT), 3);
  StatManager::Reset();
}
