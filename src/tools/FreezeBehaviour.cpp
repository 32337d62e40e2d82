/*
 * Holds an object still for as long as a component exists on it: OnStart stores the body's motion,
 * makes it static and shows an outline for a short time, and OnDestroyed gives the motion back.
 * Separately, LayerSerialisationBehaviour records or reapplies an object's layer through
 * SetObjectLayer.
 */
#include "tools/FreezeBehaviour.h"

#include "physics/Optout.h"
#include "physics/Utils.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteOutline.h"
#include "platform/render/SpriteRenderer.h"
#include "world/Global.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(FreezeBehaviour)
void FreezeBehaviour::Describe(engine::ClassBuilder<FreezeBehaviour>& c) {
  c.Member("velocity", &FreezeBehaviour::velocity);
  c.Member("angularVelocity", &FreezeBehaviour::angularVelocity);
}

void FreezeBehaviour::OnStart() {
  rb = gameObject().GetComponent<engine::Rigidbody2D>();
  if (engine::Rigidbody2D* body = rb.Get()) {
    // Read before the body becomes static, since a static body has no motion to store.
    velocity = body->velocity();
    angularVelocity = body->angularVelocity();
    body->SetBodyType(engine::RigidbodyType2D::Static);
    frozen_ = true;
  }

  engine::GameObject* o = scene().CreateObject("Outline", &gameObject());
  o->transform().SetLocalPosition({});
  o->transform().SetLocalRotation(0);
  o->transform().SetLocalScale({1, 1, 1});
  o->AddComponent<Optout>();
  auto* r = o->AddComponent<engine::SpriteRenderer>();
  r->sortingLayer = "Top";
  r->sortingOrder = Utils::OutlineOrder(Utils::kFrozenOutlineOrder, 0);  // under the selection outline
  if (auto* own = gameObject().GetComponent<engine::SpriteRenderer>()) {
    r->sprite = engine::OutlineOf(own->sprite);
    r->sortingOrder = Utils::OutlineOrder(Utils::kFrozenOutlineOrder, own->sortingOrder);
  }
  if (Global* g = Global::main(scene())) r->material = g->FrozenOutlineMaterial;
  selectionOutlineObject = o;
  spriteRenderer = r;
  StartSequence(HideOutlineLater());
}

engine::Sequence FreezeBehaviour::HideOutlineLater() {
  co_await engine::RealSeconds(OutlineSeconds);
  // The renderer may have been destroyed during the wait. Only its drawing is switched off; the
  // outline object stays until OnDestroyed.
  if (engine::SpriteRenderer* r = spriteRenderer.Get()) r->SetEnabled(false);
}

void FreezeBehaviour::OnDestroyed() {
  // frozen_ keeps a component destroyed before OnStart from making the body dynamic and
  // overwriting its motion.
  if (engine::Rigidbody2D* body = rb.Get(); body && frozen_) {
    // Dynamic comes first, because a static body does not take on a velocity.
    body->SetBodyType(engine::RigidbodyType2D::Dynamic);
    body->SetVelocity(velocity);
    body->SetAngularVelocity(angularVelocity);
  }
  // The outline is a child, so it goes with the object when that is being destroyed too.
  if (engine::GameObject* o = selectionOutlineObject.Get(); o && !gameObject().IsBeingDestroyed())
    scene().Destroy(o);
}

SANDBOX_DEFINE_COMPONENT(LayerSerialisationBehaviour)
void LayerSerialisationBehaviour::Describe(engine::ClassBuilder<LayerSerialisationBehaviour>& c) {
  c.Member("Layer", &LayerSerialisationBehaviour::Layer);
}

void LayerSerialisationBehaviour::OnStart() {
  // -1 stands for no layer recorded yet: the current one is taken. Another value, such as a loaded
  // 9, is applied to the object.
  if (Layer == -1)
    Layer = gameObject().layer;
  else
    SetObjectLayer(gameObject(), Layer);
}

void SetObjectLayer(engine::GameObject& object, int layer) {
  object.layer = layer;
  // Below the object itself, only those with a collider change layer. Refilter follows the change
  // so that it works with the new layer.
  for (auto* c : object.GetComponentsInChildren<engine::Collider2D>(true)) {
    c->gameObject().layer = layer;
    c->Refilter();
  }
}

}  // namespace game
