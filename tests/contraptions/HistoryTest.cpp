// The undo history and the clipboard: who records what, the order of undo and redo, what a
// redo brings back, the caps, entries whose objects died, and the player's keys and gates.
#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "contraptions/ClipboardControllerBehaviour.h"
#include "contraptions/ContraptionFixture.h"
#include "contraptions/DeregisterBehaviour.h"
#include "contraptions/StateCompare.h"
#include "contraptions/UndoControllerBehaviour.h"
#include "bodies/LimbBehaviour.h"
#include "platform/input/Input.h"
#include "platform/physics/Joint2D.h"
#include "tools/ContextMenuBehaviour.h"
#include "tools/FreezeBehaviour.h"
#include "tools/SelectionController.h"
#include "tools/ToolControllerBehaviour.h"
#include "tools/WireTool.h"
#include "wires/WireBehaviour.h"
#include "world/Global.h"

using engine::GameObject;
using engine::Vec2;
using game::ObjectCreationAction;
using game::PasteLoadAction;
using game::PhysicalBehaviour;
using game::UndoControllerBehaviour;
using game::WireBehaviour;
using H = engine::Handle<GameObject>;

// Runs the undo history, the clipboard and the context menu together in one scene and checks what
// a player would notice. Spawning, wiring, pasting, loading, deleting and freezing each leave an
// entry, and the tests then step back and forth through those entries. Results are read from three
// places: handles to the objects, the notification backlog, and captured object states.
// Destruction and component start-up need frames, so most steps run one or two before looking. A
// redo builds new objects, so the tests fetch them again instead of reusing the old handles.
class HistoryTest : public ContraptionFixture {
 protected:
  void SetUp() override {
    // The base set-up comes first because the lines below already use its scene.
    ContraptionFixture::SetUp();
    tools = game::CreateToolController(*scene);
    history = scene->CreateObject("Undo")->AddComponent<UndoControllerBehaviour>();
    clipboard = scene->CreateObject("Clipboard")->AddComponent<game::ClipboardControllerBehaviour>();
    menu = scene->CreateObject("Context menu")->AddComponent<game::ContextMenuBehaviour>();
    wireTools = scene->CreateObject("Wire tools");
    // One frame lets the new controllers start before a test records anything with them.
    scene->RunFrames(1);
    // Empties the backlog, so that a test's first comparison sees just its own messages.
    Said();
  }

  // The notifications since the last call, oldest first.
  std::vector<std::string> Said() {
    // Takes a copy, since the next line clears the backlog itself; a reference here would leave
    // nothing to return.
    auto said = game::NotificationControllerBehaviour::backlog();
    game::NotificationControllerBehaviour::backlog().clear();
    return {said.begin(), said.end()};
  }

  // Adds a tool of the named class and lets it make the wire, so the creation is recorded as it
  // would be for a player's tool. An unknown class name, or a class that is no wire tool, gives
  // null instead of a crash. The start is handed over as a PhysicalBehaviour and the end as a
  // Rigidbody2D, both at their object's own position.
  WireBehaviour* Wire(const char* toolClass, GameObject& from, GameObject& to) {
    const engine::ComponentClass* cls = engine::ComponentRegistry::Find(toolClass);
    EXPECT_NE(cls, nullptr) << toolClass;
    auto* tool = cls ? dynamic_cast<game::WireTool*>(wireTools->AddComponent(*cls)) : nullptr;
    if (!tool) return nullptr;
    WireBehaviour* w = tool->MakeWire(from.GetComponent<PhysicalBehaviour>(), from.transform().position().xy(),
                                      to.GetComponent<engine::Rigidbody2D>(), to.transform().position().xy());
    EXPECT_NE(w, nullptr) << toolClass;
    return w;
  }

  // Captures relative to the world origin, so two captures of the same objects at different times
  // can be compared directly.
  game::ObjectStates Capture(const std::vector<GameObject*>& objects) {
    game::ObjectStates states;
    std::string error;
    EXPECT_TRUE(game::ObjectStateConverter::Convert(objects, {0, 0}, states, error)) << error;
    return states;
  }

