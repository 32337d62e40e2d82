/*
 * Builds the small play scene that a ToolScene test starts from, along with the message log and
 * the probe tool. The constructor registers the classes first, then creates the world object, the
 * camera and the tool controller, and runs one frame, so a test body begins with a controller that
 * has already run. Crate() adds bodies that write what they hear into one static list shared by
 * all logs.
 */
#include "ToolFixture.h"

#include "platform/Layers.h"
#include "tools/SelectionController.h"

namespace tools_test {

using namespace engine;
using namespace game;

SANDBOX_DEFINE_COMPONENT(MessageLog)
void MessageLog::Describe(ClassBuilder<MessageLog>& c) {
  c.Handle(msg::Use, &MessageLog::OnUse);
  c.Handle(msg::UseContinuous, &MessageLog::OnUseContinuous);
  c.Handle(msg::UseStop, &MessageLog::OnUseStop);
  c.Handle(msg::Suspended, &MessageLog::OnSuspended);
}

std::vector<std::string>& MessageLog::Heard() {
  static std::vector<std::string> h;
  return h;
}

SANDBOX_DEFINE_COMPONENT(ProbeTool)
void ProbeTool::Describe(ClassBuilder<ProbeTool>& c) { c.Base<ToolBehaviour>(); }

ToolScene::ToolScene() {
  RegisterPhysicsClasses();
  RegisterRenderClasses();
  RegisterWorldClasses();
  RegisterPhysicsGameClasses();
  RegisterToolClasses();
  ProbeTool::StaticClass();
  // The list outlives each scene, so messages from an earlier test would otherwise still be in it.
  MessageLog::Heard().clear();
  scene.MakeActive();
  input.UseScript();
  scene.System<PhysicsWorld>().SetGravity({0, 0});

  global = scene.CreateObject("World")->AddComponent<Global>();
  GameObject* cam = scene.CreateObject("Main Camera");
  cam->tag = "MainCamera";
  cam->transform().SetPosition(Vec3(0, 0, -10));
  cam->AddComponent<Camera>();

  controller = CreateToolController(scene);
  dragger = controller->gameObject().GetComponent<Rigidbody2D>();
  controller->tools[1] = "ProbeTool";  // stands in for a wire tool
  Frames(1);
}

ToolScene::~ToolScene() = default;

PhysicalBehaviour* ToolScene::Crate(const std::string& name, Vec2 at, float mass, GameObject* parent) {
  GameObject* go = scene.CreateObject(name, parent);
  go->transform().SetPosition(at);
  go->AddComponent<Rigidbody2D>()->SetMass(mass);
  go->AddComponent<BoxCollider2D>();
  go->AddComponent<MessageLog>();
  auto* p = go->AddComponent<PhysicalBehaviour>();
  // Shared by all crates and static because Properties is given its address, which must outlive
  // the scene.
  static const PhysicalProperties plain;
  p->Properties = &plain;
  p->SpawnSpawnParticles = false;
  return p;
}

std::vector<std::string> ToolScene::SelectedNames() const {
  std::vector<std::string> out;
  for (PhysicalBehaviour* p : controller->selection().Alive()) out.push_back(p->gameObject().name);
  return out;
}

}  // namespace tools_test
