#pragma once
// A play scene reduced to what the tools need: the world object, a main camera (1280 x 720
// pixels over 10 world units of height), the tool controller with its dragger body, no gravity,
// scripted input, frames of 0.02 s so every frame has exactly one physics step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "physics/PhysicalBehaviour.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderClasses.h"
#include "tools/DragTool.h"
#include "tools/ToolBehaviour.h"
#include "tools/ToolControllerBehaviour.h"
#include "tools/ToolGates.h"
#include "world/Global.h"
#include "world/Messages.h"

namespace tools_test {

// Writes down the messages an object hears, in order.
class MessageLog : public engine::Component {
  SANDBOX_COMPONENT(MessageLog)
 public:
  static std::vector<std::string>& Heard();  // "<object>:<message>", every log together
  void OnUse(game::ActivationPropagation) { Note("Use"); }
  void OnUseContinuous(game::ActivationPropagation) { Note("UseContinuous"); }
  void OnUseStop(game::ActivationPropagation) { Note("UseStop"); }
  void OnSuspended() { Note("Suspended"); }

 private:
  void Note(const char* m) { Heard().push_back(gameObject().name + ":" + m); }
};

// A tool that keeps the default (a hold on empty space is its own) and records its calls.
class ProbeTool : public game::ToolBehaviour {
  SANDBOX_COMPONENT(ProbeTool)
 public:
  std::vector<std::string> calls;
  void OnToolChosen() override { calls.push_back("chosen"); }
  void OnToolUnchosen() override { calls.push_back("unchosen"); }
  void OnSelect() override { calls.push_back("select"); }
  void OnHold() override {
    if (calls.empty() || calls.back() != "hold") calls.push_back("hold");  // once per run of holds
  }
  void OnFixedHold() override {}
  void OnDeselect() override { calls.push_back("deselect"); }
};

struct ToolScene : ::testing::Test {
  static constexpr double kFrame = 0.02;

  engine::Scene scene;
  engine::Input& input = scene.System<engine::Input>();
  game::Global* global = nullptr;
  game::ToolControllerBehaviour* controller = nullptr;
  engine::Rigidbody2D* dragger = nullptr;

  ToolScene();
  ~ToolScene() override;

  game::PhysicalBehaviour* Crate(const std::string& name, engine::Vec2 at, float mass = 2,
                                 engine::GameObject* parent = nullptr);
  game::DragTool* Drag() const { return dynamic_cast<game::DragTool*>(controller->CurrentTool()); }
  engine::HingeJoint2D* Joint() const { return dragger->gameObject().GetComponent<engine::HingeJoint2D>(); }
  game::SelectionController& Selection() const { return controller->selection(); }
  std::vector<std::string> SelectedNames() const;

  void Press(engine::Vec2 world) { input.FingerDown(0, game::WorldToScreen(scene, world)); }
  void Move(engine::Vec2 world) { input.FingerMove(0, game::WorldToScreen(scene, world)); }
  void Lift() { input.FingerUp(0, input.touchCount() ? input.GetTouch(0).position : engine::Vec2{}); }
  void Frames(int n) { scene.RunFrames(n, kFrame); }
};

}  // namespace tools_test
