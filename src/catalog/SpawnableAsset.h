#pragma once
// Catalog content: the categories, one asset per spawnable thing and the catalog that lists
// them. All plain data, loaded from content/ (one small JSON file per asset), shared read-only.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Sprite;
struct Template;
}  // namespace engine

namespace game {

struct Category {
  std::string name;  // the asset name, shown in bold on its tooltip
  std::string Icon;  // sprite resource path
  std::string Description;

  std::shared_ptr<engine::Sprite> IconSprite() const;
};

struct SpawnableAsset {
  std::string name;  // caption, tooltip title and snapshot key
  std::string Description;
  bool VisibleInCatalog = true;
  std::shared_ptr<const game::Category> Category;
  std::string Prefab;      // object template resource path
  std::string ViewSprite;  // sprite resource path: button picture and selection icon
  std::string DragSprite;  // kept with the asset; the drag image uses ViewSprite
  std::string NameToOrderBy;

  const std::string& SortKey() const { return NameToOrderBy.empty() ? name : NameToOrderBy; }
  // What the search field matches against, lower case: the name and the category's name.
  std::string FilterText() const;
  std::shared_ptr<engine::Sprite> ViewSpriteImage() const;
  const engine::Template* PrefabTemplate() const;

  // Reads one asset file ({"Name", "Description", "Category", "Prefab", ...}). The category is
  // looked up by name among the given ones; an unknown name logs a warning and leaves none.
  static std::shared_ptr<SpawnableAsset> Load(std::string_view resourcePath,
                                              const std::vector<std::shared_ptr<const game::Category>>& categories);
  // Every asset file directly inside a resource folder, in file-name order.
  static std::vector<std::shared_ptr<const SpawnableAsset>> LoadFolder(
      std::string_view folder, const std::vector<std::shared_ptr<const game::Category>>& categories);
};

struct CatalogData {
  std::vector<std::shared_ptr<const Category>> Categories;  // button order; the first starts selected
  std::vector<std::shared_ptr<const SpawnableAsset>> Items;
  std::string LocalCategory;  // the category that lists saved contraptions, by name

  const Category* FindCategory(std::string_view name) const;
  std::shared_ptr<const Category> FindCategoryShared(std::string_view name) const;
  const SpawnableAsset* FindItem(std::string_view name) const;

  // {"Categories": [{"Name", "Icon", "Description"}...], "LocalCategory": name, "Items": [paths]}.
  // Missing or malformed files log an error and give an empty catalog.
  static CatalogData Load(std::string_view resourcePath);
};

// Text order as a person sorts names: letters compare without regard to case first (lower case
// first only between otherwise equal texts), and hyphens and apostrophes are ignored.
int CompareNatural(std::string_view a, std::string_view b);
// Stable: equal keys keep the order they came in.
std::vector<std::shared_ptr<const SpawnableAsset>> SortedForCatalog(
    const std::vector<std::shared_ptr<const SpawnableAsset>>& items);

}  // namespace game
