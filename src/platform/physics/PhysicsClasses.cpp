/*
 * Calls StaticClass() on the physics component classes from one function, so their class objects
 * are requested together instead of on first use elsewhere. Contact and joint events are not
 * listed, as they are not components.
 */
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/DistanceJoint2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/FrictionJoint2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/LengthJoint2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SliderJoint2D.h"
#include "platform/physics/SpringJoint2D.h"
#include "platform/physics/WheelJoint2D.h"

namespace engine {

// A new physics component needs its include above and a line here.
void RegisterPhysicsClasses() {
  Rigidbody2D::StaticClass();
  Collider2D::StaticClass();
  BoxCollider2D::StaticClass();
  CircleCollider2D::StaticClass();
  PolygonCollider2D::StaticClass();
  CapsuleCollider2D::StaticClass();
  EdgeCollider2D::StaticClass();
  // The general joint comes ahead of the kinds built on it: Joint2D, then LengthJoint2D, then
  // DistanceJoint2D.
  Joint2D::StaticClass();
  LengthJoint2D::StaticClass();
  HingeJoint2D::StaticClass();
  SliderJoint2D::StaticClass();
  FixedJoint2D::StaticClass();
  DistanceJoint2D::StaticClass();
  SpringJoint2D::StaticClass();
  WheelJoint2D::StaticClass();
  FrictionJoint2D::StaticClass();
}

}  // namespace engine
