#include <gtest/gtest.h>

#include "platform/ComponentClass.h"
#include "platform/Scene.h"
#include "support/LogCapture.h"
#include "world/Messages.h"

using namespace engine;
using namespace game;

namespace {

// Receivers shaped like the game's: a device whose Use ignores the record, a breakable that
// takes a 2-vector velocity, a fragment-hit handler that takes a float.
class Device : public Component {
  SANDBOX_COMPONENT(Device)
 public:
  int uses = 0;
  std::vector<std::string>* order = nullptr;
  std::string label;
  void Use() {
    ++uses;
    if (order) order->push_back(label);
  }
};
SANDBOX_DEFINE_COMPONENT(Device)
void Device::Describe(ClassBuilder<Device>& c) { c.Handle(msg::Use, &Device::Use); }

class Breakable : public Component {
  SANDBOX_COMPONENT(Breakable)
 public:
  Vec2 velocity{};
  float force = -1;
  int shots = 0;
  void Break(Vec2 v) { velocity = v; }
  void Fragment(float f) { force = f; }
  void OnShot(Shot s) {
    ++shots;
    s.damage = 0;  // changing the copy must not reach other receivers
    (void)s;
  }
};
SANDBOX_DEFINE_COMPONENT(Breakable)
void Breakable::Describe(ClassBuilder<Breakable>& c) {
  c.Handle(msg::Break, &Breakable::Break);
  c.Handle(msg::OnFragmentHit, &Breakable::Fragment);
  c.Handle(msg::Shot, &Breakable::OnShot);
}

class ShotReader : public Component {
  SANDBOX_COMPONENT(ShotReader)
 public:
  float damage = -1;
  void OnShot(const Shot& s) { damage = s.damage; }
};
SANDBOX_DEFINE_COMPONENT(ShotReader)
void ShotReader::Describe(ClassBuilder<ShotReader>& c) { c.Handle(msg::Shot, &ShotReader::OnShot); }

class Killer : public Component {
  SANDBOX_COMPONENT(Killer)
 public:
  GameObject* victim = nullptr;
  void Use() { scene().DestroyImmediate(victim); }
};
SANDBOX_DEFINE_COMPONENT(Killer)
void Killer::Describe(ClassBuilder<Killer>& c) { c.Handle(msg::Use, &Killer::Use); }

// A handler registers only with a declared key, and only with the key's record (or none): each
// of these would otherwise be a handler that is silently never called.
template <class T, class Key, class Fn>
concept Registers = requires(ClassBuilder<T>& c, const Key& key, Fn fn) {
  c.Handle(key, fn);
};
static_assert(Registers<ShotReader, Message<Shot>, void (ShotReader::*)(const Shot&)>);
static_assert(Registers<Device, Message<ActivationPropagation>, void (Device::*)()>);
static_assert(!Registers<ShotReader, const char*, void (ShotReader::*)(const Shot&)>, "no names as text");
static_assert(!Registers<ShotReader, MessageId, void (ShotReader::*)(const Shot&)>, "no bare ids");
static_assert(!Registers<ShotReader, Message<float>, void (ShotReader::*)(const Shot&)>, "record differs");
static_assert(!Registers<ShotReader, Message<>, void (ShotReader::*)(const Shot&)>, "message has none");
static_assert(!Registers<Breakable, Message<Vec3>, void (Breakable::*)(Vec2)>, "no conversions in code");

// And a send carries the key's record or nothing.
template <class Key, class... A>
concept Sends = requires(GameObject& go, const Key& key, const A&... a) {
  go.SendMessage(key, a...);
};
static_assert(Sends<Message<Shot>, Shot> && Sends<Message<Shot>> && Sends<Message<float>, int>);
static_assert(!Sends<Message<Shot>, Zap>);
static_assert(!Sends<Message<>, Shot>);
static_assert(!Sends<MessageId, Shot> && !Sends<const char*, Shot>);

TEST(MessageKeys, ScriptsFindOnlyDeclaredNamesWithTheirRecords) {
  EXPECT_EQ(MessageId::Find("Shot"), msg::Shot.id());
  EXPECT_EQ(msg::Shot.id().record(), KeyOf<Shot>());
  EXPECT_EQ(msg::Slice.id().record(), nullptr);
  EXPECT_FALSE(MessageId::Find("Shoot").valid());
  EXPECT_FALSE(MessageId::Find("shot").valid());
  EXPECT_FALSE(MessageId::Find("").valid());
  // A second key of the same name and record is the same message.
  EXPECT_EQ(Message<Shot>("Shot").id(), msg::Shot.id());
}

TEST(MessageKeysDeathTest, TheSameNameWithAnotherRecordStopsTheProgram) {
  EXPECT_DEATH(Message<float>("Shot"), "\"Shot\" declared with record");
}

struct Messages : ::testing::Test {
  Scene scene;
  testing_support::LogCapture log;
};

TEST_F(Messages, UseReachesParameterlessHandlersAndDropsTheRecord) {
  auto* d = scene.CreateObject("lamp")->AddComponent<Device>();
  d->gameObject().SendMessage(msg::Use, ActivationPropagation(true));
  d->gameObject().SendMessage(msg::Use);
  EXPECT_EQ(d->uses, 2);
}

// What a script line sends: the record as the text gave it, not yet the message's own type.
template <class A>
void SendAsScript(GameObject& go, MessageId id, const A& value) {
  go.Send(id, MessageArg::Of(value), Receiver::Optional);
}

TEST_F(Messages, ArgumentConversions) {
  auto* b = scene.CreateObject("vase")->AddComponent<Breakable>();
  SendAsScript(b->gameObject(), msg::Break.id(), Vec3(3, -4, 9));
  EXPECT_EQ(b->velocity, Vec2(3, -4));
  SendAsScript(b->gameObject(), msg::OnFragmentHit.id(), 25);  // an integer arrives as a float
  EXPECT_FLOAT_EQ(b->force, 25.0f);
  b->gameObject().SendMessage(msg::OnFragmentHit);  // no argument: a one-parameter handler hears nothing
  EXPECT_FLOAT_EQ(b->force, 25.0f);
  SendAsScript(b->gameObject(), msg::Break.id(), std::string("wrong"));  // mismatched type: skipped, logged
  EXPECT_EQ(b->velocity, Vec2(3, -4));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Breakable.Break"));
}

TEST_F(Messages, EachReceiverGetsItsOwnCopyInComponentOrder) {
  GameObject* go = scene.CreateObject("target");
  auto* b = go->AddComponent<Breakable>();
  auto* r = go->AddComponent<ShotReader>();
  go->SendMessage(msg::Shot, Shot({0, 1}, {2, 3}, 7.5f));
  EXPECT_EQ(b->shots, 1);
  EXPECT_FLOAT_EQ(r->damage, 7.5f);
}

TEST_F(Messages, DownwardsIsDepthFirstUpwardsIsNearestFirst) {
  std::vector<std::string> order;
  GameObject* root = scene.CreateObject("root");
  GameObject* a = scene.CreateObject("a", root);
  GameObject* a1 = scene.CreateObject("a1", a);
  GameObject* b = scene.CreateObject("b", root);
  for (GameObject* go : {root, a, a1, b}) {
    auto* d = go->AddComponent<Device>();
    d->order = &order;
    d->label = go->name;
  }
  root->SendMessageDownwards(msg::Use, ActivationPropagation(root));
  EXPECT_EQ(order, (std::vector<std::string>{"root", "a", "a1", "b"}));
  order.clear();
  a1->SendMessageUpwards(msg::Use);
  EXPECT_EQ(order, (std::vector<std::string>{"a1", "a", "root"}));
  order.clear();
  a->SetActive(false);  // inactive objects hear nothing, going down or up
  root->SendMessageDownwards(msg::Use);
  EXPECT_EQ(order, (std::vector<std::string>{"root", "b"}));
  order.clear();
  a1->SendMessageUpwards(msg::Use);
  EXPECT_EQ(order, (std::vector<std::string>{"root"}));
}

TEST_F(Messages, RequiredReceiverLogsWhenNobodyAnswers) {
  GameObject* go = scene.CreateObject("rock");
  go->AddComponent<Breakable>();
  go->SendMessage(msg::Shocked, Zap(Vec3(1, 2, 0)), Receiver::Required);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Shocked\""));
  log.Clear();
  go->SendMessage(msg::Suspended);  // optional and unanswered: silent
  go->SendMessage(msg::Shot, Shot(), Receiver::Required);  // answered: silent
  EXPECT_TRUE(log.Empty());
  go->SetActive(false);
  go->SendMessage(msg::Shot, Shot(), Receiver::Required);  // to a deactivated object: not delivered
  EXPECT_EQ(go->GetComponent<Breakable>()->shots, 1);
}