  // Saving gives back just the name, so the metadata is looked up in the list of stored
  // contraptions. If the name is not listed, the test is marked as failed and empty metadata is
  // returned, which lets the caller run on.
  game::ContraptionMetaData Saved(const std::string& name, const std::vector<GameObject*>& objects) {
    EXPECT_EQ(game::ContraptionStore::Save(*scene, objects, {0, 0}, name), name);
    for (const auto& m : game::ContraptionSerialiser::GetAllContraptions())
      if (m.Name == name) return m;
    ADD_FAILURE() << name << " was not saved";
    return {};
  }

  // What the newest entry not taken back stands for, after a redo made it anew.
  std::vector<GameObject*> Current() const {
    // The position is the index of the newest entry still applied, and -1 when there is none. With
    // two entries and the second undone it is 0, and entry 1 waits for a redo.
    if (history->currentHistoryPosition < 0) return {};
    auto* a = history->history.at(static_cast<size_t>(history->currentHistoryPosition)).get();
    // Single creations and groups keep their objects differently, so both kinds are tried. A
    // creation whose object is a component, such as a wire, and the other kinds of entry give an
    // empty list.
    if (auto* c = dynamic_cast<ObjectCreationAction*>(a))
      if (auto* o = dynamic_cast<GameObject*>(c->RelevantObject())) return {o};
    if (auto* p = dynamic_cast<PasteLoadAction*>(a)) return p->RelevantObjects();
    return {};
  }

  // By handle: what the tests check for may be gone.
  static bool Alive(const engine::Handle<GameObject>& h) { return h.Get() && !h.Get()->IsBeingDestroyed(); }

  game::ToolControllerBehaviour* tools = nullptr;
  UndoControllerBehaviour* history = nullptr;
  game::ClipboardControllerBehaviour* clipboard = nullptr;
  game::ContextMenuBehaviour* menu = nullptr;
  GameObject* wireTools = nullptr;
};

