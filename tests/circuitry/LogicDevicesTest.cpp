// The logic devices: what each sends to its own object, and how it sets its object's delay, as
// signals and charge arrive and game time passes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "circuitry/ActivationTransformerBehaviour.h"
#include "circuitry/ButtonBehaviour.h"
#include "circuitry/CircuitryClasses.h"
#include "circuitry/DetectorBehaviour.h"
#include "circuitry/GateBehaviour.h"
#include "circuitry/InverterBehaviour.h"
#include "circuitry/LagboxBehaviour.h"
#include "circuitry/LaserReceiverBehaviour.h"
#include "circuitry/MetronomeBehaviour.h"
#include "circuitry/TimedGateBehaviour.h"
#include "physics/PhysicsTestWorld.h"
#include "platform/Resources.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SliderJoint2D.h"
#include "platform/render/SpriteRenderer.h"
#include "support/Probe.h"
#include "tools/ToolClasses.h"
#include "tools/UseWireTool.h"
#include "wires/WireClasses.h"
#include "world/Messages.h"

using namespace engine;
using namespace game;

namespace {

// Every signal that reaches its object, with the game time it came at.
class SignalRecorder : public Component {
  SANDBOX_COMPONENT(SignalRecorder)
 public:
  struct Entry {
    std::string message;
    double time;
    bool pathHasOwnRoot;
  };
  // Kept in arrival order and not cleared by the tests, so counts add up over the recorder's whole
  // life. A test that wants only the later signals takes a count first and subtracts it, or
  // compares against it.
  std::vector<Entry> entries;
  // The time is the scene's own clock, read when the signal is handled. A test that checks times
  // must take its starting point from the same clock.
  void Note(const char* m, const ActivationPropagation& r) {
    entries.push_back({m, scene().time().time, r.Contains(&gameObject().root())});
  }
  void OnUse(const ActivationPropagation& r) { Note("Use", r); }
  void OnContinuous(const ActivationPropagation& r) { Note("UseContinuous", r); }
  void OnStop(const ActivationPropagation& r) { Note("UseStop", r); }
  void OnIsolated(const ActivationPropagation& r) { Note("IsolatedActivation", r); }
  void OnIsolatedContinuous(const ActivationPropagation& r) { Note("IsolatedContinuousActivation", r); }
  // Matches the whole name, so "Use" does not count "UseContinuous" or "UseStop".
  int Count(const std::string& m) const {
    int n = 0;
    for (const Entry& e : entries) n += e.message == m;
    return n;
  }
  // Absolute scene times in arrival order; callers subtract the moment they sent the first signal.
  std::vector<double> TimesOf(const std::string& m) const {
    std::vector<double> out;
    for (const Entry& e : entries)
      if (e.message == m) out.push_back(e.time);
    return out;
  }
};

SANDBOX_DEFINE_COMPONENT(SignalRecorder)
void SignalRecorder::Describe(ClassBuilder<SignalRecorder>& c) {
  // Tests look signals up by the strings the handlers pass to Note, not by these constants. A
  // message without a line here leaves no entry, and a count of zero for it would prove nothing.
  c.Handle(msg::Use, &SignalRecorder::OnUse);
  c.Handle(msg::UseContinuous, &SignalRecorder::OnContinuous);
  c.Handle(msg::UseStop, &SignalRecorder::OnStop);
  c.Handle(msg::IsolatedActivation, &SignalRecorder::OnIsolated);
  c.Handle(msg::IsolatedContinuousActivation, &SignalRecorder::OnIsolatedContinuous);
}

// Keeps its object's charge at a level every frame, before the devices read it: a battery.
class ChargeSource : public Component {
  SANDBOX_COMPONENT(ChargeSource)
 public:
  // Zero until a test sets it, so a device built without a level is drained every frame. A charge
  // put on the object directly lasts only until the next frame runs this component.
  float level = 0;
  // Relies on a PhysicalBehaviour on the same object, which Device provides by starting from a
  // Box.
  void OnFrame() override { gameObject().GetComponent<PhysicalBehaviour>()->SetCharge(level); }
};
SANDBOX_DEFINE_COMPONENT(ChargeSource)
void ChargeSource::Describe(ClassBuilder<ChargeSource>&) {}

// A struct, so its members are public: the case tables further down hold lambdas that reach Device
// and battery through a plain Devices reference.
struct Devices : ::testing::Test, testing_support::PhysicsTestWorld {
  // Classes are registered here so that they are known before any test body adds a device. Without
  // gravity, bodies that are free to move stay where a test puts them.
  Devices() {
    RegisterCircuitryClasses();
    scene.System<PhysicsWorld>().SetGravity({0, 0});
  }
  void SetUp() override { scene.MakeActive(); }

