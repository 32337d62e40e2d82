// Activation signals across propagation wires: each hop's delay, held signals, user signals,
// loops, the pause, the hold helpers, and a lattice that must not multiply its signals.
#include <string>
#include <vector>

#include "platform/render/LineRenderer.h"
#include "tools/UseWireTool.h"
#include "wires/UseWireBehaviour.h"
#include "wires/WireTestWorld.h"

namespace wires_test {
namespace {

using game::ActivationPropagation;
using game::PhysicalBehaviour;

struct Propagation : WireWorld {
  game::WireBehaviour* Link(PhysicalBehaviour* a, PhysicalBehaviour* b) {
    game::WireBehaviour* w = Wire<game::UseWireTool>(a, b);
    EXPECT_NE(w, nullptr);
    return w;
  }
  // A row of kinematic crates, 2 apart.
  std::vector<PhysicalBehaviour*> Row(int n, float y = 0) {
    std::vector<PhysicalBehaviour*> out;
    for (int i = 0; i < n; ++i) out.push_back(Crate(("c" + std::to_string(i)).c_str(), {2.0f * i, y}, true));
    return out;
  }
  void Use(PhysicalBehaviour* p, const ActivationPropagation& r = {}) {
    p->gameObject().SendMessageDownwards(game::msg::Use, r);
  }
};

TEST_F(Propagation, EachHopWaitsTheSendingObjectsDelay) {
  struct Case {
    float first, second;
  } cases[] = {{0.1f, 0.1f}, {0.1f, 0.3f}, {0.5f, 0}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.first) + " then " + std::to_string(c.second));
    auto row = Row(3);
    Link(row[0], row[1]);
    Link(row[1], row[2]);
    row[0]->ActivationPropagationDelay = c.first;
    row[1]->ActivationPropagationDelay = c.second;
    Frames(1);
    double sent = scene.time().time;
    Use(row[0]);
    Seconds(1.5);
    ASSERT_EQ(Log(row[1]).Count("Use"), 1);
    ASSERT_EQ(Log(row[2]).Count("Use"), 1);
    EXPECT_NEAR(Log(row[1]).heard[0].at - sent, c.first, kFrame * 1.01);
    EXPECT_NEAR(Log(row[2]).heard[0].at - sent, c.first + c.second, 2 * kFrame * 1.01);
    for (auto* p : row) scene.Destroy(&p->gameObject());
    Frames(1);
  }
}

TEST_F(Propagation, ANegativeDelayHoldsSignalsThatArriveWhileItLasts) {
  auto row = Row(2);
  game::WireBehaviour* wire = Link(row[0], row[1]);
  Frames(1);
  row[0]->ActivationPropagationDelay = -1;
  Use(row[0]);
  Seconds(0.5);
  EXPECT_EQ(Log(row[1]).Count("Use"), 0);
  // Lifting the hold later does not bring the held signal back.
  row[0]->ActivationPropagationDelay = 0.1f;
  Seconds(0.5);
  EXPECT_EQ(Log(row[1]).Count("Use"), 0);
  // The delay is read on arrival: a signal already waiting is delivered even if the hold comes after.
  Use(row[0]);
  Frames(1);
  row[0]->HaltPropagation();
  Seconds(0.5);
  EXPECT_EQ(Log(row[1]).Count("Use"), 1);
  EXPECT_GT(wire->lineRenderer->propertyBlock().GetFloat(game::UseWireBehaviour::GlowValue), 0)
      << "the line pulses from its delivery";
}

TEST_F(Propagation, HaltNextPropagationLetsThisFramesSignalsThrough) {
  auto row = Row(2);
  Link(row[0], row[1]);
  Frames(1);
  row[0]->HaltNextPropagation();
  Use(row[0]);
  Frames(1);
  Use(row[0]);
  Seconds(0.5);
  EXPECT_EQ(Log(row[1]).Count("Use"), 1);
  EXPECT_LT(row[0]->ActivationPropagationDelay, 0);
}