TEST_F(Messages, AHandlerMayDestroyALaterSiblingWhileTheMessageTravels) {
  GameObject* root = scene.CreateObject("root");
  GameObject* a = scene.CreateObject("a", root);
  GameObject* b = scene.CreateObject("b", root);
  auto* killer = a->AddComponent<Killer>();
  killer->victim = b;
  auto* bd = b->AddComponent<Device>();
  Handle<Device> hb(bd);
  root->SendMessageDownwards(msg::Use);
  EXPECT_FALSE(hb);
  EXPECT_EQ(root->children().size(), 1u);
}

TEST(Records, DecalSizeAndActivationPaths) {
  DecalInstruction tiny(Decals::HumanBlood(), {1, 2}, 0.01f);
  EXPECT_FLOAT_EQ(tiny.size(), 0.05f);
  EXPECT_EQ(tiny.type(), Decals::Get(0));
  EXPECT_FALSE(Decals::AlienBlood() == Decals::HumanBlood());

  Scene scene;
  GameObject* a = scene.CreateObject("a");
  GameObject* b = scene.CreateObject("b");
  ActivationPropagation none;
  EXPECT_FALSE(none.Contains(a));
  EXPECT_EQ(none.Traversed, 0);
  ActivationPropagation fromA(a);
  EXPECT_TRUE(fromA.Contains(a));
  EXPECT_EQ(fromA.Traversed, 1);
  ActivationPropagation user(true);
  EXPECT_TRUE(user.Direct);
  EXPECT_FALSE(user.Contains(a));
  ActivationPropagation branched = fromA.Branch(b);
  EXPECT_TRUE(branched.Contains(a) && branched.Contains(b));
  EXPECT_FALSE(fromA.Contains(b));  // the original path is untouched
  EXPECT_FALSE(branched.Direct);
  EXPECT_EQ(branched.Traversed, 1);
  EXPECT_EQ(ActivationPropagation::MaximumPropagations, 256);
}