  // Builds a box with a battery, the device and a recorder, and points phys, battery and recorder
  // at the new object. The battery is added before the device because the charge has to be in
  // place when the device reads it in the same frame. After a second call the three pointers no
  // longer reach the first device, so tests with several devices go through the device's own
  // object instead.
  template <class T>
  T* Device(Vec2 at = {}, const char* name = "device", RigidbodyType2D body = RigidbodyType2D::Static) {
    PhysicalBehaviour* p = Box({.at = at, .body = body}, name);
    battery = p->gameObject().AddComponent<ChargeSource>();
    T* d = p->gameObject().template AddComponent<T>();
    recorder = p->gameObject().AddComponent<SignalRecorder>();
    phys = p;
    return d;
  }
  // Sends to the whole object, so the recorder beside the device hears this signal too and it
  // counts among the entries. The default propagation has an empty path, as for a signal that has
  // not passed through anything yet.
  static void Use(Component& c, const ActivationPropagation& r = {}) {
    c.gameObject().SendMessage(msg::Use, r);
  }
  void Seconds(double s) { scene.RunSeconds(s); }

  // A button a class declares, by identity.
  static const ActionInfo* Action(const Component& c, const std::string& identity) {
    // Null means that the class declares no such button at all, which differs from a button whose
    // condition currently hides it.
    for (const ActionInfo& a : c.GetClass().actions())
      if (a.identity == identity) return &a;
    return nullptr;
  }
  // A button without a condition is on offer at all times. An identity the class does not declare
  // also gives false, so a "not offered" check passes for a hidden button and for an absent one
  // alike.
  static bool Offered(const Component& c, const std::string& identity) {
    const ActionInfo* a = Action(c, identity);
    return a && (!a->condition || a->condition(c));
  }
  // Does not look at the condition, so a hidden button still yields its text; the step table
  // therefore checks Offered as well. A missing button yields "(none)", which shows up as a
  // readable mismatch instead of a null dereference.
  static std::string Label(const Component& c, const std::string& identity) {
    const ActionInfo* a = Action(c, identity);
    return a ? a->label(c) : "(none)";
  }
  // The assertion leaves only this helper when it fails: the button is not run, and the calling
  // test carries on with the device unchanged.
  static void Press(Component& c, const std::string& identity) {
    ASSERT_TRUE(Offered(c, identity)) << identity;
    Action(c, identity)->run(c);
  }

