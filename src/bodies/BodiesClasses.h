#pragma once

namespace game {

// Makes the living-body components known by name (templates, snapshots).
void RegisterBodiesClasses();

}  // namespace game
