// Capture and rebuild: what a snapshot keeps, how references come back, mirroring.
#include <cmath>
#include <functional>
#include <map>

#include "bodies/LimbBehaviour.h"
#include "circuitry/ButtonBehaviour.h"
#include "circuitry/GateBehaviour.h"
#include "contraptions/ContraptionFile.h"
#include "contraptions/ContraptionFixture.h"
#include "contraptions/JointSerialisationHelper.h"
#include "contraptions/ObjectState.h"
#include "contraptions/StateCompare.h"
#include "physics/PhysicalBehaviour.h"
#include "platform/physics/Joint2D.h"
#include "tools/FreezeBehaviour.h"
#include "tools/UseWireTool.h"
#include "weapons/FirearmBehaviour.h"
#include "wires/WireBehaviour.h"

using engine::GameObject;
using engine::Value;
using engine::Vec2;
using game::ObjectStateConverter;
using game::ObjectStates;
using state_compare::Flatten;
using state_compare::Near;

namespace {

// A component of this test that points at other objects, so references can be followed.
class PointerBehaviour : public engine::Component {
  SANDBOX_COMPONENT(PointerBehaviour)
 public:
  // A reference to an object, next to one to a component below: the two kinds that have to find
  // their way back after a rebuild.
  engine::Handle<GameObject> Target;
  engine::Handle<game::PhysicalBehaviour> Body;
  float Weight = 0;
};
SANDBOX_DEFINE_COMPONENT(PointerBehaviour)
void PointerBehaviour::Describe(engine::ClassBuilder<PointerBehaviour>& c) {
  // The member names given here are the ones that the class's lookup, and so Set and Get below, go
  // by.
  c.Member("Target", &PointerBehaviour::Target);
  c.Member("Body", &PointerBehaviour::Body);
  c.Member("Weight", &PointerBehaviour::Weight);
}

// Writes a member by its described name, with the conversion and checks of the engine's own
// setter. It returns void because the fatal assertions need that; a failure leaves this function
// only, and the calling test runs on.
void Set(engine::Component& c, const std::string& member, const Value& v) {
  const engine::MemberInfo* m = c.GetClass().FindMember(member);
  ASSERT_NE(m, nullptr) << member;
  std::string error;
  ASSERT_TRUE(m->set(c, v, error)) << error;
}

// An unknown name gives an empty Value, so a comparison in the test fails instead of following a
// null pointer.
Value Get(const engine::Component& c, const std::string& member) {
  const engine::MemberInfo* m = c.GetClass().FindMember(member);
  return m ? m->get(c) : Value();
}

}  // namespace

// Wraps the two directions of the converter for the tests: Capture turns objects into states,
// Rebuild turns states into new objects, and ThroughFile can be put between them to include the
// file format.
class ObjectStateTest : public ContraptionFixture {
 protected:
  void SetUp() override {
    ContraptionFixture::SetUp();
    // Asks for the test component's class up front, before a rebuild has to find it by name.
    PointerBehaviour::StaticClass();
  }
  ObjectStates Capture(const std::vector<GameObject*>& objects, Vec2 origin) {
    ObjectStates states;
    std::string error;
    EXPECT_TRUE(ObjectStateConverter::Convert(objects, origin, states, error)) << error;
    return states;
  }
  // Places the states relative to the given point and returns the new roots, which the tests match
  // to the states by index.
  std::vector<GameObject*> Rebuild(const ObjectStates& states, Vec2 at, bool flipped = false) {
    std::vector<GameObject*> made;
    std::string error;
    EXPECT_TRUE(ObjectStateConverter::Convert(*scene, catalog->Catalog, states, at, flipped, made, error))
        << error;
    return made;
  }
  // Through the object file as a save and a load would take it.
  static ObjectStates ThroughFile(const ObjectStates& states) {
    // Encodes and decodes in memory, so the format is exercised without writing a file.
    ObjectStates back;
    std::string error;
    EXPECT_TRUE(game::ContraptionFile::DecodeBytes(game::ContraptionFile::EncodeBytes(states), back, error))
        << error;
    return back;
  }
};

