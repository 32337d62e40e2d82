#pragma once
// Shared helpers: random picks, hierarchy paths, the capturable-type test and laser casts that
// pass through or reflect off materials.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Math.h"
#include "platform/Random.h"
#include "platform/physics/PhysicsTypes.h"

namespace engine {
class Scene;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

class PhysicalBehaviour;

namespace utils_detail {
template <class T>
struct StripArray {
  using type = T;
};
template <class T, class A>
struct StripArray<std::vector<T, A>> : StripArray<T> {};
template <class T, size_t N>
struct StripArray<std::array<T, N>> : StripArray<T> {};
template <class T, size_t N>
struct StripArray<T[N]> : StripArray<T> {};
template <class T>
struct IsShared : std::false_type {};
template <class T>
struct IsShared<std::shared_ptr<T>> : std::true_type {};
}  // namespace utils_detail

struct Utils {
  struct LaserHit {
    std::optional<engine::RaycastHit2D> hit;
    PhysicalBehaviour* physicalBehaviour = nullptr;
    engine::Vec2 point{};
  };

  // A uniformly chosen element; null when the list is absent or empty. Draws from the given
  // stream (the scene's).
  template <class T>
  static const T* PickRandom(engine::Random& random, const std::vector<T>* list) {
    return list ? PickRandom(random, *list, list->size()) : nullptr;
  }
  template <class T>
  static const T* PickRandom(engine::Random& random, const std::vector<T>& list) {
    return PickRandom(random, list, list.size());
  }
  // The same over the first min(count, size) elements.
  template <class T>
  static const T* PickRandom(engine::Random& random, const std::vector<T>& list, size_t count) {
    size_t n = std::min(count, list.size());
    if (n == 0) return nullptr;
    return &list[static_cast<size_t>(random.Range(0, static_cast<int>(n)))];
  }

  static float RandomBetween(engine::Random& random, engine::Vec2 range) {
    return random.Range(range.x, range.y);
  }
  // (2 noise(x, y) - 1, 2 noise(y, x) - 1, 0).
  static engine::Vec3 GetPerlin2Mapped(float x, float y);
  // Names from just below the root down to the transform; a root or its child gives its own name.
  static std::string GetHierarchyPath(const engine::Transform& t);
  static engine::SpriteRenderer* GetOutlineSprite(const engine::Transform& t);
  // The sorting order of an outline in the top layer: over everything else there (frozen ones
  // under selected ones), and among outlines in the order of their objects, so the same part of
  // many objects (a crowd's upper arms) draws in one batch as the objects themselves do.
  static constexpr int kSelectionOutlineOrder = 2'000'000'000;
  static constexpr int kFrozenOutlineOrder = 1'700'000'000;
  static int OutlineOrder(int tier, int objectOrder);

  // Snapshots copy plain values (numbers, text, flags, vectors, records, and arrays of them),
  // never references to objects or shared assets.
  template <class T>
  static constexpr bool IsSerialisableType() {
    using E = std::remove_cv_t<typename utils_detail::StripArray<T>::type>;
    return !std::is_pointer_v<E> && !utils_detail::IsShared<E>::value && !std::is_reference_v<E> &&
           std::is_copy_constructible_v<E>;
  }
  // The same test by the member lists' type names.
  static bool IsSerialisableType(std::string_view memberTypeName);

  // A laser ray: passes through objects that do not absorb lasers, 0.01 beyond each hit, for at
  // most maxSteps casts.
  static LaserHit MaterialAwareRaycast(engine::Scene& scene, engine::Vec2 origin, engine::Vec2 dir,
                                       float maxDistance, uint32_t layers, int maxSteps);
  // Appends a laser's segments to list, reflecting off objects that reflect lasers.
  static void GetLaserEndPoint(engine::Scene& scene, engine::Vec2 origin, engine::Vec2 dir,
                               std::vector<LaserHit>& list, uint32_t layers, float maximumDistance,
                               int maxIterations = 64);
};

// A member-wise copy sharing whatever the members point at; none for none.
struct CloneUtil {
  template <class T>
  static std::unique_ptr<T> ShallowClone(const T* original) {
    return original ? std::make_unique<T>(*original) : nullptr;
  }
};

}  // namespace game
