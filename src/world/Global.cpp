/*
 * Keeps the shared state of a play scene: time scale, pause, pointer, sound pitch and interface
 * lock. The pause and slow motion switches only record what is wanted; OnFrame then eases the
 * scene's time scale towards it, and the pitch of the registered sounds follows. OnPhysicsStep
 * turns the pointer's screen position into world coordinates, OnFrame saves them as the old
 * position, and OnAfterFrame derives the movement per frame and marks the chunk index as out of
 * date.
 */
#include "world/Global.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Layers.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Scene.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiSystem.h"
#include "world/Advertisements.h"
#include "world/AudioSourceTimeScaleBehaviour.h"
#include "world/MenuController.h"
#include "world/MixerControllerBehaviour.h"
#include "world/NotificationControllerBehaviour.h"
#include "world/SerialisableIdentity.h"
#include "world/TimedRemovalBehaviour.h"

namespace game {

using engine::Vec2;

SANDBOX_DEFINE_COMPONENT(Global)
void Global::Describe(engine::ClassBuilder<Global>& c) {
  c.Member("timeScaleTarget", &Global::timeScaleTarget, engine::kMemberNonSerialised);
  c.Member("SlowMotion", &Global::SlowMotion, engine::kMemberNonSerialised);
  c.Member("pausedMenu", &Global::pausedMenu, engine::kMemberNonSerialised);
  c.Member("ActiveUiBlockers", &Global::ActiveUiBlockers, engine::kMemberNonSerialised);
  c.Member("ShowLimbStatus", &Global::ShowLimbStatus, engine::kMemberNonSerialised);
  // From here on the members are serialised, as the scene's template sets them; those above are
  // run-time state.
  c.Member("SoundEffects", &Global::SoundEffects);
  c.Member("Ambience", &Global::Ambience);
  c.Member("UserInterface", &Global::UserInterface);
  c.Member("SelectionOutlineMaterial", &Global::SelectionOutlineMaterial);
  c.Member("FrozenOutlineMaterial", &Global::FrozenOutlineMaterial);
  c.Member("PauseMenu", &Global::PauseMenu);
  c.Member("MixerControllerBehaviour", &Global::MixerController);
  c.Member("ResizeHandles", &Global::ResizeHandles);
}

Global* Global::main(const engine::Scene& scene) { return scene.Service<Global>(); }

void Global::OnCreate() {
  scene().AddService(*this);
  camera = engine::Camera::Main(scene());
}

void Global::OnDestroyed() { scene().RemoveService(*this); }

void Global::OnStart() {
  ActiveUiBlockers = 0;
  SetPausedMenu(false, "Pause");
  // SetPausedMenu returns early when the menu or mixer is missing, so the pitch routine is started
  // here as well. If it was already started there, this start replaces it.
  StartPitchRoutine();
}

// ---- chunks ------------------------------------------------------------------------------

ChunkKey Global::GetChunkOf(Vec2 p) {
  // Single precision, halves to the even neighbour: a border belongs to the even chunk.
  float x = p.x * 0.2f, y = p.y * 0.2f;
  // Chunks are centred on multiples of 5: x = 2.5 gives 0.5 and chunk 0, x = 3 gives 0.6 and chunk
  // 1, x = 7.5 gives 1.5 and chunk 2.
  return {engine::mathf::RoundToInt(x), engine::mathf::RoundToInt(y)};
}

ChunkKey Global::GetChunkOf(const engine::Transform& t) { return GetChunkOf(t.position().xy()); }

// ---- time ----------------------------------------------------------------------------------

void Global::SetPaused(bool on) {
  // Set first, because CurrentInterpolationMode reads the flag back through the scene's Global.
  // The time scale is not touched here; OnFrame brings it down.
  paused_ = on;
  auto mode = CurrentInterpolationMode(scene());
  for (engine::Rigidbody2D* rb : scene().FindObjectsOfType<engine::Rigidbody2D>(true))
    rb->SetInterpolation(mode);
}

engine::RigidbodyInterpolation2D Global::CurrentInterpolationMode(const engine::Scene& scene) {
  Global* g = main(scene);
  return g && g->Paused() ? engine::RigidbodyInterpolation2D::None
                          : engine::RigidbodyInterpolation2D::Interpolate;
}

void Global::TogglePaused() {
  SetPaused(!paused_);
  NotificationControllerBehaviour::Show(scene(), paused_ ? "Paused" : "Unpaused");
}

// During a pause the new target is only stored, and takes effect once the pause ends. The setting
// is a percentage: 20 gives a target of 0.2.
void Global::ToggleSlowmotion() {
  SlowMotion = !SlowMotion;
  NotificationControllerBehaviour::Show(scene(), SlowMotion ? "Slow motion enabled" : "Slow motion disabled");
  // Read at every switch, so a changed setting counts from the next one.
  timeScaleTarget = SlowMotion ? engine::Preferences::Main().GetFloat("slowMoSpeed", 20) / 100.0f : 1.0f;
}

// ---- pause menu ----------------------------------------------------------------------------

namespace {
std::string NameOf(const engine::Object* o) {
  if (!o) return "null";
  if (auto* go = dynamic_cast<const engine::GameObject*>(o)) return go->name;
  if (auto* c = dynamic_cast<const engine::Component*>(o))
    return c->gameObject().name + " (" + c->GetClass().name() + ")";
  return "object";
}
}  // namespace

void Global::SetPausedMenu(bool value, const std::string& page) {
  engine::GameObject* menu = PauseMenu.Get();
  MixerControllerBehaviour* mixer = MixerController.Get();
  // Without both objects nothing changes, pausedMenu included, so time is not stopped for a menu
  // that cannot be shown.
  if (!menu || !mixer) {
    engine::Log::Error("Those Items not initialized correctly.\n<i>" + NameOf(mixer) + "," + NameOf(menu) +
                       "</i>");
    return;
  }
  pausedMenu = value;
  mixer->Resync();
  menu->SetActive(pausedMenu);
  if (MenuController* pages = menu->GetComponentInChildren<MenuController>(true)) pages->SetPage(page);
  // The time scale needs several frames to reach its new target, so the pitch has to be followed
  // for a while.
  StartPitchRoutine();
}

void Global::OpenPauseMenu() {
  SetPausedMenu(true, "Pause");
  Advertisements::ShowInterstitial();
}

void Global::ClosePauseMenu() { SetPausedMenu(false, "Pause"); }

// ---- sound pitch ---------------------------------------------------------------------------

void Global::AddAudioSource(engine::AudioSource& source, bool isAmbience) {
  bool known = false;
  for (auto& h : audioSources) known = known || h.Get() == &source;
  // Adding a source twice keeps one entry, though its pitch is still refreshed.
  if (!known) audioSources.emplace_back(&source);
  // Set at once, since OnFrame leaves pitches alone while the time scale is settled.
  source.pitch = scene().time().timeScale;
  // A mixer group chosen beforehand is kept.
  if (source.outputAudioMixerGroup.empty())
    source.outputAudioMixerGroup = isAmbience ? Ambience : SoundEffects;
}

void Global::UpdatePitch(float timeScale) {
  // Dead handles must go first: the loop below dereferences every entry without a test.
  std::erase_if(audioSources, [](const engine::Handle<engine::AudioSource>& h) { return !h; });
  for (auto& h : audioSources) h->pitch = timeScale;
}

namespace {
// Keeps the pitch in step for about a second of real time, at least one round.
engine::Sequence PitchRoutine(Global& g) {
  float timer = 0;
  do {
    // Unscaled time lets the loop finish during a pause; scaled time would stand still at scale 0.
    timer += g.scene().time().unscaledDeltaTime;
    g.UpdatePitch(g.scene().time().timeScale);
    co_await engine::EndOfFrame();
  } while (timer < 1);
}
}  // namespace

void Global::StartPitchRoutine() {
  // One routine at a time; a restart gives the pitch a fresh full second.
  if (pitchRoutine_) StopSequence(pitchRoutine_);
  pitchRoutine_ = StartSequence(PitchRoutine(*this));
}

// ---- pointer and interface -------------------------------------------------------------------

engine::Camera* Global::MainCamera() {
  // Looked up again whenever the remembered camera is gone; the result may still be null, so
  // callers test it.
  if (!camera) camera = engine::Camera::Main(scene());
  return camera.Get();
}

engine::Vec3 Global::CameraPosition() {
  engine::Camera* c = MainCamera();
  return c ? c->transform().position() : engine::Vec3{};
}

void Global::SetCameraPosition(engine::Vec3 p) {
  if (engine::Camera* c = MainCamera()) c->transform().SetPosition(p);
}

engine::Vec3 Global::TouchPosition() const {
  engine::Input* in = scene().FindSystem<engine::Input>();
  // With no input system the pointer reads as the bottom left corner of the screen.
  if (!in) return {};
  if (in->touchCount() > 0) return engine::Vec3(in->GetTouch(0).position);
  return engine::Vec3(in->mousePosition());
}

void Global::OnPhysicsStep() {
  engine::Camera* c = MainCamera();
  // Without a camera the last world position stays in place.
  if (!c) return;
  engine::Vec3 screen = TouchPosition();
  // The third value is the camera's distance from the plane z = 0: a camera at z = -10 passes 10.
  mousePosLocal = c->ScreenToWorldPoint({screen.x, screen.y, -c->transform().position().z});
}

std::vector<engine::UiRaycastHit> Global::GetEventSystemRaycastResults() const {
  std::vector<engine::UiRaycastHit> results;
  engine::UiSystem* ui = scene().FindSystem<engine::UiSystem>();
  if (!ui) return results;
  // The interface counts pixels from the top left, input from the bottom left.
  engine::Vec3 p = TouchPosition();
  // On a screen 1080 high, an input y of 100 becomes 980. The list holds one hit at most.
  if (engine::UiRaycastHit hit = ui->Raycast({p.x, ui->screenSize().y - p.y}))
    results.push_back(std::move(hit));
  return results;
}

bool Global::IsPointerOverUIElement() const {
  auto results = GetEventSystemRaycastResults();
  if (results.empty()) return false;
  const engine::UiRaycastHit& first = results.front();
  // Elements tagged "Tools" do not count as interface here, so the pointer over them does not lock
  // the world.
  return first.layer == engine::Layers::NameToLayer("UI") && first.tag != "Tools";
}

bool Global::UILock() const {
  if (IsPointerOverUIElement()) return true;
  // The handle stores a plain component, so the cast finds its HoverFlag side; an unset handle or
  // another kind of component gives null and no lock.
  auto* handles = dynamic_cast<const HoverFlag*>(ResizeHandles.Get());
  return handles && handles->IsHovering;
}

void Global::ToggleLimbStatus() {
  ShowLimbStatus = !ShowLimbStatus;
  // Raised after the flip, so listeners that read the flag see the new value.
  LimbStatusToggled.Raise(*this, ShowLimbStatus);
}

void Global::OnFrame() {
  oldMousePos = mousePosLocal;
  engine::Time& t = scene().time();
  // Either kind of pause overrides slow motion.
  float target = (paused_ || pausedMenu) ? 0.0f : timeScaleTarget;
  float s = t.timeScale;
  // Eases by a share of the remaining gap: a frame of 0.02 s closes 17 percent, taking the scale
  // from 1 to 0.83 on the way to 0. The clamp keeps a long frame from overshooting, and unscaled
  // time lets the scale rise again from 0.
  t.timeScale = s + engine::mathf::Clamp01(t.unscaledDeltaTime * 8.5f) * (target - s);
  if (std::fabs(target - s) > 0.001f) UpdatePitch(s);  // the scale before this frame's easing
}

void Global::OnAfterFrame() {
  chunksUpToDate = false;
  // Measured from one frame's end to the next: the pointer only moves in physics steps, which
  // come before oldMousePos is taken, so a delta from oldMousePos would always read zero.
  MouseDelta = {mousePosLocal.x - lastFramePointer_.x, mousePosLocal.y - lastFramePointer_.y};
  lastFramePointer_ = mousePosLocal;
}

void RegisterWorldClasses() {
  Global::StaticClass();
  NotificationControllerBehaviour::StaticClass();
  MenuController::StaticClass();
  MixerControllerBehaviour::StaticClass();
  SerialisableIdentity::StaticClass();
  AudioSourceTimeScaleBehaviour::StaticClass();
  ExistInDetailView::StaticClass();
  TimedRemovalBehaviour::StaticClass();
}

}  // namespace game