// Each case spawns an item, changes it, captures it, sends the states through the file format and
// rebuilds them elsewhere. The rebuilt objects are captured again and compared key by key with the
// first capture; then the case's own check looks at the live components.
TEST_F(ObjectStateTest, RoundTripThroughTheFileKeepsEveryCapturedMember) {
  struct Case {
    const char* what;
    const char* item;
    bool flipped;
    std::function<void(GameObject&)> prepare;
    std::function<void(GameObject&)> check;  // on the rebuilt object
  };
  // What a case's preparation spawns besides its item is captured along with it, in this order;
  // its check finds the rebuilt ones in the same order after the item.
  std::vector<GameObject*> company, rebuilt;
  // Makes a use wire between the positions of two objects. Its assertion leaves only this lambda,
  // so a failure is reported while the case goes on.
  auto wire = [this](game::PhysicalBehaviour* from, GameObject& to) {
    auto* tool = scene->CreateObject("Wires")->AddComponent<game::UseWireTool>();
    ASSERT_NE(tool->MakeWire(from, from->transform().position().xy(), to.GetComponent<engine::Rigidbody2D>(),
                             to.transform().position().xy()),
              nullptr);
  };
  const Case cases[] = {
      {"a hurt person", "Human", false,
       [](GameObject& o) {
         auto limbs = o.GetComponentsInChildren<game::LimbBehaviour>();
         ASSERT_GT(limbs.size(), 3u);
         Set(*limbs[3], "Health", 37.0);
       },
       [](GameObject& o) {
         EXPECT_FLOAT_EQ(o.GetComponentsInChildren<game::LimbBehaviour>()[3]->Health, 37);
       }},
      {"a burning crate", "Wooden crate", false,
       [](GameObject& o) {
         auto* p = o.GetComponent<game::PhysicalBehaviour>();
         Set(*p, "OnFire", true);
         Set(*p, "burnIntensity", 0.6);
         Set(*p, "Temperature", 240.0);
       },
       [](GameObject& o) {
         auto* p = o.GetComponent<game::PhysicalBehaviour>();
         EXPECT_EQ(Get(*p, "OnFire"), Value(true));
         // Compared with a tolerance, since 0.6 has no exact binary form and may be rounded on its
         // way through the member and the file.
         EXPECT_TRUE(Near(Get(*p, "burnIntensity"), 0.6));
         EXPECT_TRUE(Near(Get(*p, "Temperature"), 240.0));
       }},
      {"a gun set to automatic", "Pistol", false,
       [](GameObject& o) {
         auto* gun = o.GetComponentInChildren<game::FirearmBehaviour>();
         ASSERT_NE(gun, nullptr);
         Set(*gun, "Automatic", true);
         Set(*gun, "BulletsPerShot", 3);
       },
       [](GameObject& o) {
         auto* gun = o.GetComponentInChildren<game::FirearmBehaviour>();
         EXPECT_TRUE(gun->Automatic);
         EXPECT_EQ(gun->BulletsPerShot, 3);
       }},
      {"a frozen brick on its own layer", "Brick", false,
       [](GameObject& o) {
         o.AddComponent<game::FreezeBehaviour>();
         o.AddComponent<game::LayerSerialisationBehaviour>()->Layer = 10;
       },
       [](GameObject& o) {
         EXPECT_NE(o.GetComponent<game::FreezeBehaviour>(), nullptr);
         ASSERT_NE(o.GetComponent<game::LayerSerialisationBehaviour>(), nullptr);
         // The check runs before a frame does, so it is about the stored layer number and not
         // about any effect of it.
         EXPECT_EQ(o.GetComponent<game::LayerSerialisationBehaviour>()->Layer, 10);
       }},
      {"a mirrored cone", "Traffic cone", true, [](GameObject&) {},
       [](GameObject& o) { EXPECT_LT(o.transform().localScale().x, 0); }},
      // The gate lets a signal through at 40 only with the lowered threshold it was saved with.
      {"a button wired through a gate to a pistol", "Button", false,
       [&](GameObject& button) {
         GameObject* gate = Spawn("Gate", {5, 2});
         GameObject* pistol = Spawn("Pistol", {7, 2});
         ASSERT_TRUE(gate && pistol);
         // This order fixes the indices in the check: the button is 0, the gate 1 and the pistol
         // 2.
         company = {gate, pistol};
         scene->RunFrames(1);
         gate->GetComponent<game::GateBehaviour>()->SetThreshold(25);
         // The wire starts on the object that carries the ButtonBehaviour, which may be a child of
         // the spawned root. That is why the check searches the children for wires.
         wire(button.GetComponentInChildren<game::ButtonBehaviour>()
                  ->gameObject()
                  .GetComponent<game::PhysicalBehaviour>(),
              *gate);
         wire(gate->GetComponent<game::PhysicalBehaviour>(), *pistol);
         scene->RunFrames(2);
       },
       [&](GameObject& button) {
         ASSERT_EQ(rebuilt.size(), 3u);
         auto* gate = rebuilt[1]->GetComponent<game::GateBehaviour>();
         auto* gun = rebuilt[2]->GetComponentInChildren<game::FirearmBehaviour>();
         ASSERT_TRUE(gate && gun);
         EXPECT_FLOAT_EQ(gate->Threshold, 25);
         scene->RunFrames(2);  // the wires are built as they start
         auto* cap = button.GetComponentInChildren<game::ButtonBehaviour>();
         // True if a wire anywhere under the first object ends at the second. Comparing addresses
         // tells the rebuilt gate and pistol from the originals, which are still in the scene.
         auto wired = [](GameObject& from, GameObject& to) {
           for (auto* w : from.GetComponentsInChildren<game::WireBehaviour>())
             if (w->FarObject() == &to) return true;
           return false;
         };
         EXPECT_TRUE(wired(button, *rebuilt[1])) << "the button's wire relinks to the rebuilt gate";
         EXPECT_TRUE(wired(*rebuilt[1], *rebuilt[2])) << "the gate's wire relinks to the rebuilt pistol";
         cap->HoldDown(true);
         // The charge is set again before every frame, so it cannot run down during the 40 frames.
         // At 40 it stays above the restored threshold of 25.
         for (int i = 0; i < 40; ++i) {
           gate->gameObject().GetComponent<game::PhysicalBehaviour>()->SetCharge(40);
           scene->RunFrames(1);
         }
         cap->HoldDown(false);
         EXPECT_GE(gun->bulletsFired, 1) << "the press reaches the pistol through the gate";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Any mirroring happens here, at the first spawn. The rebuild is not told to flip, so the
    // cone's negative scale has to come from the states.
    GameObject* original = Spawn(c.item, {3, 2}, c.flipped);
    ASSERT_NE(original, nullptr);
    scene->RunFrames(1);
    // Emptied before the preparation, which fills it for the one case that needs more objects.
    company.clear();
    c.prepare(*original);
    std::vector<GameObject*> originals{original};
    originals.insert(originals.end(), company.begin(), company.end());
    const ObjectStates states = Capture(originals, {0, 0});
    ASSERT_EQ(states.size(), originals.size());
    std::vector<GameObject*> made = Rebuild(ThroughFile(states), {20, 0});
    ASSERT_EQ(made.size(), originals.size());
    // Captured again before anything runs, it holds what the first capture held.
    const ObjectStates again = Capture(made, {20, 0});
    ASSERT_EQ(again.size(), states.size());
    for (size_t i = 0; i < states.size(); ++i) {
      const auto before = Flatten(*states[i]);
      const auto after = Flatten(*again[i]);
      for (const auto& [key, value] : before) {
        auto it = after.find(key);
        if (it == after.end()) {
          // Reports the loss and goes on, so a single run lists all the missing members.
          ADD_FAILURE() << key << " is lost";
          continue;
        }
        EXPECT_TRUE(Near(value, it->second))
            << key << ": " << value.ToJson() << " became " << it->second.ToJson();
      }
      EXPECT_EQ(before.size(), after.size());
    }
    // Set before the check is called, because the button's check reads its gate and pistol from
    // here.
    rebuilt = made;
    c.check(*made[0]);
    // Both sets are removed and a frame is run, so that the next case starts without them.
    for (GameObject* o : originals) scene->Destroy(o);
    for (GameObject* o : made) scene->Destroy(o);
    scene->RunFrames(1);
  }
}

// The first brick points forward to the second, which is not built yet if objects are made in
// order, and the third points back to the first. The third also points at a brick that is not
// captured, and that reference must come back empty.
TEST_F(ObjectStateTest, ReferencesRelinkAmongTheRebuiltObjectsOnly) {
  GameObject* a = Spawn("Brick", {0, 1});
  GameObject* b = Spawn("Brick", {2, 1});
  GameObject* c = Spawn("Brick", {4, 1});
  GameObject* outside = Spawn("Brick", {8, 1});
  scene->RunFrames(1);
  auto* pa = a->AddComponent<PointerBehaviour>();
  pa->Target = b;
  pa->Body = b->GetComponent<game::PhysicalBehaviour>();
  pa->Weight = 4;
  auto* pc = c->AddComponent<PointerBehaviour>();
  pc->Target = outside;
  pc->Body = a->GetComponent<game::PhysicalBehaviour>();  // back to the first one
  const ObjectStates states = Capture({a, b, c}, {0, 0});
  ASSERT_EQ(states.size(), 3u);
  std::vector<GameObject*> made = Rebuild(ThroughFile(states), {0, 10});
  ASSERT_EQ(made.size(), 3u);

  auto* ra = made[0]->GetComponent<PointerBehaviour>();
  auto* rc = made[2]->GetComponent<PointerBehaviour>();
  ASSERT_NE(ra, nullptr);
  ASSERT_NE(rc, nullptr);
  // The new second brick, not the original, which is still in the scene and could be picked by
  // mistake.
  EXPECT_EQ(ra->Target.Get(), made[1]);
  EXPECT_EQ(ra->Body.Get(), made[1]->GetComponent<game::PhysicalBehaviour>());
  EXPECT_FLOAT_EQ(ra->Weight, 4);
  EXPECT_EQ(rc->Body.Get(), made[0]->GetComponent<game::PhysicalBehaviour>());
  // The object outside the set is still in the world, but a rebuild never reaches it.
  EXPECT_EQ(rc->Target.Get(), nullptr);
  EXPECT_TRUE(Logged("Target at ")) << "the dropped reference names its field";
  EXPECT_TRUE(Logged("No object with identity"));
}

// Rebuilds one person twice from the same states, plain and mirrored. Only the root should change
// when mirrored; the limbs keep their local positions and rotations, since the root's negative
// scale already turns them over.
TEST_F(ObjectStateTest, MirroredRebuildMirrorsAboutThePointAndKeepsThePartsInPlace) {
  GameObject* person = Spawn("Human", {3, 1.05f});
  scene->RunFrames(1);
  person->transform().SetRotation(30);
  const ObjectStates states = Capture({person}, {0, 0});
  ASSERT_EQ(states.size(), 1u);
  for (bool flipped : {false, true}) {
    SCOPED_TRACE(flipped ? "mirrored" : "as saved");
    GameObject* made = Rebuild(states, {10, 0}, flipped).at(0);
    const float sign = flipped ? -1.0f : 1.0f;
    // A person at x = 3 lands at 13 when rebuilt as saved about x = 10, and at 7 when mirrored.
    EXPECT_NEAR(made->transform().position().x, 10 + sign * person->transform().position().x, 1e-3);
    EXPECT_NEAR(made->transform().position().y, person->transform().position().y, 1e-3);
    EXPECT_NEAR(made->transform().localScale().x, sign * person->transform().localScale().x, 1e-5);
    // Angles are compared modulo a full turn: a mirrored 30 may be reported as -30 or as 330, and
    // both leave a remainder of 0.
    EXPECT_NEAR(std::remainder(made->transform().localRotation() - sign * 30, 360.0f), 0, 1e-3);
    for (auto* limb : person->GetComponentsInChildren<game::LimbBehaviour>()) {
      // Cuts off the root's name and the separator after it, which leaves a path that can be
      // looked up under the rebuilt root.
      const std::string path = limb->gameObject().Path().substr(person->name.size() + 1);
      GameObject* twin = made->FindChild(path);
      ASSERT_NE(twin, nullptr) << path;
      const engine::Vec3 want = limb->transform().localPosition(), got = twin->transform().localPosition();
      EXPECT_NEAR(got.x, want.x, 1e-3) << path;
      EXPECT_NEAR(got.y, want.y, 1e-3) << path;
      EXPECT_NEAR(
          std::remainder(twin->transform().localRotation() - limb->transform().localRotation(), 360.0f), 0,
          1e-2)
          << path;
    }
  }
}

TEST_F(ObjectStateTest, CaptureTakesEachSpawnedRootOnceAndNothingElse) {
  GameObject* person = Spawn("Human", {0, 1.05f});
  scene->RunFrames(1);
  auto limbs = person->GetComponentsInChildren<game::LimbBehaviour>();
  ASSERT_GT(limbs.size(), 2u);
  GameObject* floor = scene->Find("Floor");
  ASSERT_NE(floor, nullptr);
  // Two limbs of the same person with the floor between them. The limbs lead to one shared root,
  // which is taken once, and the floor is left out, so a single state remains.
  const ObjectStates states = Capture({&limbs[1]->gameObject(), floor, &limbs[2]->gameObject()}, {0, 0});
  ASSERT_EQ(states.size(), 1u);
  EXPECT_EQ(states[0]->SpawnableAssetName, "Human");
  EXPECT_EQ(states[0]->Children.size(),
            person->GetComponent<game::SerialiseInstructions>()->RelevantTransforms.size());

  // Two parts on one path make the object uncapturable, and the capture says which.
  GameObject* twin = scene->CreateObject(limbs[1]->gameObject().name, limbs[1]->gameObject().parent());
  // The new part has to be listed here as well, since the number of captured children follows this
  // list.
  person->GetComponent<game::SerialiseInstructions>()->RelevantTransforms.emplace_back(twin);
  ObjectStates failed;
  std::string error;
  EXPECT_FALSE(ObjectStateConverter::Convert({person}, {0, 0}, failed, error));
  EXPECT_NE(error.find(" duplicate found"), std::string::npos) << error;
  // A failed capture hands back nothing, not the part it had finished.
  EXPECT_TRUE(failed.empty());
}

// A rebuild starts from the catalog item, whose joints are whole. The saved mark has to remove the
// joint again once the object starts.
TEST_F(ObjectStateTest, AJointThatHadBrokenIsRemovedAgainAfterTheRebuild) {
  GameObject* person = Spawn("Human", {0, 1.05f});
  scene->RunFrames(1);
  GameObject* limb = nullptr;
  // Any limb with a joint will do; the loop keeps the last one it finds.
  for (auto* l : person->GetComponentsInChildren<game::LimbBehaviour>())
    if (l->gameObject().GetComponent<engine::Joint2D>()) limb = &l->gameObject();
  ASSERT_NE(limb, nullptr);
  auto* helper = limb->AddComponent<game::JointSerialisationHelper>();
  // The helper found the joint on its own object when it was added, without being told.
  ASSERT_EQ(helper->Joint.Get(), limb->GetComponent<engine::Joint2D>());
  // Only the mark is set and the original's joint stays, so the joint's removal on the copy can
  // only come from the saved mark.
  helper->Broken = true;
  const std::string path = limb->Path().substr(person->name.size() + 1);
  GameObject* made = Rebuild(ThroughFile(Capture({person}, {0, 0})), {6, 0}).at(0);
  GameObject* twin = made->FindChild(path);
  ASSERT_NE(twin, nullptr);
  ASSERT_NE(twin->GetComponent<game::JointSerialisationHelper>(), nullptr);
  EXPECT_NE(twin->GetComponent<engine::Joint2D>(), nullptr) << "still there until the object starts";
  scene->RunFrames(1);
  EXPECT_EQ(twin->GetComponent<engine::Joint2D>(), nullptr);
}

// An unknown asset must stop the whole rebuild, not just the object that names it.
TEST_F(ObjectStateTest, ASnapshotNamingAnAssetThisGameLacksBuildsNothing) {
  GameObject* brick = Spawn("Brick", {0, 1});
  scene->RunFrames(1);
  ObjectStates states = Capture({brick, Spawn("Anvil", {3, 1})}, {0, 0});
  ASSERT_EQ(states.size(), 2u);
  // The captured state is held by a shared pointer, so a copy is renamed and put in its place,
  // leaving the captured one as it was.
  auto renamed = std::make_shared<game::ObjectState>(*states[1]);
  renamed->SpawnableAssetName = "Flux capacitor";
  // The unknown asset comes second on purpose: the brick before it could be built, and would be
  // left behind if objects were made before all the names were checked.
  states[1] = renamed;
  const size_t before = LiveRoots();
  std::vector<GameObject*> made;
  std::string error;
  EXPECT_FALSE(ObjectStateConverter::Convert(*scene, catalog->Catalog, states, {0, 5}, false, made, error));
  EXPECT_EQ(error, "SpawnableAsset Flux capacitornot found");
  EXPECT_TRUE(made.empty());
  // Counted in the world as well as in the returned list, which would not show an object that was
  // made and then forgotten.
  EXPECT_EQ(LiveRoots(), before);
}