  // These three belong to the object Device built last. Once that object is destroyed they must
  // not be used until Device has been called again.
  PhysicalBehaviour* phys = nullptr;
  SignalRecorder* recorder = nullptr;
  ChargeSource* battery = nullptr;
};

TEST_F(Devices, GatePassesAtOrAboveItsThresholdAndHoldsBelow) {
  struct Case {
    float threshold, charge;
    bool passes;
  } cases[] = {{50, 49.9f, false}, {50, 50, true},   {50, 80, true},
               {0, 0, true},       {100, 99, false}, {25, 30, true}};
  for (const Case& c : cases) {
    // A new gate for each row, so no charge or open state carries over from the row before.
    auto* gate = Device<GateBehaviour>();
    gate->Threshold = c.threshold;
    // The level takes effect in the frame that follows: the battery writes the charge, then the
    // gate compares. With a threshold of 50, a charge of 49.9 holds and exactly 50 passes; with a
    // threshold of 0 even an empty object passes.
    battery->level = c.charge;
    scene.RunFrames(1);
    EXPECT_EQ(gate->Passthrough, c.passes) << c.threshold << " / " << c.charge;
    // The gate speaks to the wires only through this delay: -1 holds signals back, and 0.1 lets
    // them through with a short lag.
    EXPECT_FLOAT_EQ(phys->ActivationPropagationDelay, c.passes ? 0.1f : -1.0f)
        << c.threshold << " / " << c.charge;
    scene.DestroyImmediate(&gate->gameObject());
  }
  // Switched off, a gate stands open.
  auto* gate = Device<GateBehaviour>();
  scene.RunFrames(1);
  // The battery is at zero and the threshold at its default, so the gate must be shut here.
  // Otherwise the change that switching it off makes below could not be seen.
  ASSERT_FLOAT_EQ(phys->ActivationPropagationDelay, -1);
  gate->SetEnabled(false);
  // No frame runs in between, so the delay has to be restored by the switching off itself and not
  // by a later update.
  EXPECT_FLOAT_EQ(phys->ActivationPropagationDelay, 0.1f);
}

TEST_F(Devices, MenuButtonsStepWithinTheirLimitsAndSayWhereTheyGo) {
  // All five stand in one scene under separate names and places. Device's shared pointers end up
  // at the detector, which is why the checks at the end fetch each object's PhysicalBehaviour
  // themselves.
  auto* gate = Device<GateBehaviour>({0, 0}, "gate");
  auto* lagbox = Device<LagboxBehaviour>({3, 0}, "lagbox");
  auto* timed = Device<TimedGateBehaviour>({6, 0}, "timed");
  auto* metronome = Device<MetronomeBehaviour>({9, 0}, "metronome");
  auto* detector = Device<DetectorBehaviour>({12, 0}, "detector");
  scene.RunFrames(1);
  struct Step {
    Component* device;
    const char* press;                                         // null: only look
    std::vector<std::pair<std::string, std::string>> offered;  // identity, label
    std::vector<std::string> notOffered;
  };
  // Each row starts from what the row before left on that device, so rows cannot be moved or
  // removed singly. The gate goes 50, 75, 100, back to 50, then 25 and 0. The lagbox doubles from
  // 1 to 16, resets to 1 and halves down to 0.0625. At a limit the button leading past it
  // disappears, and at the default the reset button does.
  const std::vector<Step> steps = {
      {gate,
       nullptr,
       {{"plusDuration", "Increase to 75%"}, {"subDuration", "Decrease to 25%"}},
       {"resetDuration"}},
      {gate, "plusDuration", {{"plusDuration", "Increase to 100%"}, {"resetDuration", "Reset to 50%"}}, {}},
      {gate,
       "plusDuration",
       {{"subDuration", "Decrease to 75%"}, {"resetDuration", "Reset to 50%"}},
       {"plusDuration"}},
      {gate, "resetDuration", {{"subDuration", "Decrease to 25%"}}, {"resetDuration"}},
      {gate, "subDuration", {{"subDuration", "Decrease to 0%"}}, {}},
      {gate, "subDuration", {{"plusDuration", "Increase to 25%"}}, {"subDuration"}},
      {lagbox, nullptr, {{"plusDelay", "Increase to 2s"}, {"subDelay", "Decrease to 0.5s"}}, {"resetDelay"}},
      {lagbox, "plusDelay", {{"resetDelay", "Reset to 1s"}}, {}},
      {lagbox, "plusDelay", {{"plusDelay", "Increase to 8s"}}, {}},
      {lagbox, "plusDelay", {{"plusDelay", "Increase to 16s"}}, {}},
      {lagbox, "plusDelay", {{"subDelay", "Decrease to 8s"}}, {"plusDelay"}},
      {lagbox, "resetDelay", {}, {"resetDelay"}},
      {lagbox, "subDelay", {}, {}},
      {lagbox, "subDelay", {}, {}},
      {lagbox, "subDelay", {{"subDelay", "Decrease to 0.0625s"}}, {}},
      {lagbox, "subDelay", {{"plusDelay", "Increase to 0.125s"}}, {"subDelay"}},
      // A timed gate has the gate's identities (they merge when both are selected), not the lagbox's.
      {timed,
       nullptr,
       {{"plusDuration", "Increase to 2s"}, {"subDuration", "Decrease to 0.5s"}},
       {"plusDelay", "subDelay", "resetDelay", "resetDuration"}},
      {timed, "subDuration", {{"resetDuration", "Reset to 1s"}}, {}},
      {metronome,
       nullptr,
       {{"speedMetronomeUp", "Speed up to 2 Hz"}, {"slowMetronomeDown", "Slow down to 0.5 Hz"}},
       {"resetMetronome"}},
      {metronome, "slowMetronomeDown", {{"slowMetronomeDown", "Slow down to 0.25 Hz"}}, {}},
      {metronome, "slowMetronomeDown", {{"resetMetronome", "Reset to 1 Hz"}}, {"slowMetronomeDown"}},
      {detector, nullptr, {{"toggleTriggerBehaviour", "Single trigger"}}, {}},
      {detector, "toggleTriggerBehaviour", {{"toggleTriggerBehaviour", "Double trigger"}}, {}},
  };
  // The index goes into every message because many rows press the same button, and the identity
  // alone would not tell which one failed.
  for (size_t i = 0; i < steps.size(); ++i) {
    const Step& s = steps[i];
    // The press comes before the look, so a row's labels describe the state after its own press.
    if (s.press) Press(*s.device, s.press);
    for (const auto& [identity, label] : s.offered) {
      EXPECT_TRUE(Offered(*s.device, identity)) << "step " << i << ": " << identity;
      EXPECT_EQ(Label(*s.device, identity), label) << "step " << i;
    }
    for (const std::string& identity : s.notOffered)
      EXPECT_FALSE(Offered(*s.device, identity)) << "step " << i << ": " << identity;
  }
  // What the last rows leave behind: the labels could be right while the stored values are not, so
  // the values are checked too.
  EXPECT_FLOAT_EQ(gate->Threshold, 0);
  EXPECT_FLOAT_EQ(lagbox->DelayModifier, 0.0625f);
  // No frame has run since the presses, so the button itself must have written the new delay.
  EXPECT_FLOAT_EQ(lagbox->gameObject().GetComponent<PhysicalBehaviour>()->ActivationPropagationDelay, 0.0625f)
      << "the lagbox's buttons set its object's delay";
  EXPECT_FLOAT_EQ(timed->gameObject().GetComponent<PhysicalBehaviour>()->ActivationPropagationDelay, -1)
      << "a timed gate's buttons leave its delay alone";
  // The label names the mode a press leads to, not the current one: "Single trigger" is shown
  // while exits still signal, and the one press in the table turns them off.
  EXPECT_FALSE(detector->TriggerOnExit);
}

TEST_F(Devices, LagboxDelaysByItsDurationAndShowsProgress) {
  auto* lagbox = Device<LagboxBehaviour>();
  GameObject* knob = scene.CreateObject("Knob", &lagbox->gameObject());
  lagbox->Knob = knob;
  // Changed straight on the field, without the menu button that would also set the delay. The
  // device has to carry the value over to its object by itself.
  lagbox->DelayModifier = 2;
  scene.RunFrames(1);
  EXPECT_FLOAT_EQ(phys->ActivationPropagationDelay, 2) << "set before its first frame";
  Use(*lagbox);
  // Halfway through the two seconds: t is 1 / 2 = 0.5, and the knob has turned 0.5 * 180 = 90
  // degrees. The 4 degrees of slack match the 0.02 allowed on t, since 0.02 * 180 is 3.6.
  Seconds(1);
  EXPECT_TRUE(lagbox->isBusy);
  EXPECT_NEAR(lagbox->t, 0.5f, 0.02f);
  EXPECT_NEAR(knob->transform().localRotation(), 90, 4);
  // Brings the total to 2.05 seconds, a few frames past the end, so that rounding of frame times
  // cannot leave the count just short.
  Seconds(1.05);
  EXPECT_FALSE(lagbox->isBusy);
  EXPECT_FLOAT_EQ(knob->transform().localRotation(), 180);
  // The one entry is the test's own Use, heard because the recorder sits on the same object.
  EXPECT_EQ(recorder->entries.size(), 1u) << "the wires delay; the lagbox itself sends nothing";
  lagbox->SetEnabled(false);
  // Switched off, the lagbox gives its object back the ordinary 0.1 delay, so signals still pass
  // but are no longer held for two seconds.
  EXPECT_FLOAT_EQ(phys->ActivationPropagationDelay, 0.1f);
  Use(*lagbox);
  EXPECT_FALSE(lagbox->isBusy) << "a switched-off lagbox ignores signals";
}

TEST_F(Devices, TimedGateArmsOnTheFirstSignalThenOpensForOne) {
  struct Case {
    float duration;
    double armedFor;  // seconds from the arming signal to the check
    bool open;
  } cases[] = {{1, 0.5, false}, {1, 1.05, true}, {2, 1.5, false}, {2, 2.05, true}, {0.5, 0.55, true}};
  for (const Case& c : cases) {
    // Every row arms a fresh gate, since one that has already opened would answer the next signal
    // by shutting.
    auto* gate = Device<TimedGateBehaviour>();
    gate->DelayModifier = c.duration;
    scene.RunFrames(1);
    ASSERT_FLOAT_EQ(phys->ActivationPropagationDelay, -1) << "fresh from the catalog it is shut";
    Use(*gate);
    Seconds(c.armedFor);
    // An open timed gate adds no delay at all (0), unlike the charge gate, which passes with 0.1.
    // The late checks come 0.05 seconds after the duration to leave room for frame steps.
    EXPECT_FLOAT_EQ(phys->ActivationPropagationDelay, c.open ? 0.0f : -1.0f)
        << c.duration << " " << c.armedFor;
    EXPECT_EQ(gate->isBusy, !c.open);
    scene.DestroyImmediate(&gate->gameObject());
  }

  // Open: the next signal still passes in its own frame, then the gate shuts for its duration;
  // signals while it is shut neither pass nor restart the count.
  auto* gate = Device<TimedGateBehaviour>();
  scene.RunFrames(1);
  Use(*gate);
  Seconds(1.05);
  ASSERT_FLOAT_EQ(phys->ActivationPropagationDelay, 0);
  // A value that is neither open (0) nor shut (-1), so the check below fails if the probe never
  // ran.
  float delayInFrame = -2;
  bool sent = false;
  // The signal has to be sent from inside a frame: only there can the delay be read after the
  // signal and before the frame ends, when the gate shuts.
  auto* probe = gate->gameObject().AddComponent<testing_support::Probe>();
  probe->onFrame = [&](testing_support::Probe&) {
    // The probe stays on the object and runs in all later frames too; without this guard it would
    // go on signalling and spoil the count that follows.
    if (sent) return;
    sent = true;
    Use(*gate);
    delayInFrame = phys->ActivationPropagationDelay;
  };
  scene.RunFrames(1);
  EXPECT_FLOAT_EQ(delayInFrame, 0) << "the triggering signal's wires read an open gate";
  EXPECT_FLOAT_EQ(phys->ActivationPropagationDelay, -1) << "shut at the end of that frame";
  // Together 0.6 + 0.45 = 1.05 seconds since the gate shut, so its one-second count is over. Had
  // the signal in the middle restarted it, only 0.45 seconds would have passed and the gate would
  // still read -1.
  Seconds(0.6);
  Use(*gate);
  Seconds(0.45);
  EXPECT_FLOAT_EQ(phys->ActivationPropagationDelay, 0) << "a signal while shut does not restart the count";
}

TEST_F(Devices, TimedGateAndLagboxCountGameTime) {
  // Paused, the counts stand still; in slow motion (a fifth of the speed) a second of the
  // devices' time takes five real ones.
  struct Case {
    const char* what;
    bool pause, slow;
    double heldFor;  // real seconds in that state, after which both are still counting
  } cases[] = {{"paused", true, false, 3}, {"slow motion", false, true, 3}};
  for (const Case& c : cases) {
    auto* gate = Device<TimedGateBehaviour>({0, 0}, "timed");
    auto* lagbox = Device<LagboxBehaviour>({3, 0}, "lagbox");
    scene.RunFrames(1);
    // Both start at full speed and only then is time held, so it is running counts that must stop
    // or slow down.
    Use(*gate);
    Use(*lagbox);
    if (c.pause) global->SetPaused(true);
    // A toggle, so the same call below returns to normal speed. Leaving it out would carry slow
    // motion into whatever runs next in this scene.
    if (c.slow) global->ToggleSlowmotion();
    Seconds(c.heldFor);
    EXPECT_TRUE(gate->isBusy) << c.what;
    EXPECT_TRUE(lagbox->isBusy) << c.what;
    // Three real seconds at a fifth of the speed are 0.6 of the one-second count, and none of it
    // when paused. A device counting real time would have finished long before.
    EXPECT_LT(lagbox->t, 0.8f) << c.what;
    EXPECT_FLOAT_EQ(gate->gameObject().GetComponent<PhysicalBehaviour>()->ActivationPropagationDelay, -1)
        << c.what;
    if (c.pause) global->SetPaused(false);
    if (c.slow) global->ToggleSlowmotion();
    // Enough to finish from either state: 0 + 1.2 after the pause and 0.6 + 1.2 after slow motion
    // both pass one second.
    Seconds(1.2);
    EXPECT_FALSE(gate->isBusy) << c.what;
    EXPECT_FALSE(lagbox->isBusy) << c.what;
    scene.DestroyImmediate(&gate->gameObject());
    scene.DestroyImmediate(&lagbox->gameObject());
  }
}

TEST_F(Devices, InverterFlipsTheChargeEnergyWiresSee) {
  // One inverter serves all rows, so the uses add up to 0, 1, 2 and 5 in total. An odd total shows
  // the charge negated and an even one shows it as it is.
  auto* inverter = Device<InverterBehaviour>();
  battery->level = 10;
  struct Case {
    int uses;
    float seen;
  } cases[] = {{0, 10}, {1, -10}, {1, 10}, {3, -10}};
  for (const Case& c : cases) {
    for (int i = 0; i < c.uses; ++i) Use(*inverter);
    scene.RunFrames(2);
    // Sets the exact charge again after the frames, so the reading depends on the inverter alone
    // and not on what else may have changed the charge meanwhile.
    phys->SetCharge(10);
    EXPECT_FLOAT_EQ(phys->GetChargeWithWireResistance(), c.seen) << c.uses;
  }
}

TEST_F(Devices, LaserReceiverSignalsOnARisingEdgeAndHoldsWhileLit) {
  auto* receiver = Device<LaserReceiverBehaviour>();
  GameObject* light = scene.CreateObject("Light", &receiver->gameObject());
  receiver->Light = light->AddComponent<SpriteRenderer>();
  scene.RunFrames(1);
  // A beam every frame for half a second, then none.
  for (int i = 0; i < 30; ++i) {
    // The receiver is told only that it is hit, never that the beam has gone; it has to notice the
    // end by the hits staying away.
    receiver->gameObject().SendMessage(msg::Lasered);
    scene.RunFrames(1);
  }
  EXPECT_EQ(recorder->Count("IsolatedActivation"), 1);
  // One fewer than the frames run, leaving room for the frame that carries the rising edge.
  EXPECT_GE(recorder->Count("IsolatedContinuousActivation"), 29);
  EXPECT_TRUE(receiver->Light->enabled());
  // The light fades a little after the beam, so signals still come for a moment; this count
  // separates them from those sent while lit.
  const int held = recorder->Count("IsolatedContinuousActivation");
  Seconds(0.3);
  EXPECT_FALSE(receiver->Light->enabled());
  // At 60 frames a second 0.1 seconds is 6 frames, and one more is allowed for rounding.
  EXPECT_LE(recorder->Count("IsolatedContinuousActivation") - held, 7) << "fades 0.1 s after the last hit";
  receiver->gameObject().SendMessage(msg::Lasered);
  // Checked without running a frame, so the receiver has to send the edge while it handles the
  // hit.
  EXPECT_EQ(recorder->Count("IsolatedActivation"), 2) << "a new beam is a new edge";
}

TEST_F(Devices, ActivationTransformerPulsesFasterWithMoreCharge) {
  struct Case {
    // The expected numbers fit an interval of 0.2 / charge seconds with the first pulse after one
    // full interval: charge 1 gives 5 pulses in 1.05 seconds, charge 2 gives 10, and charge 4
    // gives 10 in half a second. A charge of exactly 0.5 still gives none.
    float charge;
    double seconds;
    int pulses;
  } cases[] = {{1, 1.05, 5}, {2, 1.05, 10}, {4, 0.5, 10}, {0.4f, 1, 0}, {0.5f, 1, 0}};
  for (const Case& c : cases) {
    auto* t = Device<ActivationTransformerBehaviour>();
    battery->level = c.charge;
    Seconds(c.seconds);
    EXPECT_EQ(recorder->Count("UseContinuous"), c.pulses) << c.charge;
    EXPECT_EQ(recorder->Count("Use"), c.pulses ? 1 : 0) << c.charge;
    // Rows without pulses have no entries, so indexing them below would read past the end.
    if (c.pulses) {
      EXPECT_EQ(recorder->entries[0].message, "UseContinuous") << "the first pulse, then the start";
      EXPECT_EQ(recorder->entries[1].message, "Use");
      // Two frames let the battery write the zero and the device see it. The stop has to be the
      // last thing sent, with no pulse after it.
      battery->level = 0;
      scene.RunFrames(2);
      EXPECT_EQ(recorder->Count("UseStop"), 1) << c.charge;
      EXPECT_EQ(recorder->entries.back().message, "UseStop");
    }
    EXPECT_FALSE(t->isBusy);
    scene.DestroyImmediate(&t->gameObject());
  }
}

TEST_F(Devices, MetronomeTicksAtItsTempoWhileSwitchedOn) {
  struct Case {
    // The first tick comes after half a period. At tempo 1 that is 0.5, then one each second; at
    // tempo 2 it is 0.25, then one each half second. At 0.25 the period is 4 seconds, so only the
    // tick at 2 falls within the three seconds watched.
    float modifier;
    std::vector<double> ticks;
  } cases[] = {{1, {0.5, 1.5, 2.5}}, {2, {0.25, 0.75, 1.25, 1.75, 2.25, 2.75}}, {0.25f, {2}}};
  for (const Case& c : cases) {
    auto* m = Device<MetronomeBehaviour>();
    m->TempoModifier = c.modifier;
    scene.RunFrames(1);
    // Taken after the warm-up frame and right before the switch, because the recorder stores
    // absolute scene times.
    const double start = scene.time().time;
    Use(*m);
    Seconds(3);
    std::vector<double> ticks = recorder->TimesOf("IsolatedActivation");
    // Stops the test on a different count, since the loop below uses the same index for both
    // lists.
    ASSERT_EQ(ticks.size(), c.ticks.size()) << c.modifier;
    for (size_t i = 0; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i] - start, c.ticks[i], 0.04) << c.modifier;
    // The second Use switches it off again, so two more seconds must not add a tick.
    Use(*m);
    Seconds(2);
    EXPECT_EQ(recorder->TimesOf("IsolatedActivation").size(), c.ticks.size()) << "switched off";
    scene.DestroyImmediate(&m->gameObject());
  }
  // The tempo stays within its bounds, and a trace of charge does not stir it.
  struct Tempo {
    // The modifier is held between 0.125 and 32: 64 gives 32 and 1/64 gives 0.125. A charge of
    // 0.005 is small enough to leave tempo 1 unchanged.
    float modifier, charge, tempo;
  } tempos[] = {{1, 0, 1}, {1, 0.005f, 1}, {64, 0, 32}, {1.0f / 64, 0, 0.125f}, {4, 0, 4}};
  for (const Tempo& c : tempos) {
    auto* m = Device<MetronomeBehaviour>();
    m->TempoModifier = c.modifier;
    // No frame runs before the reading, as the battery would put the charge back to zero.
    phys->SetCharge(c.charge);
    EXPECT_FLOAT_EQ(m->Tempo(), c.tempo) << c.modifier << " " << c.charge;
    scene.DestroyImmediate(&m->gameObject());
  }