// Each row makes one thing in its own way and hands back a probe for whether it is still there.
// The shared loop then checks the newest entry's name and kind, undoes it once, and expects the
// probe to turn false with exactly one notification.
TEST_F(HistoryTest, EveryCreatorRecordsItsCreationAndUndoRemovesIt) {
  struct Row {
    const char* what;
    // Makes the creation; returns whether it is still in the world.
    std::function<std::function<bool()>()> create;
    const char* name;  // the entry's name, as the removal notification shows it upper-cased
    bool group;        // a paste, load or contraption entry, else a single creation
  };
  // Builds the creation step for one wire tool. The two crates record their own spawns first, so
  // the wire's entry is the third and newest, and a single undo must take the wire while leaving
  // the crates.
  auto wireRow = [this](const char* toolClass) {
    return [this, toolClass]() -> std::function<bool()> {
      GameObject* a = Spawn("Wooden crate", {-3, 0.5f});
      GameObject* b = Spawn("Wooden crate", {3, 0.5f});
      scene->RunFrames(1);
      // Held by handle because the undo destroys the wire, and the probe is asked again after
      // that.
      engine::Handle<WireBehaviour> w = Wire(toolClass, *a, *b);
      return [w] { return w.Get() && !w.Get()->IsBeingDestroyed(); };
    };
  };
  const Row rows[] = {
      {"a single catalog item",
       [this]() -> std::function<bool()> {
         engine::Handle<GameObject> o = Spawn("Brick", {0, 0.5f});
         return [o] { return Alive(o.Get()); };
       },
       "Brick", false},
      {"a saved contraption from the catalog",
       [this]() -> std::function<bool()> {
         GameObject* crate = Spawn("Wooden crate", {0, 0.5f});
         scene->RunFrames(1);
         const auto meta = Saved("Tower", {crate});
         // The original goes away and its spawn entry with the Clear below, so what the row checks
         // can only come from spawning the saved contraption.
         scene->DestroyImmediate(crate);
         history->Clear();
         auto made = catalog->Spawn(meta, false, {6, 0.5f});
         EXPECT_EQ(made.size(), 1u);
         engine::Handle<GameObject> o = made.empty() ? nullptr : made[0];
         return [o] { return Alive(o.Get()); };
       },
       "Tower", true},
      {"a paste",
       [this]() -> std::function<bool()> {
         GameObject* crate = Spawn("Wooden crate", {0, 0.5f});
         scene->RunFrames(1);
         EXPECT_TRUE(clipboard->Copy({crate}, {0, 0}));
         // One pasted object still makes a group entry; the kind depends on how it was made, not
         // on how many objects it holds.
         auto made = clipboard->Paste({5, 0});
         EXPECT_EQ(made.size(), 1u);
         engine::Handle<GameObject> o = made.empty() ? nullptr : made[0];
         return [o] { return Alive(o.Get()); };
       },
       "Paste", true},
      {"the context menu's load",
       [this]() -> std::function<bool()> {
         GameObject* crate = Spawn("Wooden crate", {0, 0.5f});
         scene->RunFrames(1);
         // Stored under the fixed name that the menu's load looks for, so LoadAction needs no name
         // from the test.
         Saved(game::ContextMenuBehaviour::TemporaryContraption, {crate});
         scene->DestroyImmediate(crate);
         const size_t before = game::CatalogBehaviour::SpawnedObjects(*scene).size();
         // The menu is opened first, so finding it closed afterwards shows that loading closed it.
         menu->Show({640, 360});
         menu->LoadAction();
         EXPECT_FALSE(menu->isOpen());
         auto& spawned = game::CatalogBehaviour::SpawnedObjects(*scene);
         EXPECT_EQ(spawned.size(), before + 1);
         // The count grew by one, so the last object in the list is the one just loaded.
         engine::Handle<GameObject> o = spawned.back();
         EXPECT_TRUE(Notified("<b>TemporaryName</b> loaded succesfully"));
         return [o] { return Alive(o.Get()); };
       },
       "TemporaryName", true},
      {"a wood strut", wireRow("WoodStrutTool"), "wood strut", false},
      {"an energy wire", wireRow("EnergyWireTool"), "energy wire", false},
      {"a steel binding", wireRow("SteelBindingTool"), "steel binding", false},
      {"a propagation wire", wireRow("UseWireTool"), "propagation wire", false},
      {"a fixed cable", wireRow("FixedCableTool"), "fixed cable", false},
      {"a rigid wire", wireRow("RigidWireTool"), "rigid wire", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    history->Clear();
    auto stillThere = row.create();
    ASSERT_FALSE(history->history.empty());
    // The newest entry is the one under test, since a row may have recorded helper objects before
    // it.
    game::UndoableAction* entry = history->history.back().get();
    EXPECT_EQ(entry->displayName, row.name);
    EXPECT_EQ(dynamic_cast<PasteLoadAction*>(entry) != nullptr, row.group);
    EXPECT_EQ(dynamic_cast<ObjectCreationAction*>(entry) != nullptr, !row.group);
    ASSERT_TRUE(stillThere());
    // Drops what the creation itself announced, so that the comparison below sees the undo's
    // message alone.
    Said();
    EXPECT_TRUE(history->UndoNewest());
    scene->RunFrames(1);
    EXPECT_FALSE(stillThere());
    std::string upper = row.name;
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF, which a plain char may hold. "wood strut" becomes "WOOD STRUT".
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(Said(), std::vector<std::string>{"<b>" + upper + "</b> removed"});
  }
}

// Records a brick and a crate, undoes the crate, then spawns an anvil. The anvil takes the crate's
// place, so the history is brick and anvil: two entries, not three, and nothing to redo. Undoing
// both and redoing both then shows the order in each direction.
TEST_F(HistoryTest, UndoGoesNewestFirstAndANewEntryDropsWhatCouldBeRedone) {
  H a = Spawn("Brick", {-4, 0.5f});
  H b = Spawn("Wooden crate", {0, 0.5f});
  scene->RunFrames(1);
  EXPECT_TRUE(history->UndoNewest());
  scene->RunFrames(1);
  EXPECT_FALSE(Alive(b));
  EXPECT_TRUE(history->CanRedo());
  H c = Spawn("Anvil", {4, 0.5f});
  scene->RunFrames(1);
  EXPECT_FALSE(history->CanRedo());
  EXPECT_EQ(history->history.size(), 2u);
  EXPECT_FALSE(history->RedoNext());
  Said();
  // Both undos come before a frame runs, so the second must go on to the brick although the anvil
  // was only just taken away.
  EXPECT_TRUE(history->UndoNewest());
  EXPECT_TRUE(history->UndoNewest());
  scene->RunFrames(1);
  EXPECT_FALSE(Alive(c));
  EXPECT_FALSE(Alive(a));
  EXPECT_EQ(Said(), (std::vector<std::string>{"<b>ANVIL</b> removed", "<b>BRICK</b> removed"}));
  // Nothing left: nothing done, nothing said.
  EXPECT_FALSE(history->UndoNewest());
  EXPECT_TRUE(Said().empty());
  // Redo brings them back oldest first, and says so.
  EXPECT_TRUE(history->RedoNext());
  EXPECT_TRUE(history->RedoNext());
  EXPECT_FALSE(history->RedoNext());
  EXPECT_EQ(Said(), (std::vector<std::string>{"<b>BRICK</b> restored", "<b>ANVIL</b> restored"}));
  // The handle to the first anvil is dead by now, so the restored one is asked for through the
  // history.
  EXPECT_EQ(Current().size(), 1u);
  EXPECT_EQ(Current()[0]->GetComponent<game::SerialiseInstructions>()->OriginalSpawnableAsset, "Anvil");
}

// Each case captures some objects, undoes and redoes the newest entry, captures again and compares
// member by member. A redo that merely spawned the catalog item afresh would lose the changed
// health, the heat or the freeze.
TEST_F(HistoryTest, RedoBringsBackTheSameMembers) {
  struct Case {
    const char* what;
    // Makes the entry; returns the roots whose captures must match before the undo and after
    // the redo (empty: the entry's own objects).
    std::function<std::vector<GameObject*>()> create;
    const char* only = nullptr;  // compare only the members of this class
  };
  const Case cases[] = {
      {"a hurt person",
       [this] {
         H o = Spawn("Human", {0, 1.05f});
         scene->RunFrames(1);
         // Changed after the spawn was recorded, so the entry has to pick up the object's state at
         // the time of the undo, not at its creation.
         o->GetComponentsInChildren<game::LimbBehaviour>()[3]->Health = 37;
         return std::vector<GameObject*>{};
       }},
      {"a burning crate",
       [this] {
         H o = Spawn("Wooden crate", {0, 0.5f});
         scene->RunFrames(1);
         auto* p = o->GetComponent<PhysicalBehaviour>();
         p->Ignite(true);
         p->Temperature = 240;
         return std::vector<GameObject*>{};
       }},
      {"a frozen brick",
       [this] {
         H o = Spawn("Brick", {0, 0.5f});
         scene->RunFrames(1);
         // Added directly and not through the menu, so it makes no entry of its own and the
         // brick's spawn stays the newest.
         o->AddComponent<game::FreezeBehaviour>();
         scene->RunFrames(1);
         return std::vector<GameObject*>{};
       }},
      {"a paste of a person and a crate",
       [this] {
         H person = Spawn("Human", {-2, 1.05f});
         H crate = Spawn("Wooden crate", {2, 0.5f});
         scene->RunFrames(1);
         // The copy covers two roots, so the undo and the redo have to handle both pasted objects
         // as one entry.
         EXPECT_TRUE(clipboard->Copy({person.Get(), crate.Get()}, {0, 0}));
         EXPECT_EQ(clipboard->Paste({0, 6}).size(), 2u);
         return std::vector<GameObject*>{};
       }},
      {"an energy wire, kept on the crate it starts on",
       [this] {
         H a = Spawn("Wooden crate", {-2, 0.5f});
         H b = Spawn("Wooden crate", {2, 0.5f});
         scene->RunFrames(1);
         Wire("EnergyWireTool", *a.Get(), *b.Get());
         scene->RunFrames(1);
         // The wire is a component on the first crate, so that crate is the root to capture. It
         // outlives the undo, and the same pointer serves for both captures.
         return std::vector<GameObject*>{a.Get()};
       },
       "EnergyWireBehaviour"},
  };
  using state_compare::Flatten;
  using state_compare::Near;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    history->Clear();
    std::vector<GameObject*> roots = c.create();
    // An empty list means the entry's own objects are compared. These are destroyed by the undo,
    // and must be fetched again after the redo.
    const bool own = roots.empty();
    if (own) roots = Current();
    ASSERT_FALSE(roots.empty());
    const game::ObjectStates before = Capture(roots);
    // Handles are taken before the undo because the raw pointers in roots may not be followed once
    // their objects are gone.
    const std::vector<H> handles(roots.begin(), roots.end());
    ASSERT_EQ(before.size(), roots.size());
    ASSERT_TRUE(history->UndoNewest());
    scene->RunFrames(2);
    if (own) {
      for (const H& o : handles) EXPECT_FALSE(Alive(o));
    }
    const size_t held = history->HeldBytes();  // what the redo needs
    EXPECT_GT(held, 0u);
    ASSERT_TRUE(history->RedoNext());
    // The eighth leaves room for small bookkeeping but not for a kept state: with 8000 bytes held
    // after the undo, fewer than 1000 may remain after the redo.
    EXPECT_LT(history->HeldBytes(), held / 8);  // back in the world: the states are let go
    if (own) roots = Current();
    // Captured before another frame runs, so that simulation has not yet moved or cooled what the
    // redo brought back.
    const game::ObjectStates after = Capture(roots);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
      auto was = Flatten(*before[i]);
      auto is = Flatten(*after[i]);
      // For the wire, both maps are cut down to keys that contain its class name. The crate's
      // other members may have changed in the frames between the captures and say nothing about
      // the redo.
      if (c.only)
        for (auto* m : {&was, &is})
          std::erase_if(*m, [&](const auto& e) { return e.first.find(c.only) == std::string::npos; });
      // Without this, a filter that matched nothing would let the case pass with nothing compared.
      EXPECT_FALSE(was.empty());
      // Equal sizes, together with every old key being found below, mean that the redo neither
      // lost nor added a member.
      EXPECT_EQ(was.size(), is.size());
      for (const auto& [key, value] : was) {
        auto it = is.find(key);
        ASSERT_NE(it, is.end()) << key;
        EXPECT_TRUE(Near(value, it->second)) << key << ": " << value.ToJson() << " then " << it->second.ToJson();
      }
    }
  }
  // The wire came back as a wire: its joint holds the far crate again after it starts.
  scene->RunFrames(1);
  auto wires = scene->FindObjectsOfType<WireBehaviour>();
  ASSERT_EQ(wires.size(), 1u);
  ASSERT_NE(wires[0]->joint(), nullptr);
  EXPECT_NE(wires[0]->joint()->connectedBody(), nullptr);
}

