/*
 * Reads the catalog and its items from JSON resources, finds categories and items by name, and
 * defines the order items are listed in. CatalogData::Load builds the categories first, because
 * SpawnableAsset::Load links each item to one of them by name. Broken entries are mostly logged
 * and left out rather than stopping the load. Items share ownership of their category, so the link
 * stays valid even if the list it came from is gone.
 */
#include "catalog/SpawnableAsset.h"

#include <algorithm>
#include <cctype>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Value.h"
#include "platform/render/Sprite.h"

namespace game {

using engine::Log;
using engine::Value;

namespace {

// The fallback covers a missing key or a value that is not a string; an empty string that is
// present is returned as it is.
std::string Text(const Value& v, std::string_view key, std::string fallback = {}) {
  const Value* f = v.Find(key);
  return f && f->IsString() ? f->AsString() : fallback;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string StemOf(std::string_view path) {
  size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

bool Ignored(char c) { return c == '-' || c == '\''; }

}  // namespace

std::shared_ptr<engine::Sprite> Category::IconSprite() const {
  return Icon.empty() ? nullptr : engine::Sprite::Load(Icon);
}

// Name and category are joined with no separator: "Crate" in "Toys" gives "cratetoys". Text
// searched for in it must be lower case too.
std::string SpawnableAsset::FilterText() const { return Lower(name + (Category ? Category->name : "")); }

std::shared_ptr<engine::Sprite> SpawnableAsset::ViewSpriteImage() const {
  return ViewSprite.empty() ? nullptr : engine::Sprite::Load(ViewSprite);
}

// Null means either that no prefab is named, which is silent, or that loading failed, which logs a
// warning on each call. Callers have to handle both.
const engine::Template* SpawnableAsset::PrefabTemplate() const {
  if (Prefab.empty()) return nullptr;
  std::string error;
  const engine::Template* t = engine::Resources::LoadTemplate(Prefab, &error);
  if (!t) Log::Warning("Spawnable asset \"" + name + "\": " + error);
  return t;
}

// Returns null only when the resource cannot be read as a JSON object. Missing or wrongly typed
// fields are tolerated, and an item without a name takes the last part of its path.
std::shared_ptr<SpawnableAsset> SpawnableAsset::Load(
    std::string_view resourcePath, const std::vector<std::shared_ptr<const game::Category>>& categories) {
  std::string error;
  const Value* v = engine::Resources::LoadJson(resourcePath, &error);
  if (!v || !v->IsObject()) {
    Log::Warning("Spawnable asset " + std::string(resourcePath) + " skipped: " +
                 (v ? std::string("not a JSON object") : error));
    return nullptr;
  }
  auto a = std::make_shared<SpawnableAsset>();
  a->name = Text(*v, "Name", StemOf(resourcePath));
  a->Description = Text(*v, "Description");
  // Anything but a real boolean leaves the member's default in place.
  if (const Value* vis = v->Find("VisibleInCatalog"); vis && vis->IsBool()) a->VisibleInCatalog = vis->AsBool();
  a->Prefab = Text(*v, "Prefab");
  a->ViewSprite = Text(*v, "ViewSprite");
  a->DragSprite = Text(*v, "DragSprite");
  a->NameToOrderBy = Text(*v, "NameToOrderBy");
  std::string category = Text(*v, "Category");
  for (const auto& c : categories)
    if (c->name == category) a->Category = c;
  // An unknown category only warns: the item is still returned, with a null Category that users
  // must check for.
  if (!category.empty() && !a->Category)
    Log::Warning("Spawnable asset \"" + a->name + "\" names the unknown category \"" + category + "\"");
  return a;
}

std::vector<std::shared_ptr<const SpawnableAsset>> SpawnableAsset::LoadFolder(
    std::string_view folder, const std::vector<std::shared_ptr<const game::Category>>& categories) {
  std::vector<std::shared_ptr<const SpawnableAsset>> out;
  for (const std::string& path : engine::Resources::List(folder, ".json"))
    if (auto a = Load(path, categories)) out.push_back(std::move(a));
  return out;
}

// The raw pointer outlives the temporary shared_ptr because Categories still holds the object; it
// is good only as long as something keeps that category alive.
const Category* CatalogData::FindCategory(std::string_view name) const { return FindCategoryShared(name).get(); }

std::shared_ptr<const Category> CatalogData::FindCategoryShared(std::string_view name) const {
  for (const auto& c : Categories)
    if (c->name == name) return c;
  return nullptr;
}

// Exact, case-sensitive match; the first item of that name wins, and null means none.
const SpawnableAsset* CatalogData::FindItem(std::string_view name) const {
  for (const auto& a : Items)
    if (a->name == name) return a.get();
  return nullptr;
}

// If the resource cannot be used, this logs an error and returns an empty catalog, so callers get
// a usable object either way.
CatalogData CatalogData::Load(std::string_view resourcePath) {
  CatalogData data;
  std::string error;
  const Value* v = engine::Resources::LoadJson(resourcePath, &error);
  if (!v || !v->IsObject()) {
    Log::Error("Catalog " + std::string(resourcePath) + ": " + (v ? std::string("not a JSON object") : error));
    return data;
  }
  if (const Value* list = v->Find("Categories"); list && list->IsArray()) {
    for (const Value& c : list->AsArray()) {
      // Items refer to categories by name, so one without a name could never be linked.
      if (!c.IsObject() || Text(c, "Name").empty()) {
        Log::Warning("Catalog " + std::string(resourcePath) + ": a category without a name is skipped");
        continue;
      }
      auto cat = std::make_shared<Category>();
      cat->name = Text(c, "Name");
      cat->Icon = Text(c, "Icon");
      cat->Description = Text(c, "Description");
      data.Categories.push_back(std::move(cat));
    }
  }
  data.LocalCategory = Text(*v, "LocalCategory");
  if (const Value* items = v->Find("Items"); items && items->IsArray())
    for (const Value& p : items->AsArray())
      if (p.IsString())
        if (auto a = SpawnableAsset::Load(p.AsString(), data.Categories)) data.Items.push_back(std::move(a));
  return data;
}

// Compares letters without case and skips hyphens and apostrophes, giving -1, 0 or 1. Digits are
// compared as single characters, so "item10" comes before "item2".
int CompareNatural(std::string_view a, std::string_view b) {
  size_t i = 0, j = 0;
  while (true) {
    while (i < a.size() && Ignored(a[i])) ++i;
    while (j < b.size() && Ignored(b[j])) ++j;
    if (i == a.size() || j == b.size()) break;
    int ca = std::tolower(static_cast<unsigned char>(a[i])), cb = std::tolower(static_cast<unsigned char>(b[j]));
    if (ca != cb) return ca < cb ? -1 : 1;
    ++i, ++j;
  }
  bool aDone = i == a.size(), bDone = j == b.size();
  // One text ran out first, so the shorter leads: "box" before "boxes".
  if (aDone != bDone) return aDone ? -1 : 1;
  // Same letters: lower case before upper case, then the ignored marks decide.
  for (size_t k = 0; k < std::min(a.size(), b.size()); ++k) {
    unsigned char x = static_cast<unsigned char>(a[k]), y = static_cast<unsigned char>(b[k]);
    if (x == y) continue;
    // For "Trex" and "trex" the first difference is the case of the T, so "trex" comes first.
    if (std::tolower(x) == std::tolower(y)) return std::islower(x) ? -1 : 1;
    break;
  }
  // "co-op" and "coop" get here because the hyphen meets an "o"; the shorter "coop" goes first.
  // Zero is left for identical strings, so different keys never tie.
  return a == b ? 0 : (a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : (a < b ? -1 : 1)));
}

std::vector<std::shared_ptr<const SpawnableAsset>> SortedForCatalog(
    const std::vector<std::shared_ptr<const SpawnableAsset>>& items) {
  auto sorted = items;
  // Sorts a copy of the pointers, leaving the caller's list alone; stable sorting keeps items with
  // identical keys in their given order.
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& x, const auto& y) {
    return CompareNatural(x->SortKey(), y->SortKey()) < 0;
  });
  return sorted;
}

}  // namespace game
