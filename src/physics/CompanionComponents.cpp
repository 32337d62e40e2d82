/*
 * Gives objects their small extras: collision exceptions, wheel joints, a random picture, mirrored
 * joint limits, parts held back until a target breaks, and a marker at the selection's centre of
 * mass. The components share no state and don't call each other; each is driven by its own engine
 * hooks. Setup happens in OnCreate or OnStart. After that, EnableWhenCrushed waits for its
 * target's event, RandomSpriteBehaviour answers menu actions, and CenterOfGravity recomputes its
 * marker each frame.
 */
#include "physics/CompanionComponents.h"

#include "physics/PhysicalBehaviour.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SliderJoint2D.h"
#include "platform/physics/WheelJoint2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace game {

using engine::Vec2;

// ---- NoCollide ----------------------------------------------------------------------------------

SANDBOX_DEFINE_COMPONENT(NoCollide)
void NoCollide::Describe(engine::ClassBuilder<NoCollide>& c) {
  c.Member("NoCollideSetA", &NoCollide::NoCollideSetA);
  c.Member("NoCollideSetB", &NoCollide::NoCollideSetB);
}

// Covers every pair, so sets of 3 and 4 colliders give 12 calls. Empty handles are skipped.
void NoCollide::OnStart() {
  auto& physics = scene().System<engine::PhysicsWorld>();
  for (auto& a : NoCollideSetA)
    for (auto& b : NoCollideSetB)
      if (a && b) physics.IgnoreCollision(*a, *b, true);
}

// ---- EnableWhenCrushed ----------------------------------------------------------------------------

SANDBOX_DEFINE_COMPONENT(EnableWhenCrushed)
void EnableWhenCrushed::Describe(engine::ClassBuilder<EnableWhenCrushed>& c) {
  c.Member("CrushTarget", &EnableWhenCrushed::CrushTarget);
  c.Member("Component", &EnableWhenCrushed::Component);
  c.Member("Renderer", &EnableWhenCrushed::Renderer);
}

void EnableWhenCrushed::OnCreate() {
  PhysicalBehaviour* target = CrushTarget.Get();
  // Without a target nothing is switched off, since no event would come to switch it back on.
  if (!target) return;
  // The callback captures a handle rather than a bare pointer, so an event that arrives after this
  // component has gone finds nothing and returns.
  subscription_ = target->OnDisintegration.Subscribe(
      [self = engine::Handle<EnableWhenCrushed>(this)](PhysicalBehaviour&) {
        EnableWhenCrushed* me = self.Get();
        if (!me) return;
        if (engine::Component* c = me->Component.Get()) c->SetEnabled(true);
        if (engine::Renderer* r = me->Renderer.Get()) r->SetEnabled(true);
      });
  if (engine::Component* c = Component.Get()) c->SetEnabled(false);
  if (engine::Renderer* r = Renderer.Get()) r->SetEnabled(false);
}

void EnableWhenCrushed::OnDestroyed() {
  // A subscription of 0 means OnCreate found no target, so there is nothing to remove.
  if (PhysicalBehaviour* target = CrushTarget.Get(); target && subscription_)
    target->OnDisintegration.Unsubscribe(subscription_);
}

// ---- AutomaticWheelJointCreator ----------------------------------------------------------------------

SANDBOX_DEFINE_COMPONENT(AutomaticWheelJointCreator)
void AutomaticWheelJointCreator::Describe(engine::ClassBuilder<AutomaticWheelJointCreator>& c) {
  c.Member("Wheels", &AutomaticWheelJointCreator::Wheels);
  c.Member("Frequency", &AutomaticWheelJointCreator::Frequency);
  c.Member("Dampening", &AutomaticWheelJointCreator::Dampening);
}

void AutomaticWheelJointCreator::OnCreate() {
  for (auto& h : Wheels) {
    engine::Rigidbody2D* wheel = h.Get();
    if (!wheel) continue;
    auto* j = gameObject().AddComponent<engine::WheelJoint2D>();
    // Switched off first, so that the anchors set below are kept instead of being worked out by
    // the joint.
    j->SetAutoConfigureConnectedAnchor(false);
    // The joint sits at the wheel's present position, in this object's space, and at the wheel's
    // own origin. The wheels must therefore already be in place when this component is created.
    j->SetAnchor(transform().InverseTransformPoint(wheel->transform().position().xy()));
    j->SetConnectedAnchor({});
    j->SetSuspension(Frequency, Dampening, j->suspensionAngle());
    j->SetUseMotor(true);
    j->SetConnectedBody(wheel);
  }
}

// ---- RandomSpriteBehaviour --------------------------------------------------------------------------