// Builds two crates and a wire between them, then deletes the crate at the wire's far end. It
// walks back past the deletion to the wire and that crate's spawn, and forward again over all
// three. Each entry has to find the objects as rebuilt by its neighbours, since the original ones
// are gone. The second half does the same for freezing.
TEST_F(HistoryTest, DeletionAndFreezingAreTakenBackAndBroughtBack) {
  H a = Spawn("Wooden crate", {-2, 0.5f});
  H b = Spawn("Wooden crate", {2, 0.5f});
  scene->RunFrames(1);
  Wire("EnergyWireTool", *a.Get(), *b.Get());
  scene->RunFrames(1);
  auto* selection = game::SelectionController::Main(*scene);
  ASSERT_NE(selection, nullptr);
  // Just the far crate is selected; the wire sits on the other one, so its removal must follow
  // from losing its end.
  selection->Select(b.Get()->GetComponent<PhysicalBehaviour>(), false);
  Said();
  menu->DeleteSelection();
  scene->RunFrames(2);
  EXPECT_FALSE(Alive(b));
  EXPECT_TRUE(scene->FindObjectsOfType<WireBehaviour>().empty());  // it went with its far end
  EXPECT_EQ(Said(), std::vector<std::string>{"<b>WOODEN CRATE</b> removed"});
  ASSERT_EQ(history->history.size(), 4u);  // a, b, the wire, the deletion

  // Undo puts the crate back and the wire to it.
  ASSERT_TRUE(history->UndoNewest());
  scene->RunFrames(1);
  EXPECT_EQ(Said(), std::vector<std::string>{"<b>WOODEN CRATE</b> restored"});
  auto wires = scene->FindObjectsOfType<WireBehaviour>();
  ASSERT_EQ(wires.size(), 1u);
  ASSERT_NE(wires[0]->joint(), nullptr);
  // The handle b still points to the deleted crate, so the new one is reached through the restored
  // wire.
  H restored = wires[0]->FarObject();
  ASSERT_TRUE(Alive(restored));
  EXPECT_EQ(restored.Get()->GetComponent<game::SerialiseInstructions>()->OriginalSpawnableAsset, "Wooden crate");
  // The older entries follow the restored objects: the wire's, then the crate's own spawn.
  ASSERT_TRUE(history->UndoNewest());
  ASSERT_TRUE(history->UndoNewest());
  scene->RunFrames(1);
  EXPECT_TRUE(scene->FindObjectsOfType<WireBehaviour>().empty());
  EXPECT_FALSE(Alive(restored));
  EXPECT_EQ(Said(), (std::vector<std::string>{"<b>ENERGY WIRE</b> removed", "<b>WOODEN CRATE</b> removed"}));
  // And redo walks forward to the deletion again.
  ASSERT_TRUE(history->RedoNext());
  ASSERT_TRUE(history->RedoNext());
  scene->RunFrames(1);
  EXPECT_EQ(scene->FindObjectsOfType<WireBehaviour>().size(), 1u);
  // The third redo deletes again, and it must hit the crate the first redo made, taking the wire
  // along.
  ASSERT_TRUE(history->RedoNext());
  scene->RunFrames(2);
  EXPECT_TRUE(scene->FindObjectsOfType<WireBehaviour>().empty());
  EXPECT_FALSE(history->CanRedo());
  Said();

  // Freezing through the menu: undo thaws, redo freezes again.
  selection->Select(a.Get()->GetComponent<PhysicalBehaviour>(), false);
  menu->Show({640, 360});
  menu->FreezeAction();
  scene->RunFrames(1);
  ASSERT_NE(a.Get()->GetComponent<game::FreezeBehaviour>(), nullptr);
  ASSERT_TRUE(history->UndoNewest());
  scene->RunFrames(1);
  EXPECT_EQ(a.Get()->GetComponent<game::FreezeBehaviour>(), nullptr);
  ASSERT_TRUE(history->RedoNext());
  scene->RunFrames(1);
  EXPECT_NE(a.Get()->GetComponent<game::FreezeBehaviour>(), nullptr);
  // The list holds the undo and the redo only, so the freezing itself announced nothing. The name
  // keeps its case here, unlike in a removal.
  EXPECT_EQ(Said(), (std::vector<std::string>{"<b>Wooden crate</b> unfrozen again", "<b>Wooden crate</b> frozen again"}));
}

