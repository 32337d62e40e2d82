#include "world/Messages.h"

namespace game {

ActivationPropagation::ActivationPropagation(const engine::GameObject* origin)
    : Path(std::make_shared<PathSet>(origin ? PathSet{origin->InstanceId()} : PathSet{})), Traversed(1) {}

ActivationPropagation::ActivationPropagation(bool direct) : Path(std::make_shared<PathSet>()), Traversed(1), Direct(direct) {}

ActivationPropagation ActivationPropagation::Branch(const engine::GameObject* object) const {
  auto path = Path ? std::make_shared<PathSet>(*Path) : std::make_shared<PathSet>();
  if (object) path->insert(object->InstanceId());
  ActivationPropagation b;
  b.Path = std::move(path);
  b.Traversed = 1;
  b.Direct = false;
  return b;
}

}  // namespace game
