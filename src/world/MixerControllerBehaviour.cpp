#include "world/MixerControllerBehaviour.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(MixerControllerBehaviour)
void MixerControllerBehaviour::Describe(engine::ClassBuilder<MixerControllerBehaviour>& c) {
  c.Member("resyncCount", &MixerControllerBehaviour::resyncCount, engine::kMemberNonSerialised);
}

}  // namespace game
