// Heat and fire: temperature, ignition, burning and burning out, flames, and spreading within
// the object's chunk.
#include <algorithm>
#include <cmath>

#include "physics/EffectParticles.h"
#include "physics/FireLoopSoundControllerBehaviour.h"
#include "physics/PhysicalBehaviour.h"
#include "physics/StabState.h"
#include "platform/GameObject.h"
#include "platform/Perlin.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "world/Global.h"

namespace game {

using engine::Vec2;

float PhysicalBehaviour::Noise(float timeFactor, float y) const {
  return engine::Perlin::Noise(static_cast<float>(time().time) * timeFactor, y);
}

float PhysicalBehaviour::GetHeatCapacity() const {
  if (!SimulateTemperature) return 1;
  const engine::Rigidbody2D* rb = rigidbody.Get();
  float mass = rb ? rb->mass() : 1;
  return ObjectArea * std::max(mass * 0.025f, 0.1f);
}

void PhysicalBehaviour::Ignite(bool ignoreFlammability) {
  if (!Properties || IsStatic()) return;
  const float flammability = Properties->Flammability;
  bool chance = Noise(100, seed + 239.23f) <= flammability && Noise(100, seed - 139.23f) >= 0.8f;
  if ((!ignoreFlammability && !chance) || flammability == 0) return;
  if (!onFire_ && !ignitionSound().empty()) PlayOneShot(ignitionSound(), scene().random().Value());
  SetOnFire(true);
}

void PhysicalBehaviour::OnPhysicsStep() {
  if (!registered_ || IsStatic()) return;
  ChargeStep();
  TemperatureStep();
}

void PhysicalBehaviour::TemperatureStep() {
  if (onFire_)
    if (Global* g = Global::main(scene()))
      if (auto* loop = g->gameObject().GetComponent<FireLoopSoundControllerBehaviour>())
        loop->FuzzySetVolumeAt(transform().position(), std::clamp(burnIntensity_, 0.0f, 1.0f), 0.5f);
  if (!SimulateTemperature) return;

  engine::Random& random = scene().random();
  const float threshold = Properties->BurningTemperatureThreshold;
  const float before = Temperature;
  float t = before;
  t += (AmbientTemperature - t) * std::clamp(0.0001f / GetHeatCapacity(), 0.0f, 1.0f);
  if (onFire_ && t < 3 * threshold)
    t += (3 * threshold - t) * std::clamp(TemperatureWhenBurningLerpMultiplier * 0.01f, 0.0f, 1.0f);
  SetTemperatureQuietly(t);

  const float p = burnProgress_;
  if (p <= 0.98f && t > threshold && Properties->Flammability > 0) {
    if (p < 0.2f) burnProgress_ = p + 0.001f;  // scorching before it catches
    if (random.Value() > 0.9995f) Ignite(true);
  }
  const float rate = BurningProgressionMultiplier * Properties->Burnrate * 0.5f;
  if (onFire_) burnProgress_ += rate * std::max(t - threshold, 0.0f) * 0.00006f;
  if (t < threshold && onFire_) {
    if (p <= 0.98f) burnProgress_ += rate * 0.000025f;
    if (random.Value() > 0.995f) onFire_ = false;  // too cold to keep going
  }
  SetTemperatureQuietly(std::max(t + Charge() * 0.0008f / Properties->HeatTransferSpeedMultiplier, -273.15f));
  temperatureMoved_ = Temperature.get() != before;
}

void PhysicalBehaviour::OnFrame() {
  if (!registered_ || IsStatic()) return;
  // Out of the material system the material's frame would change nothing: only the sliding
  // sound keeps such an object's frame awake.
  if (MaterialActive()) MaterialFrame();
  HandleSlidingSounds();
  if (!MaterialActive() && SlidingQuiet()) SleepHook(kHookFrame);
}

void PhysicalBehaviour::MaterialFrame() {
  const float dt = time().deltaTime;
  if (burnProgress_ < 0.7f && ChargeBurns)
    burnProgress_ += time().timeScale * Properties->Burnrate * Charge() * 0.01f;
  SetWetnessQuietly(std::clamp(Wetness - dt, 0.0f, 1.0f));
  if (onFire_) {
    burnIntensity_ += dt * 0.1f;
    burnProgress_ += dt * Properties->Burnrate;
    if (burnProgress_ > 1) {
      burnProgress_ = 1;
      onFire_ = false;  // burnt out
    } else if (burnProgress_ < 0) {
      burnProgress_ = 0;
    }
    if (Wetness > 0.1f) onFire_ = false;
    // The further it has burnt, the likelier it dies down.
    if (Noise(310, seed + 4) < burnProgress_ && Noise(123, seed * 239.23f) > 0.9f) onFire_ = false;
  } else {
    burnIntensity_ -= dt * 0.1f;
  }
  burnIntensity_ = std::clamp(burnIntensity_, 0.0f, 1.0f);
  SetParticleEmission();
  if ((time().frameCount + intSeed) % 120 == 0) AffectSurroundings();
}

bool PhysicalBehaviour::MaterialAtRest() const {
  if (onFire_ || burnIntensity_ != 0 || Wetness.get() != 0) return false;
  if (charge_ != 0 && chargeMoved_) return false;
  const float t = Temperature;
  // Hot enough to scorch or catch: the step draws for it every time.
  if (SimulateTemperature && Properties && t > Properties->BurningTemperatureThreshold &&
      Properties->Flammability > 0 && burnProgress_ <= 0.98f)
    return false;
  if (t == AmbientTemperature) return true;
  // Close enough to ambient that the step's change rounds away: it stays where it is.
  return SimulateTemperature && !temperatureMoved_;
}

bool PhysicalBehaviour::MaterialSettled() const {
  if (!MaterialAtRest()) return false;
  if (!stabs_) return true;
  for (const Penetration& p : stabs_->penetrations)
    if (const PhysicalBehaviour* v = p.Victim.Get(); p.Active && v && !v->MaterialAtRest()) return false;
  for (const auto& h : stabs_->beingStabbedBy)
    if (const PhysicalBehaviour* s = h.Get(); s && !s->MaterialAtRest()) return false;
  return true;
}

void PhysicalBehaviour::SetParticleEmission() {
  if (IsStatic()) return;
  if (engine::ParticleSystem* fire = dirtyFire && effects_ ? effects_->FireParticleSystem.Get() : nullptr) {
    if (burnIntensity_ >= 0.05f) {
      if (!fire->isEmitting()) fire->Play();
    } else if (fire->isEmitting()) {
      fire->Stop(true, false);
    }
    float s = 0;
    if (!colliders.empty())
      if (engine::Collider2D* c = colliders[0].Get()) {
        engine::Bounds2D b = c->bounds();
        s = (b.max - b.min).Length();
      }
    const float f = (1 - burnProgress_) * burnIntensity_ * 2 * s;
    fire->startSize = 2 * f;
    // The flame colours of the effect, dimmed as the fire weakens.
    const float grey = std::clamp(f, 0.0f, 1.0f);
    auto dim = [grey](engine::Color c) { return engine::Color{c.r * grey, c.g * grey, c.b * grey, 1}; };
    fire->startColor = {dim(effects_->fireColourMin), dim(effects_->fireColourMax)};
    Vec2 at = transform().position().xy() + Vec2{0, 0.4f * f};
    fire->transform().SetPosition({at.x, at.y, 0});
    fire->rateOverTime = 16 * s;
    fire->rateOverDistance = s;
    // The core and the glow grow, dim and thin out with the flames; sizes are per unit of F.
    for (const EffectParticles::FireLayer& layer : effects_->fireLayers)
      if (engine::ParticleSystem* ps = layer.system.Get()) {
        ps->startSize = {layer.sizeMin * f, layer.sizeMax * f};
        auto dimmed = [grey](engine::Color c) {
          return engine::Color{c.r * grey, c.g * grey, c.b * grey, c.a};
        };
        ps->startColor = {dimmed(layer.colourMin), dimmed(layer.colourMax)};
        ps->rateOverTime = layer.rate * s;
      }
    if (f > 1 && scene().random().Value() > 0.999f) {
      // Now and then a big tongue of flame.
      engine::MinMax size = fire->startSize, life = fire->startLifetime;
      fire->startSize = {3, 3.5f};
      fire->startLifetime = {1, 1.5f};
      fire->Emit(1);
      fire->startSize = size;
      fire->startLifetime = life;
    }
  } else if (!dirtyFire && burnIntensity_ > 0.05f) {
    if (engine::ParticleSystem* made = GetOrCreateFireParticles()) {
      effects_->fireColourMin = made->startColor.min;
      effects_->fireColourMax = made->startColor.max;
      std::vector<engine::ParticleSystem*> layers;
      made->gameObject().GetComponentsInChildren(layers, true);
      for (engine::ParticleSystem* ps : layers)
        if (ps != made)
          effects_->fireLayers.push_back({ps, ps->startSize.min, ps->startSize.max, ps->rateOverTime,
                                          ps->startColor.min, ps->startColor.max});
    }
  }

  if (!dirtyBubble && Wetness > 0.01f)
    if (engine::ParticleSystem* b = GetOrCreateBubbleParticles()) b->Play();
  if (engine::ParticleSystem* b = dirtyBubble && effects_ ? effects_->BubbleParticleSystem.Get() : nullptr)
    b->rateOverDistance = Wetness * 25;

  ChargeParticles();
}

void PhysicalBehaviour::AffectSurroundings() {
  if (IsStatic()) return;
  ShareChargeThroughStabs();
  // Without fire or charge there is nothing to hand on, and no need to sort the world into chunks.
  if (!onFire_ && !(charge_ > 0)) return;
  Global* g = Global::main(scene());
  if (!g) return;
  // Only this chunk: fire never jumps into the next one, however close.
  const std::vector<PhysicalBehaviour*> near = g->GetPhysicsObjectsNear(*this);
  for (PhysicalBehaviour* other : near) {
    if (!other || other->IsBeingDestroyed()) continue;
    if (onFire_) other->Ignite(false);
    ShareChargeWith(*other);
  }
}

}  // namespace game
