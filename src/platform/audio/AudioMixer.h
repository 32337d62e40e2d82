#pragma once
// Named groups in a tree (Master above Effects, Music, Interface, Ambience by default), each with
// a level in decibels, and exposed values that set a group's level by name. A source's gain is
// multiplied by the linear gain of its group and every group above it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AudioMixerGroup {
  std::string name;
  AudioMixerGroup* parent = nullptr;
  float decibels = 0;
};

class AudioMixer {
 public:
  AudioMixer();  // the default layout (each scene's AudioSystem has one)

  // Adds a group below parent (Master when empty) and exposes "<name>Volume" for it.
  AudioMixerGroup* AddGroup(std::string name, std::string_view parent = {});
  AudioMixerGroup* FindGroup(std::string_view name) const;
  AudioMixerGroup& master() const { return *groups_.front(); }

  // Exposed values: a name that drives a group's level.
  bool Expose(std::string name, std::string_view group);
  bool SetFloat(std::string_view exposedName, float decibels);
  bool GetFloat(std::string_view exposedName, float& decibels) const;

  // Linear gain of a group through its chain of parents; null means Master.
  float GroupGain(const AudioMixerGroup* group) const;
  // Back to the default layout at 0 dB.
  void Reset();

 private:
  struct Exposed {
    std::string name;
    AudioMixerGroup* group;
  };
  const Exposed* FindExposed(std::string_view name) const;
  std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
  std::vector<Exposed> exposed_;
};

}  // namespace engine
