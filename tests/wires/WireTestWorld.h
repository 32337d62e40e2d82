#pragma once
// A world of plain boxes to wire together: no gravity unless a test asks, frames of 0.02 s (one
// physics step each), and the wire tools on an object of their own, used as a release would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "physics/PhysicsTestWorld.h"
#include "platform/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "tools/ToolClasses.h"
#include "tools/WireTool.h"
#include "wires/WireBehaviour.h"
#include "wires/WireClasses.h"
#include "world/Messages.h"

namespace wires_test {

// Writes down when its object hears a signal (scaled seconds), and which one.
class SignalLog : public engine::Component {
  SANDBOX_COMPONENT(SignalLog)
 public:
  struct Heard {
    std::string message;
    double at = 0;
  };
  std::vector<Heard> heard;
  void OnUse() { heard.push_back({"Use", time().time}); }
  void OnUseContinuous() { heard.push_back({"UseContinuous", time().time}); }
  void OnUseStop() { heard.push_back({"UseStop", time().time}); }
  int Count(const std::string& message) const {
    int n = 0;
    for (const Heard& h : heard) n += h.message == message;
    return n;
  }
};

struct WireWorld : testing_support::PhysicsTestWorld, ::testing::Test {
  static constexpr double kFrame = 0.02;
  engine::GameObject* toolHolder = nullptr;

  WireWorld() {
    game::RegisterWireClasses();
    game::RegisterToolClasses();
    scene.System<engine::PhysicsWorld>().SetGravity({0, 0});
    toolHolder = scene.CreateObject("Tools");
    global->mousePosLocal = {100, 100, 0};  // away from every wire unless a test hovers one
  }

  // A box with a body; kinematic ones stay where the test puts them.
  game::PhysicalBehaviour* Crate(const char* name, engine::Vec2 at, bool kinematic = false) {
    BoxShape box;
    box.at = at;
    if (kinematic) box.body = engine::RigidbodyType2D::Kinematic;
    game::PhysicalBehaviour* p = Box(box, name);
    p->gameObject().AddComponent<SignalLog>();
    return p;
  }

  template <class Tool>
  Tool* ToolOf() {
    if (Tool* t = toolHolder->GetComponent<Tool>()) return t;
    return toolHolder->AddComponent<Tool>();
  }

  // A wire as a drag from a's centre (or the world point) to b's centre (or the point) makes it.
  template <class Tool>
  game::WireBehaviour* Wire(game::PhysicalBehaviour* a, game::PhysicalBehaviour* b, engine::Vec2 from = {},
                            engine::Vec2 to = {}) {
    engine::Vec2 start = a ? a->transform().position().xy() : from;
    engine::Vec2 end = b ? b->transform().position().xy() : to;
    engine::Rigidbody2D* body = b ? b->gameObject().GetComponent<engine::Rigidbody2D>() : nullptr;
    return ToolOf<Tool>()->MakeWire(a, start, body, end);
  }

  void Frames(int n) { scene.RunFrames(n, kFrame); }
  void Seconds(double s) { scene.RunSeconds(s, kFrame); }
  static SignalLog& Log(game::PhysicalBehaviour* p) { return *p->gameObject().GetComponent<SignalLog>(); }
};

}  // namespace wires_test
