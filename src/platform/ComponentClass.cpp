/*
 * Looks up members and classes by name and walks the chain of base classes. The registry holds
 * bare pointers, so a registered class has to outlive every lookup.
 */
#include "platform/ComponentClass.h"

#include <map>

namespace engine {

const MemberInfo* ComponentClass::FindMember(std::string_view n) const {
  for (auto& m : members_)
    if (m.name == n) return &m;
  return nullptr;
}

bool ComponentClass::IsA(const ComponentClass& other) const {
  for (const ComponentClass* c = this; c; c = c->base_)
    if (c == &other) return true;
  return false;
}

namespace {
std::map<std::string, const ComponentClass*, std::less<>>& registry() {
  // Made on first use, so a class that registers during static start-up finds the map ready.
  static std::map<std::string, const ComponentClass*, std::less<>> r;
  return r;
}
}  // namespace

// A name registered again replaces the earlier class.
void ComponentRegistry::Register(const ComponentClass& cls) { registry()[cls.name()] = &cls; }

const ComponentClass* ComponentRegistry::Find(std::string_view name) {
  auto& r = registry();
  auto it = r.find(name);
  return it == r.end() ? nullptr : it->second;
}

std::vector<const ComponentClass*> ComponentRegistry::All() {
  std::vector<const ComponentClass*> out;
  for (auto& [n, c] : registry()) out.push_back(c);
  return out;
}

}  // namespace engine