  // A signal that came round from the metronome itself does not switch it.
  auto* m = Device<MetronomeBehaviour>();
  scene.RunFrames(1);
  // The path already holds the metronome's own root, as it would after a loop of wires. Reacting
  // to it would let a metronome switch itself off with its own tick. A path that names only some
  // other root does switch it.
  Use(*m, ActivationPropagation(&m->gameObject().root()));
  EXPECT_FALSE(m->Activated);
  Use(*m, ActivationPropagation(&scene.CreateObject("elsewhere")->root()));
  EXPECT_TRUE(m->Activated);
  m->SetEnabled(false);
  EXPECT_FALSE(m->Activated);
}

TEST_F(Devices, DetectorSignalsEntryExitAndHoldsInBetween) {
  // Test-owned properties that the boxes do not use, so a filter on them rejects the target. The
  // filter stores a pointer, so this has to outlive every detector below.
  const PhysicalProperties other;
  // The defaults describe a plain detector with one entry and one exit signal, so each row states
  // only what differs from that.
  struct Case {
    const char* what;
    bool triggerOnExit = true, onFireRequired = false, targetOnFire = false, filterOther = false;
    float velocityThreshold = 0, targetSpeed = 0;
    int entries = 1, exits = 1;
  } cases[] = {
      {.what = "double trigger"},
      {.what = "single trigger", .triggerOnExit = false, .exits = 0},
      {.what = "fire wanted, none", .onFireRequired = true, .entries = 0, .exits = 0},
      {.what = "fire wanted, burning", .onFireRequired = true, .targetOnFire = true},
      {.what = "other material wanted", .filterOther = true, .entries = 0, .exits = 0},
      {.what = "speed wanted, still", .velocityThreshold = 1, .entries = 0, .exits = 0},
      {.what = "speed wanted, moving", .velocityThreshold = 1, .targetSpeed = 1.5f},
  };
  for (const Case& c : cases) {
    auto* d = Device<DetectorBehaviour>({0, 0}, "detector");
    d->TriggerOnExit = c.triggerOnExit;
    d->HasToBeOnFire = c.onFireRequired;
    d->RelativeVelocityThreshold = c.velocityThreshold;
    if (c.filterOther) d->PropertyFilter = {&other};
    // Starts out of range so that coming into the beam is a real entry; the assertion after the
    // first frames confirms that nothing was seen before.
    PhysicalBehaviour* target = Box({.at = {20, 0}, .body = RigidbodyType2D::Kinematic}, "target");
    scene.RunFrames(2);
    // Set alight before it is moved, so it is already burning at the moment of entry.
    if (c.targetOnFire) target->SetOnFire(true);
    ASSERT_EQ(recorder->entries.size(), 0u) << c.what << ": out of range";
    target->transform().SetPosition(Vec2{3, 0});
    // At 1.5 units a second, ten frames carry it only 0.25 units, from 3 to about 3.25, so it
    // moves fast enough for the threshold without leaving the beam.
    target->rigidbody->SetVelocity({c.targetSpeed, 0});  // away along the beam, still in range
    scene.RunFrames(10);
    const int held = recorder->Count("IsolatedContinuousActivation");
    target->transform().SetPosition(Vec2{3, 30});
    // The exit needs some frames to be noticed. The count is taken after them, and five further
    // frames must not raise it.
    scene.RunFrames(5);
    const int gone = recorder->Count("IsolatedContinuousActivation");
    scene.RunFrames(5);
    // Entry and exit arrive as the same message, so their sum is checked: 2 for a double trigger,
    // 1 for a single one and 0 where the target is rejected.
    EXPECT_EQ(recorder->Count("IsolatedActivation"), c.entries + c.exits) << c.what;
    if (c.entries) {
      EXPECT_GE(held, 8) << c.what << ": every frame while it is in the beam";
      EXPECT_EQ(recorder->Count("IsolatedContinuousActivation"), gone) << c.what << ": none once it left";
    } else {
      EXPECT_EQ(held, 0) << c.what;
    }
    scene.DestroyImmediate(&d->gameObject());
    scene.DestroyImmediate(&target->gameObject());
  }
  // Switched off by "Use", the beam sees nothing.
  auto* d = Device<DetectorBehaviour>({0, 0}, "detector");
  Box({.at = {3, 0}, .body = RigidbodyType2D::Kinematic}, "target");
  Use(*d);
  scene.RunFrames(5);
  EXPECT_EQ(recorder->Count("IsolatedActivation"), 0);
  // Switched on again, it reports a target that was standing in the beam all along as a new entry.
  Use(*d);
  scene.RunFrames(2);
  EXPECT_EQ(recorder->Count("IsolatedActivation"), 1);
}

