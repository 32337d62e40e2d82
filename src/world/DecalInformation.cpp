/*
 * Holds the built-in decal kinds in one constant table and returns references to its rows, so
 * callers share them and own nothing.
 */
#include "world/DecalInformation.h"

namespace game {
namespace {
// Row order is fixed: the named accessors pick rows by number.
const DecalInformation kTable[Decals::Count] = {
    {{0.5660378f, 0, 0, 1}, "Sprites/Decals/Blood", 0.1f},
    {{0, 0.4f, 0.17f, 1}, "Sprites/Decals/Blood", 0.1f},
    {{1, 1, 1, 1}, "Sprites/Decals/BlastMark", 0.1f},
};
}  // namespace

const DecalInformation& Decals::HumanBlood() { return kTable[0]; }
const DecalInformation& Decals::AlienBlood() { return kTable[1]; }
const DecalInformation& Decals::BlastMark() { return kTable[2]; }
const DecalInformation& Decals::Get(int index) { return kTable[index >= 0 && index < Count ? index : 0]; }

}  // namespace game
