/*
 * Holds which layers collide as one row of bits per layer, where bit b of row a stands for the
 * pair. Both directions are written together, so the table stays symmetric. Set, SetAll and a
 * successful Load raise the version, so a caller that remembers it can tell that the rows were
 * written since. Load reads layer names and ignored pairs from JSON and replaces the whole table
 * at once.
 */
#include <array>

#include "platform/Layers.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {
namespace {
struct MatrixState {
  std::array<uint32_t, Layers::kCount> rows;
  uint32_t version = 1;
  MatrixState() { rows.fill(kAllLayers); }
};
// Built on first use, so it is ready even for calls made during static initialisation.
MatrixState& state() {
  static MatrixState s;
  return s;
}
// Takes a layer number or a name; other values give -1. A number is passed on unchecked, so the
// caller tests the range.
int LayerByName(const Value& v) {
  if (v.IsInt()) return static_cast<int>(v.AsInt());
  if (v.IsString()) return Layers::NameToLayer(v.AsString());
  return -1;
}
}  // namespace

bool CollisionMatrix::Collides(int a, int b) {
  // Unknown layers collide with everything, in line with Mask, which returns all layers for them.
  if (a < 0 || a >= Layers::kCount || b < 0 || b >= Layers::kCount) return true;
  return (state().rows[static_cast<size_t>(a)] >> b) & 1u;
}

void CollisionMatrix::Set(int a, int b, bool collide) {
  if (a < 0 || a >= Layers::kCount || b < 0 || b >= Layers::kCount) return;
  auto& rows = state().rows;
  // Set(2, 5, false) clears bit 5 of row 2 and bit 2 of row 5.
  auto set = [&](int r, int c) {
    if (collide) rows[static_cast<size_t>(r)] |= 1u << c;
    else rows[static_cast<size_t>(r)] &= ~(1u << c);
  };
  set(a, b);
  set(b, a);
  ++state().version;
}

uint32_t CollisionMatrix::Mask(int layer) {
  return layer >= 0 && layer < Layers::kCount ? state().rows[static_cast<size_t>(layer)] : kAllLayers;
}

void CollisionMatrix::SetAll(bool collide) {
  state().rows.fill(collide ? kAllLayers : 0u);
  ++state().version;
}

uint32_t CollisionMatrix::version() { return state().version; }

// {"layers": [32 names, "" for unused], "ignore": [["Debris", "Debris"], ...]}: every pair
// collides unless listed.
bool CollisionMatrix::Load(const std::string& path) {
  std::string error;
  const Value* v = Resources::LoadJson(path, &error);
  auto fail = [&](const std::string& why) {
    Log::Error(path + ": " + why);
    return false;
  };
  if (!v) return fail(error.empty() ? "missing" : error);
  if (!v->IsObject()) return fail("expected an object");
  const Value* names = v->Find("layers");
  if (!names || !names->IsArray() || names->Size() > static_cast<size_t>(Layers::kCount))
    return fail("layers: expected an array of at most 32 names");
  for (const Value& n : names->AsArray())
    if (!n.IsString()) return fail("layers: names must be text");
  const Value* ignore = v->Find("ignore");
  if (ignore && !ignore->IsArray()) return fail("ignore: expected an array of layer pairs");
  // Names are set before the pairs are read, because LayerByName looks them up. Layers past the
  // end of the array get an empty name.
  for (int i = 0; i < Layers::kCount; ++i)
    Layers::SetName(i, static_cast<size_t>(i) < names->Size() ? names->AsArray()[static_cast<size_t>(i)].AsString() : "");
  // Pairs are gathered in a local table, so a bad pair returns before the rows in use are touched.
  std::array<uint32_t, Layers::kCount> rows;
  rows.fill(kAllLayers);
  if (ignore) {
    for (size_t i = 0; i < ignore->Size(); ++i) {
      const Value& p = ignore->AsArray()[i];
      // A malformed pair gives -1 and fails the same range test as an unknown layer.
      int a = p.IsArray() && p.Size() == 2 ? LayerByName(p.AsArray()[0]) : -1;
      int b = p.IsArray() && p.Size() == 2 ? LayerByName(p.AsArray()[1]) : -1;
      if (a < 0 || b < 0 || a >= Layers::kCount || b >= Layers::kCount)
        return fail("ignore[" + std::to_string(i) + "]: expected a pair of known layers");
      rows[static_cast<size_t>(a)] &= ~(1u << b);
      rows[static_cast<size_t>(b)] &= ~(1u << a);
    }
  }
  state().rows = rows;
  ++state().version;
  return true;
}

}  // namespace engine