TEST_F(Devices, ButtonStrengthGrowsAsTheCapGoesIn) {
  struct Case {
    // The expected strengths are the square of (0.1 - translation) / 0.1, at most 1: 0.05 gives
    // 0.5 squared, 0.25, and -0.05 would give 2.25 but stops at 1. The square drops the sign, so
    // 0.15 gives 0.25 as well. The pair 0.07 and 0.068 closes in on the press threshold, which
    // lies between 0.09 and 0.1024.
    float translation, strength;
    bool presses;
  } cases[] = {{0.1f, 0, false}, {0.05f, 0.25f, true}, {0.07f, 0.09f, false}, {0.068f, 0.1024f, true},
               {0, 1, true},     {-0.05f, 1, true},    {0.15f, 0.25f, true}};
  for (const Case& c : cases) {
    EXPECT_NEAR(ButtonBehaviour::StrengthAt(c.translation), c.strength, 1e-5) << c.translation;
    EXPECT_EQ(ButtonBehaviour::StrengthAt(c.translation) > ButtonBehaviour::PressThreshold, c.presses)
        << c.translation;
  }
}

TEST_F(Devices, ButtonSendsUseThenUseContinuousWhileItsCapIsIn) {
  // Uses the real prefab instead of Device, because the press depends on the cap, the slider joint
  // and the light that the prefab wires together.
  const Template* t = Resources::LoadTemplate("Prefabs/Circuitry/Button");
  ASSERT_NE(t, nullptr);
  GameObject* go = scene.Instantiate(*t, {0, 0, 0}, 0);
  auto* button = go->GetComponentInChildren<ButtonBehaviour>();
  ASSERT_NE(button, nullptr);
  auto* rec = button->gameObject().AddComponent<SignalRecorder>();
  // The next lines reach through the joint to the cap, so the test must end here if the joint has
  // no body.
  ASSERT_TRUE(button->slider->connectedBody());
  // The cap is what a player sees as the button: a wire started on it carries the press too.
  auto* capRec = button->slider->connectedBody()->gameObject().AddComponent<SignalRecorder>();
  PhysicalBehaviour* p = button->gameObject().GetComponent<PhysicalBehaviour>();
  // Gives the joint time to settle, so that a press caused by the cap moving into place would show
  // up among the entries.
  scene.RunFrames(20);
  EXPECT_LT(button->strength, 0.1f) << "at rest the cap is out";
  EXPECT_EQ(rec->entries.size(), 0u);

  button->HoldDown(true);
  scene.RunFrames(30);
  EXPECT_GT(button->strength, 0.1f);
  EXPECT_TRUE(button->isBusy);
  EXPECT_TRUE(button->light->enabled());
  EXPECT_NEAR(p->Charge(), button->strength, 0.06f) << "a small charge source while pressed";
  // Thirty frames of holding give a single Use: only the moment of going in counts as the start.
  EXPECT_EQ(rec->Count("Use"), 1);
  EXPECT_GE(rec->Count("UseContinuous"), 20) << "every frame while held";
  EXPECT_EQ(rec->entries.front().message, "Use");
  EXPECT_EQ(capRec->Count("Use"), 1);
  EXPECT_EQ(capRec->Count("UseContinuous"), rec->Count("UseContinuous"));

  button->HoldDown(false);
  scene.RunFrames(30);
  EXPECT_FALSE(button->isBusy);
  EXPECT_FALSE(button->light->enabled());
  EXPECT_LT(p->Charge(), 0.05f);
  // Taken after the release has settled; ten quiet frames then show that the continuous signals
  // have really ended.
  const size_t after = rec->entries.size();
  scene.RunFrames(10);
  EXPECT_EQ(rec->entries.size(), after);
  EXPECT_EQ(rec->Count("UseStop"), 0) << "the button never sends a stop";

  button->HoldDown(true);
  scene.RunFrames(30);
  // Counted since the beginning of the test, so 2 is the first press and this one.
  EXPECT_EQ(rec->Count("Use"), 2) << "a second press, a second start";
}

