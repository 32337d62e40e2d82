/*
 * Loads clips, sets up sources and plays random one-shots for wires. BreakEffect joins the other
 * three: it makes an object of its own, gives it a source and plays one clip from the folder, so
 * the sound does not depend on the wire's line child.
 */
#include "wires/WireSounds.h"

#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "world/AudioSourceTimeScaleBehaviour.h"
#include "world/TimedRemovalBehaviour.h"

namespace game::wire_sounds {

std::vector<std::shared_ptr<const engine::AudioClip>> LoadFolder(const std::string& folder) {
  std::vector<std::shared_ptr<const engine::AudioClip>> out;
  // A clip that fails to load is left out, so the list holds no null pointers but can be shorter
  // than the folder.
  for (const std::string& path : engine::Resources::List(folder, ".wav"))
    if (auto clip = engine::AudioClip::Load(path)) out.push_back(std::move(clip));
  return out;
}

engine::AudioSource* AddSource(engine::GameObject& object) {
  auto* source = object.AddComponent<engine::AudioSource>();
  source->loop = false;
  source->spatialBlend = 1;
  source->playOnAwake = false;
  object.AddComponent<AudioSourceTimeScaleBehaviour>();
  return source;
}

void PlayRandom(engine::Scene& scene, engine::AudioSource* source,
                const std::vector<std::shared_ptr<const engine::AudioClip>>& clips, float volume) {
  if (!source || clips.empty()) return;
  size_t i = static_cast<size_t>(scene.random().Range(0, static_cast<int>(clips.size())));
  // An index equal to the size would fall back to the first clip instead of reading past the end.
  source->PlayOneShot(clips[i < clips.size() ? i : 0], volume);
}

engine::GameObject* BreakEffect(engine::Scene& scene, const std::string& name, engine::Vec2 at, float life,
                                const std::string& folder) {
  engine::GameObject* go = scene.CreateObject(name);
  go->transform().SetPosition(at);
  // The source goes with the object, so life has to cover the length of the clip.
  go->AddComponent<TimedRemovalBehaviour>()->Lifetime = life;
  engine::AudioSource* source = AddSource(*go);
  PlayRandom(scene, source, LoadFolder(folder), scene.random().Value());
  return go;
}

}  // namespace game::wire_sounds
