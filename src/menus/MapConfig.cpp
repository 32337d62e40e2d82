/*
 * Hands a map's settings out to the scene once, in OnStart: gravity to the physics world, ambience
 * to the parent's sound player, the sky to cameras and the base strength to wind controllers. The
 * values are copied, so changing a field afterwards does nothing until OnStart runs again.
 */
#include "menus/MapConfig.h"

#include "menus/PlayAudioAtRandom.h"
#include "menus/WindControllerBehaviour.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(MapConfig)
void MapConfig::Describe(engine::ClassBuilder<MapConfig>& c) {
  c.Member("Gravity", &MapConfig::Gravity);
  c.Member("GravityStrengthMultiplier", &MapConfig::GravityStrengthMultiplier);
  c.Member("OverrideAmbientSounds", &MapConfig::OverrideAmbientSounds);
  c.Member("Ambience.Chance", &MapConfig::Ambience, &AmbientSoundConfig::Chance);
  c.Member("Ambience.Clips", &MapConfig::Ambience, &AmbientSoundConfig::Clips);
  c.Member("Sky", &MapConfig::Sky);
  c.Member("WindStrength", &MapConfig::WindStrength);
}

void MapConfig::OnStart() {
  // A multiplier of 0.5 on the default gravity gives (0, -4.905).
  scene().System<engine::PhysicsWorld>().SetGravity(Gravity * GravityStrengthMultiplier);
  // Only the direct parent is searched; with no parent or no player on it, the override is dropped
  // silently.
  if (OverrideAmbientSounds)
    if (engine::GameObject* parent = gameObject().parent())
      if (auto* player = parent->GetComponent<PlayAudioAtRandom>()) {
        player->ChancePerSecond = Ambience.Chance;
        player->Clips = Ambience.Clips;
      }
  for (engine::Camera* cam : scene().FindObjectsOfType<engine::Camera>()) cam->backgroundColor = Sky;
  for (WindControllerBehaviour* wind : scene().FindObjectsOfType<WindControllerBehaviour>())
    wind->BaseStrength = WindStrength;
}

}  // namespace game