TEST_F(Propagation, UserSignalsPassOnlyWhereTheObjectSendsThem) {
  struct Case {
    bool sendUser, direct;
    int delivered;
  } cases[] = {{true, true, 1}, {false, true, 0}, {false, false, 1}};
  for (const Case& c : cases) {
    auto row = Row(2);
    Link(row[0], row[1]);
    row[0]->SendUserPropagation = c.sendUser;
    Frames(1);
    Use(row[0], ActivationPropagation(c.direct));
    Seconds(0.5);
    EXPECT_EQ(Log(row[1]).Count("Use"), c.delivered) << c.sendUser << c.direct;
    for (auto* p : row) scene.Destroy(&p->gameObject());
    Frames(1);
  }
}

TEST_F(Propagation, WhatEachMessageBecomesAcrossAWire) {
  struct Case {
    const char* sent;
    const char* arrives;  // null: nothing crosses
  } cases[] = {{"Use", "Use"},
               {"UseContinuous", "UseContinuous"},
               {"UseStop", nullptr},
               {"IsolatedActivation", "Use"},
               {"IsolatedContinuousActivation", "UseContinuous"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sent);
    auto row = Row(2);
    Link(row[0], row[1]);
    Frames(1);
    engine::GameObject& go = row[0]->gameObject();
    std::string s = c.sent;
    if (s == "Use") go.SendMessage(game::msg::Use, ActivationPropagation{});
    if (s == "UseContinuous") go.SendMessage(game::msg::UseContinuous, ActivationPropagation{});
    if (s == "UseStop") go.SendMessage(game::msg::UseStop, ActivationPropagation{});
    if (s == "IsolatedActivation") go.SendMessage(game::msg::IsolatedActivation);
    if (s == "IsolatedContinuousActivation") go.SendMessage(game::msg::IsolatedContinuousActivation);
    Seconds(0.5);
    const auto& heard = Log(row[1]).heard;
    if (c.arrives) {
      ASSERT_EQ(heard.size(), 1u);
      EXPECT_EQ(heard[0].message, c.arrives);
    } else {
      EXPECT_TRUE(heard.empty());
    }
    // The device's own components heard what was sent to it, isolated or not.
    EXPECT_EQ(Log(row[0]).heard.size(), s.starts_with("Isolated") ? 0u : 1u);
    for (auto* p : row) scene.Destroy(&p->gameObject());
    Frames(1);
  }
}

TEST_F(Propagation, ASignalReachesTheChildrenOfTheFarEnd) {
  auto row = Row(2);
  engine::GameObject* child = scene.CreateObject("child", &row[1]->gameObject());
  auto* childLog = child->AddComponent<SignalLog>();
  Link(row[0], row[1]);
  Frames(1);
  Use(row[0]);
  Seconds(0.5);
  EXPECT_EQ(childLog->Count("Use"), 1);
}

TEST_F(Propagation, LoopsEndBeforeAnyRootIsVisitedTwice) {
  // A -> B -> C -> A, and B -> A: a signal from A reaches B and C once each and never comes back.
  auto row = Row(3);
  Link(row[0], row[1]);
  Link(row[1], row[2]);
  Link(row[2], row[0]);
  Link(row[1], row[0]);
  for (auto* p : row) p->ActivationPropagationDelay = 0;
  Frames(1);
  Use(row[0]);
  Seconds(2);
  EXPECT_EQ(Log(row[0]).Count("Use"), 1);  // only the signal that started it
  EXPECT_EQ(Log(row[1]).Count("Use"), 1);
  EXPECT_EQ(Log(row[2]).Count("Use"), 1);
}