// Checks both limits, first the number of entries and then the bytes held for redoing.
TEST_F(HistoryTest, TheCapsDropTheOldest) {
  history->maxEntries = 3;
  std::vector<H> made;
  // The bricks stand at x = -6, -3, 0, 3 and 6. With room for three entries, the spawns of the
  // first two are forgotten while the bricks themselves stay.
  for (int i = 0; i < 5; ++i) made.emplace_back(Spawn("Brick", {-6.0f + 3.0f * static_cast<float>(i), 0.5f}));
  scene->RunFrames(1);
  EXPECT_EQ(history->history.size(), 3u);
  // The body is empty because the undo does the work; the loop ends when it returns false.
  while (history->UndoNewest()) {
  }
  scene->RunFrames(1);
  EXPECT_TRUE(Alive(made[0]) && Alive(made[1]));  // fell off: no longer taken back
  for (size_t i = 2; i < 5; ++i) EXPECT_FALSE(Alive(made[i])) << i;

  // The bytes: room for one undone crate and a half. Two undone: the oldest entry falls off,
  // then the farthest redo.
  history->Clear();
  history->maxEntries = UndoControllerBehaviour::MaxEntries;
  made.clear();
  for (int i = 0; i < 3; ++i) made.emplace_back(Spawn("Wooden crate", {-3.0f + 3.0f * static_cast<float>(i), 0.5f}));
  scene->RunFrames(1);
  ASSERT_TRUE(history->UndoNewest());
  // What is held with one crate undone, used as the measure for the cap, so the test does not
  // depend on the size of a crate's state.
  const size_t one = history->HeldBytes();
  ASSERT_GT(one, 0u);
  // If one crate takes 1000 bytes, the cap is 1500 and the second undo would need about 2000.
  // Something has to go, and one entry is left.
  history->maxBytes = one + one / 2;
  ASSERT_TRUE(history->UndoNewest());
  EXPECT_EQ(history->history.size(), 1u);
  EXPECT_LE(history->HeldBytes(), history->maxBytes);
  EXPECT_FALSE(history->CanUndo());
  scene->RunFrames(1);
  EXPECT_TRUE(Alive(made[0]));
  EXPECT_TRUE(history->RedoNext());  // the second crate
  EXPECT_FALSE(history->RedoNext());
}

