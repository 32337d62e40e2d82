#include "world/Messages.h"

namespace game {

namespace {
using Link = ActivationPropagation::PathLink;

constexpr int kFilterBits = Link::FilterWords * 64;
constexpr int kFilterHashes = 3;

// The filter bits an id sets: ids are handed out in order, so mix them first.
template <class F>
void ForEachBit(uint64_t id, F&& f) {
  uint64_t h = (id + 1) * 0x9E3779B97F4A7C15ull;
  h ^= h >> 29;
  for (int i = 0; i < kFilterHashes; ++i) {
    const unsigned b = static_cast<unsigned>(h % kFilterBits);
    f(b >> 6, 1ull << (b & 63));
    h = h * 0xBF58476D1CE4E5B9ull + 0x94D049BB133111EBull;
    h ^= h >> 31;
  }
}

std::shared_ptr<const Link> Prepend(std::shared_ptr<const Link> previous, uint64_t id) {
  auto link = std::make_shared<Link>();
  link->object = id;
  if (previous)
    for (int i = 0; i < Link::FilterWords; ++i) link->filter[i] = previous->filter[i];
  ForEachBit(id, [&](unsigned word, uint64_t bit) { link->filter[word] |= bit; });
  link->previous = std::move(previous);
  return link;
}
}  // namespace

ActivationPropagation::PathLink::~PathLink() {
  // Release the older links one by one while this chain is their only owner, instead of letting
  // each destructor call the next (a chain through thousands of objects would run out of stack).
  std::shared_ptr<const PathLink> next = std::move(previous);
  while (next && next.use_count() == 1) {
    std::shared_ptr<const PathLink> after = std::move(const_cast<PathLink&>(*next).previous);
    next = std::move(after);
  }
}

ActivationPropagation::ActivationPropagation(const engine::GameObject* origin)
    : Traversed(1), hasPath_(true) {
  if (origin) Path = Prepend(nullptr, origin->InstanceId());
}

ActivationPropagation::ActivationPropagation(bool direct) : Traversed(1), Direct(direct), hasPath_(true) {}

bool ActivationPropagation::Contains(uint64_t id) const {
  if (!Path) return false;
  bool maybe = true;
  ForEachBit(id, [&](unsigned word, uint64_t bit) { maybe = maybe && (Path->filter[word] & bit); });
  if (!maybe) return false;
  for (const PathLink* l = Path.get(); l; l = l->previous.get())
    if (l->object == id) return true;
  return false;
}

size_t ActivationPropagation::PathLength() const {
  size_t n = 0;
  for (const PathLink* l = Path.get(); l; l = l->previous.get()) ++n;
  return n;
}

ActivationPropagation ActivationPropagation::Branch(const engine::GameObject* object) const {
  ActivationPropagation b;
  // The path is a set: an object already on it is not added again.
  b.Path = object && !Contains(object) ? Prepend(Path, object->InstanceId()) : Path;
  b.hasPath_ = true;
  b.Traversed = 1;
  b.Direct = false;
  return b;
}

}  // namespace game