TEST(Records, LongActivationPathsKeepEveryObjectAndBranchApart) {
  Scene scene;
  std::vector<GameObject*> objects;
  for (int i = 0; i < 600; ++i) objects.push_back(scene.CreateObject("o" + std::to_string(i)));
  // A chain through the first 500; two siblings branch off its end.
  ActivationPropagation chain(false);
  for (int i = 0; i < 500; ++i) chain = chain.Branch(objects[i]);
  ActivationPropagation left = chain.Branch(objects[500]), right = chain.Branch(objects[501]);
  for (int i = 0; i < 500; ++i) ASSERT_TRUE(chain.Contains(objects[i]) && left.Contains(objects[i])) << i;
  for (int i = 500; i < 600; ++i) EXPECT_FALSE(chain.Contains(objects[i])) << i;
  EXPECT_TRUE(left.Contains(objects[500]));
  EXPECT_FALSE(left.Contains(objects[501]));
  EXPECT_FALSE(right.Contains(objects[500]));
  EXPECT_EQ(chain.PathLength(), 500u);
  EXPECT_EQ(chain.Branch(objects[3]).PathLength(), 500u) << "a root already passed is not added twice";

  // A path through a vast contraption is freed without one link's destructor calling the next
  // (a few hundred thousand deep would run out of stack).
  GameObject* fresh = scene.CreateObject("fresh");
  ActivationPropagation deep(false);
  for (int i = 0; i < 300000; ++i) deep.Path = std::make_shared<ActivationPropagation::PathLink>(
      ActivationPropagation::PathLink{static_cast<uint64_t>(i) + 1'000'000'000, deep.Path, {}});
  EXPECT_FALSE(deep.Contains(fresh));
  deep = ActivationPropagation();
  EXPECT_EQ(deep.PathLength(), 0u);
}

}  // namespace