// Entries can outlive their objects. An undo has to step over such entries without a message and
// spend itself on the next one that can still do something.
TEST_F(HistoryTest, AnEntryWhoseObjectsDiedIsPassedOverQuietly) {
  H brick = Spawn("Brick", {-6, 0.5f});
  H crate = Spawn("Wooden crate", {-2, 0.5f});
  scene->RunFrames(1);
  ASSERT_TRUE(clipboard->Copy({crate.Get()}, {0, 0}));
  std::vector<H> first, second;
  for (GameObject* o : clipboard->Paste({4, 0})) first.emplace_back(o);
  for (GameObject* o : clipboard->Paste({8, 0})) second.emplace_back(o);
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(second.size(), 1u);
  // Pasted objects carry no deregistration: their entries outlive them.
  EXPECT_EQ(second[0].Get()->GetComponent<game::DeregisterBehaviour>(), nullptr);
  ASSERT_NE(crate.Get()->GetComponent<game::DeregisterBehaviour>(), nullptr);
  // Both pastes blown away, and the crate with them, by something other than the history.
  scene->Destroy(second[0].Get());
  scene->Destroy(first[0].Get());
  scene->Destroy(crate.Get());
  scene->RunFrames(1);
  // The crate's own entry went with it; the pastes' stay until an undo passes them.
  EXPECT_EQ(history->history.size(), 3u);
  Said();
  EXPECT_TRUE(history->CanUndo());
  // One call passes both dead pastes and takes the brick. The pastes are dropped on the way, so
  // only the brick's entry remains, waiting for a redo.
  EXPECT_TRUE(history->UndoNewest());
  scene->RunFrames(1);
  EXPECT_FALSE(Alive(brick));
  EXPECT_EQ(Said(), std::vector<std::string>{"<b>BRICK</b> removed"});
  EXPECT_EQ(history->history.size(), 1u);
  EXPECT_FALSE(history->CanUndo());

  // A paste that lost only some of its objects still takes back the rest.
  H box = Spawn("Wooden crate", {0, 0.5f});
  scene->RunFrames(1);
  ASSERT_TRUE(clipboard->Copy({box.Get()}, {0, 0}));
  // This copy replaces the one before. Had it been added to it, the paste below would make three
  // objects and not two.
  ASSERT_TRUE(clipboard->Copy({box.Get(), Spawn("Brick", {2, 0.5f})}, {0, 0}));
  std::vector<H> pair;
  for (GameObject* o : clipboard->Paste({0, 5})) pair.emplace_back(o);
  ASSERT_EQ(pair.size(), 2u);
  scene->Destroy(pair[0].Get());
  scene->RunFrames(1);
  Said();
  EXPECT_TRUE(history->UndoNewest());
  scene->RunFrames(1);
  EXPECT_FALSE(Alive(pair[1]));
  EXPECT_EQ(Said(), std::vector<std::string>{"<b>PASTE</b> removed"});
}