// The devices between real propagation wires: a source wired to the device, the device wired to a
// receiver. What reaches the receiver, and when, is the device's delay at work.
TEST_F(Devices, SignalsCrossEachDeviceWithItsOwnDelay) {
  RegisterWireClasses();
  RegisterToolClasses();
  auto* tool = scene.CreateObject("Tools")->AddComponent<UseWireTool>();
  // Runs from the middle of one body to the middle of the other, and carries signals in that
  // direction only as far as this test asks: source to device, device to receiver.
  auto wire = [&](PhysicalBehaviour* a, PhysicalBehaviour* b) {
    ASSERT_NE(
        tool->MakeWire(a, a->transform().position().xy(), b->rigidbody.Get(), b->transform().position().xy()),
        nullptr);
  };
  // An arrival is the sum of the delays of the two objects it leaves. The source adds 0.1; then a
  // lagbox adds 1, making 1.1, a charged gate or an inverter 0.1, making 0.2, and an opened timed
  // gate nothing. An empty list means that the signal must not arrive.
  struct Case {
    const char* what;
    std::function<Component*(Devices&)> make;
    std::function<void(Component&)> prepare;  // after the first frames, before the signal
    std::vector<double> arrivals;             // seconds after the signal left the source
  } cases[] = {
      {"lagbox",
       [](Devices& f) {
         return f.Device<LagboxBehaviour>({2, 0}, "device", RigidbodyType2D::Kinematic);
       },
       nullptr,
       {1.1}},
      {"lagbox at a quarter second",
       [](Devices& f) {
         return f.Device<LagboxBehaviour>({2, 0}, "device", RigidbodyType2D::Kinematic);
       },
       [](Component& c) {
         // Two halvings from the default: 1 to 0.5 to 0.25, which with the source's 0.1 gives
         // 0.35.
         Press(c, "subDelay");
         Press(c, "subDelay");
       },
       {0.35}},
      {"gate, uncharged",
       [](Devices& f) {
         return f.Device<GateBehaviour>({2, 0}, "device", RigidbodyType2D::Kinematic);
       },
       nullptr,
       {}},
      {"gate, charged",
       [](Devices& f) {
         auto* g = f.Device<GateBehaviour>({2, 0}, "device", RigidbodyType2D::Kinematic);
         // Device has just pointed battery at this gate's own charge source, and 60 lies above the
         // default threshold of 50.
         f.battery->level = 60;
         return g;
       },
       nullptr,
       {0.2}},
      {"timed gate, fresh",
       [](Devices& f) {
         return f.Device<TimedGateBehaviour>({2, 0}, "device", RigidbodyType2D::Kinematic);
       },
       nullptr,
       {}},
      {"timed gate, opened",
       [](Devices& f) {
         return f.Device<TimedGateBehaviour>({2, 0}, "device", RigidbodyType2D::Kinematic);
       },
       [](Component& c) {
         // Arms the gate and waits out its one second. This signal must stop at the still shut
         // gate, because the row allows a single arrival.
         Use(c);
         c.scene().RunSeconds(1.05);
       },
       {0.1}},
      {"inverter",
       [](Devices& f) {
         return f.Device<InverterBehaviour>({2, 0}, "device", RigidbodyType2D::Kinematic);
       },
       nullptr,
       {0.2}},
  };
  for (const Case& c : cases) {
    PhysicalBehaviour* source = Box({.at = {0, 0}, .body = RigidbodyType2D::Kinematic}, "source");
    Component* device = c.make(*this);
    PhysicalBehaviour* through = phys;
    PhysicalBehaviour* sink = Box({.at = {4, 0}, .body = RigidbodyType2D::Kinematic}, "sink");
    auto* heard = sink->gameObject().AddComponent<SignalRecorder>();
    wire(source, through);
    wire(through, sink);
    scene.RunFrames(2);
    if (c.prepare) c.prepare(*device);
    // Read after prepare, which may itself let more than a second of game time pass.
    const double sent = scene.time().time;
    source->gameObject().SendMessage(msg::Use, ActivationPropagation());
    // Longer than the slowest arrival of 1.1 seconds, so a signal that arrived twice or came
    // through a shut gate would have time to show.
    Seconds(2);
    std::vector<double> at = heard->TimesOf("Use");
    ASSERT_EQ(at.size(), c.arrivals.size()) << c.what;
    for (size_t i = 0; i < at.size(); ++i) EXPECT_NEAR(at[i] - sent, c.arrivals[i], 0.04) << c.what;
    // The next row builds at the same places, so all three have to go first.
    for (PhysicalBehaviour* p : {source, through, sink}) scene.DestroyImmediate(&p->gameObject());
  }
}

}  // namespace