TEST_F(Propagation, AWireBetweenPartsOfOneRootNeverDelivers) {
  PhysicalBehaviour* body = Crate("body", {0, 0}, true);
  PhysicalBehaviour* arm = Crate("arm", {2, 0}, true);
  arm->transform().SetParent(&body->transform());
  Link(arm, body);
  Frames(1);
  arm->gameObject().SendMessage(game::msg::Use, ActivationPropagation{});
  Seconds(0.5);
  EXPECT_EQ(Log(body).Count("Use"), 0);
}

TEST_F(Propagation, APauseHoldsASignalUntilItEnds) {
  auto row = Row(2);
  Link(row[0], row[1]);
  Frames(1);
  global->SetPaused(true);
  Seconds(2);  // the time scale eases down to nothing
  Use(row[0]);
  Seconds(3);
  EXPECT_EQ(Log(row[1]).Count("Use"), 0);
  global->SetPaused(false);
  Seconds(1);
  EXPECT_EQ(Log(row[1]).Count("Use"), 1);
}

TEST_F(Propagation, ADiamondReachesItsFarCornerOncePerPath) {
  // A -> B -> D and A -> C -> D: D hears both paths.
  PhysicalBehaviour* a = Crate("A", {0, 0}, true);
  PhysicalBehaviour* b = Crate("B", {2, 1}, true);
  PhysicalBehaviour* c = Crate("C", {2, -1}, true);
  PhysicalBehaviour* d = Crate("D", {4, 0}, true);
  Link(a, b);
  Link(a, c);
  Link(b, d);
  Link(c, d);
  Frames(1);
  Use(a);
  Seconds(1);
  EXPECT_EQ(Log(d).Count("Use"), 2);
}

// Twenty diamonds in a row, each corner wired to the next diamond's start: as many paths as
// 2^20 lead to the end. Each wire carries one signal a frame, so every crate hears a bounded
// number of signals (the joins two, one per wire in) and the whole ladder a few per wire.
TEST_F(Propagation, ALadderOfDiamondsDoesNotMultiplyItsSignals) {
  constexpr int kStages = 20;
  std::vector<PhysicalBehaviour*> joins{Crate("x0", {0, 0}, true)};
  std::vector<PhysicalBehaviour*> sides;
  std::vector<game::WireBehaviour*> wires;
  for (int i = 0; i < kStages; ++i) {
    float x = 3.0f * i;
    PhysicalBehaviour* up = Crate("up", {x + 1.5f, 1}, true);
    PhysicalBehaviour* down = Crate("down", {x + 1.5f, -1}, true);
    PhysicalBehaviour* next = Crate("x", {x + 3, 0}, true);
    for (auto [from, to] : {std::pair{joins.back(), up}, {joins.back(), down}, {up, next}, {down, next}})
      wires.push_back(Link(from, to));
    sides.push_back(up);
    sides.push_back(down);
    joins.push_back(next);
  }
  Frames(1);
  Use(joins.front());
  Seconds(kStages * 0.2 + 1);
  for (size_t i = 1; i < joins.size(); ++i) EXPECT_EQ(Log(joins[i]).Count("Use"), 2) << "join " << i;
  for (PhysicalBehaviour* s : sides) EXPECT_EQ(Log(s).Count("Use"), 1);
  long folded = 0;
  for (game::WireBehaviour* w : wires) folded += static_cast<game::UseWireBehaviour*>(w)->foldedSignals;
  // Each join below the first passes on through two wires, and each of them folds the second signal.
  EXPECT_EQ(folded, 2 * (kStages - 1));
}

// A held activation: one signal a frame in, one a frame out, each a delay later.
TEST_F(Propagation, AHeldActivationStreamsOneSignalAFrame) {
  auto row = Row(2);
  Link(row[0], row[1]);
  Frames(1);
  for (int i = 0; i < 10; ++i) {
    row[0]->gameObject().SendMessage(game::msg::UseContinuous, ActivationPropagation{});
    Frames(1);
  }
  Seconds(0.5);
  EXPECT_EQ(Log(row[1]).Count("UseContinuous"), 10);
}

}  // namespace
}  // namespace wires_test