// Failed copies and pastes each say why, add no entry, and leave the clipboard as it was.
TEST_F(HistoryTest, EmptyCopyAndEmptyPasteDoNothingAndSaySo) {
  EXPECT_TRUE(clipboard->Paste({0, 0}).empty());
  EXPECT_EQ(Said(), std::vector<std::string>{"Nothing to paste"});
  EXPECT_FALSE(clipboard->Copy({}, {0, 0}));
  EXPECT_EQ(Said(), std::vector<std::string>{"Nothing to copy"});
  EXPECT_FALSE(clipboard->HasCopied());
  clipboard->CopySelection();
  EXPECT_EQ(Said(), std::vector<std::string>{"Nothing selected to copy"});
  EXPECT_TRUE(history->history.empty());

  // The floor came from no catalog item: copying it keeps what was copied before.
  H crate = Spawn("Wooden crate", {0, 0.5f});
  scene->RunFrames(1);
  ASSERT_TRUE(clipboard->Copy({crate.Get()}, {0, 0}));
  Said();
  GameObject* floor = nullptr;
  for (GameObject* r : scene->roots())
    if (r->name == "Floor") floor = r;
  ASSERT_NE(floor, nullptr);
  EXPECT_FALSE(clipboard->Copy({floor}, {0, 0}));
  EXPECT_EQ(Said(), std::vector<std::string>{"Nothing to copy"});
  ASSERT_TRUE(clipboard->HasCopied());
  // One object comes out, so the crate copied earlier survived the refused copy of the floor.
  EXPECT_EQ(clipboard->Paste({4, 0}).size(), 1u);
}

