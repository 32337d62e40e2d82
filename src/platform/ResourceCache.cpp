#include "platform/ResourceCache.h"

#include <vector>

namespace engine {
namespace {
// Built by the first cache, so it outlives them all.
std::vector<ResourceCacheBase*>& All() {
  static std::vector<ResourceCacheBase*> all;
  return all;
}
}  // namespace

ResourceCacheBase::ResourceCacheBase() { All().push_back(this); }

ResourceCacheBase::~ResourceCacheBase() { std::erase(All(), this); }

void ResourceCacheBase::ClearAll() {
  // By index: what a clear lets go of may be the first user of another cache.
  for (size_t i = 0; i < All().size(); ++i) All()[i]->Clear();
}

}  // namespace engine
