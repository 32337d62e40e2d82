#pragma once
// Paints one kind of mark (blood, blast marks) onto its object: a child holder of mark sprites,
// drawn just above the object's own pictures. Made by the object's PhysicalBehaviour the first
// time a mark of the kind reaches it.
//
// Marks are painted on the map's surfaces (objects drawn by their children's tiles, with no
// picture of their own): each mark is kept inside the surface's collider, so a stain on the
// floor lies on its face instead of hanging in the air. Objects with a picture of their own need
// their marks clipped to its outline, which this does not do yet: they are left unmarked.
#include <vector>

#include "platform/ComponentClass.h"
#include "platform/Math.h"
#include "world/DecalInformation.h"
#include "world/Messages.h"

namespace game {

class DecalControllerBehaviour : public engine::Component {
  SANDBOX_COMPONENT(DecalControllerBehaviour)
 public:
  DecalInformation DecalInfo;
  engine::Handle<engine::GameObject> decalHolder;
  bool dirty = false;
  std::vector<engine::Vec2> localDecalPositions;

  // Whether this object can carry marks at all (see above).
  static bool CanCarryMarks(const engine::GameObject& object);

  void Decal(const DecalInstruction& instruction);
  void Clear();
  void CreateContainer();
  bool IsNearOtherDecal(engine::Vec2 localPosition) const;

 private:
  std::string sortingLayer_ = "Default";
  int sortingOrder_ = 0;
};

}  // namespace game
