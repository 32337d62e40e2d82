#pragma once
// A component that records every hook it sees, for lifecycle and ordering tests.
#include <functional>
#include <string>
#include <vector>

#include "platform/ComponentClass.h"

namespace testing_support {

class Probe : public engine::Component {
  SANDBOX_COMPONENT(Probe)
 public:
  std::string Label = "probe";
  int Counter = 0;
  float Speed = 1.5f;
  engine::Vec2 Offset{};
  engine::Handle<engine::GameObject> Target;
  engine::Handle<Probe> Partner;
  std::vector<engine::Handle<engine::GameObject>> Friends;
  int internalState = 0;  // not serialised
  std::function<void(Probe&)> onFrame;  // lets a test act from inside a frame

  // Every probe appends "<Label>.<hook>" here.
  static std::vector<std::string>& Journal();

  void OnCreate() override { Log("create"); }
  void OnEnable() override { Log("enable"); }
  void OnDisable() override { Log("disable"); }
  void OnStart() override { Log("start"); }
  void OnPhysicsStep() override { Log("step"); }
  void OnFrame() override {
    Log("frame");
    if (onFrame) onFrame(*this);
  }
  void OnAfterFrame() override { Log("after"); }
  void OnDestroyed() override { Log("destroyed"); }

 private:
  void Log(const char* hook) { Journal().push_back(Label + "." + hook); }
};

// A component with no hooks at all, to check it costs nothing per frame.
class Quiet : public engine::Component {
  SANDBOX_COMPONENT(Quiet)
 public:
  int Value = 0;
};

void RegisterTestClasses();
std::vector<std::string> Take();  // returns and clears the journal

}  // namespace testing_support