// Drives the history and the clipboard through key events. The steps build on each other: each one
// starts with the brick present or absent as the step before left it.
TEST_F(HistoryTest, TheKeysActOnlyWhenThePlayerMay) {
  auto& input = scene->System<engine::Input>();
  input.UseScript();
  // Holds the modifiers, presses the key and runs a frame, then lets go and runs another. The
  // second frame lets the release be seen before the next chord, so a held Ctrl cannot leak into
  // it.
  auto chord = [&](std::vector<engine::Key> held, engine::Key key) {
    for (engine::Key k : held) input.KeyEvent(k, true);
    input.PressKey(key);
    scene->RunFrames(1);
    for (engine::Key k : held) input.KeyEvent(k, false);
    scene->RunFrames(1);
  };
  using engine::Key;
  Spawn("Brick", {0, 0.5f});
  scene->RunFrames(1);
  struct Step {
    const char* what;
    std::vector<Key> held;
    Key key;
    bool there;  // the brick is in the world afterwards
  } steps[] = {
      {"Z alone does nothing", {}, Key::Z, true},
      {"Ctrl+Z takes it back", {Key::LeftControl}, Key::Z, false},
      {"Ctrl+Y brings it back", {Key::LeftControl}, Key::Y, true},
      {"Ctrl+Z again", {Key::RightControl}, Key::Z, false},
      {"Ctrl+Shift+Z brings it back", {Key::LeftControl, Key::LeftShift}, Key::Z, true},
  };
  // Looks the brick up afresh on each call because every redo makes a new one. With the only entry
  // undone, Current is empty and the answer is false.
  auto there = [&] { return !history->history.empty() && !Current().empty() && Alive(Current()[0]); };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    chord(s.held, s.key);
    EXPECT_EQ(there(), s.there);
  }
  // A quick chord: Ctrl went down a frame before, and comes up with the key before the next.
  chord({Key::LeftControl}, Key::Z);
  ASSERT_FALSE(there());
  input.KeyEvent(Key::LeftControl, true);
  scene->RunFrames(1);
  // The key goes down and up between two frames, so nothing is held any more when the frame runs.
  // The chord has to be recognised from the events, not from the keys' final state.
  input.KeyEvent(Key::Y, true);
  input.KeyEvent(Key::Y, false);
  input.KeyEvent(Key::LeftControl, false);
  scene->RunFrames(1);
  EXPECT_TRUE(there());

  // Not while a menu pauses the world, nor while an interface element blocks it.
  game::Global* g = game::Global::main(*scene);
  g->pausedMenu = true;
  chord({Key::LeftControl}, Key::Z);
  EXPECT_TRUE(there());
  g->pausedMenu = false;
  g->AddUiBlocker();
  // Called directly and not through a key, so this shows that the action itself minds the blocker.
  history->UndoAction();
  EXPECT_TRUE(there());
  // Must match the AddUiBlocker above, or the copy and paste below would be blocked as well.
  g->RemoveUiBlocker();

  // Ctrl+C copies the selection and leaves the camera alone; Ctrl+V pastes at the pointer.
  game::SelectionController::Main(*scene)->Select(Current()[0]->GetComponent<PhysicalBehaviour>(), false);
  chord({Key::LeftControl}, Key::C);
  EXPECT_TRUE(clipboard->HasCopied());
  // Nothing is waiting to be redone here, so the paste adds exactly one entry and drops none.
  const size_t before = history->history.size();
  chord({Key::LeftControl}, Key::V);
  EXPECT_EQ(history->history.size(), before + 1);
  EXPECT_EQ(history->history.back()->displayName, "Paste");

  // Clearing the room empties the history.
  catalog->gameObject().AddComponent<game::ClearButtonBehaviour>()->ClearEverything();
  EXPECT_TRUE(history->history.empty());
  // The position has to go back to -1 with the entries; otherwise it would point into an empty
  // list.
  EXPECT_EQ(history->currentHistoryPosition, -1);
}
