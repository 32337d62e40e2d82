#include "world/Global.h"

#include "world/NotificationControllerBehaviour.h"

#include "physics/PhysicalBehaviour.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace game {

using engine::Vec2;

namespace {
Global*& mainGlobal() {
  static Global* g = nullptr;
  return g;
}
const std::vector<PhysicalBehaviour*> kNone;
}  // namespace

Vec2 Global::MouseDelta{};

SANDBOX_DEFINE_COMPONENT(Global)
void Global::Describe(engine::ClassBuilder<Global>& c) {
  c.Member("timeScaleTarget", &Global::timeScaleTarget, engine::kMemberNonSerialised);
  c.Member("SlowMotion", &Global::SlowMotion, engine::kMemberNonSerialised);
  c.Member("pausedMenu", &Global::pausedMenu, engine::kMemberNonSerialised);
  c.Member("ActiveUiBlockers", &Global::ActiveUiBlockers, engine::kMemberNonSerialised);
  c.Member("ShowLimbStatus", &Global::ShowLimbStatus, engine::kMemberNonSerialised);
}

Global* Global::main() { return mainGlobal(); }

void Global::OnCreate() { mainGlobal() = this; }

void Global::OnDestroyed() {
  if (mainGlobal() == this) mainGlobal() = nullptr;
}

void Global::OnStart() { ActiveUiBlockers = 0; }

// ---- registry ----------------------------------------------------------------------------

void Global::Register(PhysicalBehaviour& p) {
  PhysicalObjectsInWorld.emplace_back(&p);
  PhysicalObjectsInWorldByTransform.try_emplace(&p.transform(), &p);  // the first keeps the key
}

void Global::Unregister(PhysicalBehaviour& p) {
  std::erase_if(PhysicalObjectsInWorld, [&p](const engine::Handle<PhysicalBehaviour>& h) {
    PhysicalBehaviour* q = h.Get();
    return !q || q == &p;
  });
  auto it = PhysicalObjectsInWorldByTransform.find(&p.transform());
  if (it != PhysicalObjectsInWorldByTransform.end() && (it->second.Get() == &p || !it->second))
    PhysicalObjectsInWorldByTransform.erase(it);
}

PhysicalBehaviour* Global::FindByTransform(const engine::Transform& t) const {
  auto it = PhysicalObjectsInWorldByTransform.find(&t);
  return it == PhysicalObjectsInWorldByTransform.end() ? nullptr : it->second.Get();
}

// ---- chunks ------------------------------------------------------------------------------

ChunkKey Global::GetChunkOf(Vec2 p) {
  // Single precision, halves to the even neighbour: a border belongs to the even chunk.
  float x = p.x * 0.2f, y = p.y * 0.2f;
  return {engine::mathf::RoundToInt(x), engine::mathf::RoundToInt(y)};
}

ChunkKey Global::GetChunkOf(const engine::Transform& t) { return GetChunkOf(t.position().xy()); }

void Global::UpdatePhysicalBehaviourChunks() {
  physicalBehaviourChunks.clear();
  for (auto& h : PhysicalObjectsInWorld)
    if (PhysicalBehaviour* p = h.Get()) physicalBehaviourChunks[GetChunkOf(p->transform())].push_back(p);
  chunksUpToDate = true;
}

const std::vector<PhysicalBehaviour*>& Global::GetPhysicsObjectsNear(const PhysicalBehaviour& me) {
  if (!chunksUpToDate) UpdatePhysicalBehaviourChunks();
  auto it = physicalBehaviourChunks.find(GetChunkOf(me.transform()));
  return it == physicalBehaviourChunks.end() ? kNone : it->second;
}

// ---- time ----------------------------------------------------------------------------------

void Global::SetPaused(bool on) { paused_ = on; }

void Global::TogglePaused() {
  SetPaused(!paused_);
  NotificationControllerBehaviour::Show(paused_ ? "Paused" : "Unpaused");
}

void Global::ToggleSlowmotion() {
  SlowMotion = !SlowMotion;
  NotificationControllerBehaviour::Show(SlowMotion ? "Slow motion enabled" : "Slow motion disabled");
  timeScaleTarget = SlowMotion ? 0.2f : 1.0f;
}

bool Global::ActiveUiBlock() {
  Global* g = main();
  return g && g->ActiveUiBlockers > 0;
}

void Global::ToggleLimbStatus() {
  ShowLimbStatus = !ShowLimbStatus;
  LimbStatusToggled.Raise(*this, ShowLimbStatus);
}

void Global::OnFrame() {
  oldMousePos = mousePosLocal;
  engine::Time& t = scene().time();
  float target = (paused_ || pausedMenu) ? 0.0f : timeScaleTarget;
  float s = t.timeScale;
  t.timeScale = s + engine::mathf::Clamp01(t.unscaledDeltaTime * 8.5f) * (target - s);
}

void Global::OnAfterFrame() {
  chunksUpToDate = false;
  MouseDelta = {mousePosLocal.x - oldMousePos.x, mousePosLocal.y - oldMousePos.y};
}

void RegisterWorldClasses() {
  Global::StaticClass();
  NotificationControllerBehaviour::StaticClass();
}

}  // namespace game
