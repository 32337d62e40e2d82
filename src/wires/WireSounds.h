#pragma once
// The creaks and snaps of struts and bindings: a sound source on the wire's line, a random clip
// from a folder, and the short-lived object that plays the break after the wire has gone.
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
class Scene;
}  // namespace engine

namespace game::wire_sounds {

// Every clip directly in the folder ("Audio/stress"); none when it is missing.
std::vector<std::shared_ptr<const engine::AudioClip>> LoadFolder(const std::string& folder);
// A positional source that does not play by itself, with a time-scale pitch follower.
engine::AudioSource* AddSource(engine::GameObject& object);
// One clip of the list through the source (nothing when the list is empty).
void PlayRandom(engine::Scene& scene, engine::AudioSource* source,
                const std::vector<std::shared_ptr<const engine::AudioClip>>& clips, float volume);
// An object at the point that plays one clip of the folder at a random volume and removes itself
// after life seconds.
engine::GameObject* BreakEffect(engine::Scene& scene, const std::string& name, engine::Vec2 at, float life,
                                const std::string& folder);

}  // namespace game::wire_sounds