SANDBOX_DEFINE_COMPONENT(RandomSpriteBehaviour)
void RandomSpriteBehaviour::Describe(engine::ClassBuilder<RandomSpriteBehaviour>& c) {
  c.Member("sprites", &RandomSpriteBehaviour::sprites);
  c.Member("chosenIndex", &RandomSpriteBehaviour::chosenIndex);
  c.Action({.identity = "nextSkin",
            .label = "Next texture",
            .description = "Switches to the next texture",
            .run = &RandomSpriteBehaviour::Next});
  c.Action({.identity = "previousSkin",
            .label = "Previous texture",
            .description = "Switches to the previous texture",
            .run = &RandomSpriteBehaviour::Previous});
}

// Brings chosenIndex back into range before using it, so callers may step one past either end.
// With 3 sprites, Next from 2 gives 3, which wraps to 0, and Previous from 0 gives -1, which wraps
// to 2. An empty list leaves the picture as it is.
void RandomSpriteBehaviour::Show() {
  int n = static_cast<int>(sprites.size());
  if (n == 0) return;
  if (chosenIndex >= n) chosenIndex = 0;
  if (chosenIndex < 0) chosenIndex = n - 1;
  if (auto* sr = gameObject().GetComponent<engine::SpriteRenderer>())
    sr->sprite = sprites[static_cast<size_t>(chosenIndex)];
}

void RandomSpriteBehaviour::Next() {
  ++chosenIndex;
  Show();
}

void RandomSpriteBehaviour::Previous() {
  --chosenIndex;
  Show();
}

void RandomSpriteBehaviour::OnCreate() {
  chosenIndex = scene().random().Range(0, static_cast<int>(sprites.size()));
  Show();
}

// Applied again at start, so a chosenIndex changed since OnCreate reaches the renderer.
void RandomSpriteBehaviour::OnStart() { Show(); }

// ---- HingeJointLimitAutofixBehaviour -------------------------------------------------------------------

SANDBOX_DEFINE_COMPONENT(HingeJointLimitAutofixBehaviour)
void HingeJointLimitAutofixBehaviour::Describe(engine::ClassBuilder<HingeJointLimitAutofixBehaviour>& c) {
  c.Member("IsFlipped", &HingeJointLimitAutofixBehaviour::IsFlipped, engine::kMemberNonSerialised);
}

void HingeJointLimitAutofixBehaviour::OnStart() {
  // A scale of exactly 0 counts as flipped too.
  IsFlipped = transform().localScale().x <= 0;
  if (!IsFlipped) return;
  // Negating a range also swaps its ends: limits of -10 to 45 become -45 to 10. A second pass
  // would undo the first, so this must run once per object.
  for (auto* h : gameObject().GetComponentsInChildren<engine::HingeJoint2D>(true))
    if (h->useLimits()) h->SetLimits(-h->upperLimit(), -h->lowerLimit());
  for (auto* s : gameObject().GetComponentsInChildren<engine::SliderJoint2D>(true))
    if (s->useLimits()) s->SetLimits(-s->upperTranslation(), -s->lowerTranslation());
}

// ---- CenterOfGravity -----------------------------------------------------------------------------------

SANDBOX_DEFINE_COMPONENT(CenterOfGravity)
void CenterOfGravity::Describe(engine::ClassBuilder<CenterOfGravity>& c) {
  c.Member("SizeMultiplier", &CenterOfGravity::SizeMultiplier);
}

// Sums position times mass and divides by the total mass: a body of mass 1 at x = 0 and one of
// mass 3 at x = 4 put the marker at 12 / 4 = 3.
void CenterOfGravity::OnFrame() {
  std::vector<PhysicalBehaviour*> selected;
  if (const SelectionSource* s = scene().Service<SelectionSource>()) selected = s->Alive();
  float total = 0;
  Vec2 sum{};
  for (PhysicalBehaviour* p : selected) {
    engine::Rigidbody2D* rb = p ? p->rigidbody.Get() : nullptr;
    if (!rb) continue;
    sum += rb->worldCenterOfMass() * rb->mass();
    total += rb->mass();
  }
  // Also false when there is no SelectionSource service or no selected object has a rigidbody. The
  // marker then keeps its old position, which avoids dividing by zero.
  bool show = total > 0;
  for (auto* r : gameObject().GetComponentsInChildren<engine::Renderer>(true)) r->SetEnabled(show);
  if (show) transform().SetPosition(sum / total);
}

void CenterOfGravity::OnBeforeDraw() {
  if (engine::Camera* cam = engine::Camera::Main(scene())) {
    // Scaling with the camera's view height keeps the marker the same size on screen at any zoom:
    // an orthographicSize of 10 gives 10 x 0.25 = 2.5.
    float s = cam->orthographicSize * SizeMultiplier;
    transform().SetLocalScale({s, s, 1});
  }
}

}  // namespace game
