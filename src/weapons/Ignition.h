#pragma once
// Setting a physical object alight without asking its flammability. Uses the fire simulation's
// own ignition when the physical object has one, so flames, sound and heat start as they should.
namespace game {

template <class P>
void IgniteIgnoringFlammability(P& p) {
  if constexpr (requires { p.Ignite(true); }) {
    p.Ignite(true);
  } else {
    p.SetOnFire(true);
  }
}

}  // namespace game
