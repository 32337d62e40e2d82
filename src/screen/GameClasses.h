#pragma once
// Every class and scenario command of the game, the engine's own included, registered in one
// call: for the app's scenes and for benches, fuzz targets and tests that need the whole game.
namespace game {
void RegisterGameClasses();
}  // namespace game
