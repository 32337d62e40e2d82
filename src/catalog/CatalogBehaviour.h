#pragma once
// The catalog of the play scene: the category row, the item grid of the selected category, the
// search field, tooltips, and spawning an item where the player lets go of it in the world.
// The widgets come from BuildCatalogPanel (CatalogPanel.h); the catalog fills them with buttons.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/ContraptionLink.h"
#include "catalog/CrowdGuard.h"
#include "catalog/SpawnableAsset.h"
#include "platform/ComponentClass.h"
#include "platform/Event.h"

namespace engine {
class UiCanvas;
class UiElement;
class UiText;
}  // namespace engine

namespace game {

class CatalogToggleBehaviour;
class CategoryButtonBehaviour;
class ItemButtonBehaviour;
class ToyStatusView;
class UiSpriteImage;

// A saved contraption the catalog spawned, and the roots the rebuild made of it.
struct SpawnedContraption {
  const ContraptionMetaData& contraption;
  const std::vector<engine::GameObject*>& roots;
};

class CatalogBehaviour : public engine::Component {
  SANDBOX_COMPONENT(CatalogBehaviour)
 public:
  ~CatalogBehaviour() override;
  // The newest one in the scene.
  static CatalogBehaviour* Main(const engine::Scene& scene);
  // Every root object spawned in the scene from the catalog or rebuilt from a snapshot; only
  // ever appended to. Readers skip entries that no longer exist.
  static std::vector<engine::Handle<engine::GameObject>>& SpawnedObjects(engine::Scene& scene);
  // Raised for each single item spawned in the scene, once it is named and listed.
  static engine::Event<CatalogBehaviour, engine::GameObject&>& ObjectSpawned(engine::Scene& scene);
  // Raised once for each saved contraption spawned from the catalog, with its root objects.
  static engine::Event<CatalogBehaviour, const SpawnedContraption&>& ContraptionSpawned(engine::Scene& scene);

  // Editor values.
  std::string CatalogResource = "Catalog/CatalogData";
  std::string AssetFolder = "SpawnableAssets";
  bool AutomaticallyPopulateCatalog = true;
  bool flipSpawnedObject = false;  // spawn mirrored; the status bar's mirror button sets it
  bool isDragItem = false;         // an item is being dragged: the camera leaves touches alone

  CatalogData Catalog;
  std::shared_ptr<const Category> LocalCategory;
  std::shared_ptr<const SpawnableAsset> SelectedItem;
  std::optional<ContraptionMetaData> SelectedContraption;
  ContraptionMetaData SelectedContraptionMetaData;
  engine::Event<CatalogBehaviour> SelectionChanged;

  // Widgets, handed over by BuildCatalogPanel. The catalog never owns them.
  engine::UiText* TooltipText = nullptr;
  engine::UiElement* ItemContainer = nullptr;
  engine::UiElement* CategoryContainer = nullptr;
  engine::UiElement* TooltipAnchor = nullptr;  // tooltips open beside this (the panel)
  engine::UiElement* NothingFound = nullptr;   // shown while a search matches no item
  UiSpriteImage* dragHand = nullptr;

  std::vector<ItemButtonBehaviour*> items;       // every item button, assets and contraptions
  std::vector<ItemButtonBehaviour*> localItems;  // the contraption buttons
  std::vector<CategoryButtonBehaviour*> categoryButtons;
  // The panel's show/hide switch and selection icon, made by BuildCatalogPanel.
  std::unique_ptr<CatalogToggleBehaviour> toggle;
  std::unique_ptr<ToyStatusView> statusView;

  const Category* SelectedCategory() const { return selectedCategory.get(); }
  void SetSelectedCategory(std::shared_ptr<const Category> category);
  void SetCategory(const Category* category);  // only categories of the catalog
  void SetItem(const SpawnableAsset* asset);   // only assets of the catalog
  void SetContraption(const ContraptionMetaData& contraption);
  // Shows the items whose name or category holds the text, from every category; an empty text
  // goes back to the highlighted category's page.
  void SetFilter(std::string_view text);
  void Populate();
  void CreateCategoryButtons();
  void CreateItemButtons();

  // Spawning. Every spawn passes the crowd guard: a spawn past this frame's budget waits for a
  // later frame (Spawn returns null and OnFrame makes it), one into a taken spot moves beside it
  // or is refused, and none goes past the cap of live bodies. SpawnItem spawns the selection (item or
  // contraption) at a world point, or at the world's pointer position; every spawn from the catalog comes
  // through here.
  std::vector<engine::GameObject*> SpawnItem();
  std::vector<engine::GameObject*> SpawnItem(engine::Vec2 worldPoint);
  engine::GameObject* Spawn(const SpawnableAsset& asset, bool flipped, engine::Vec2 worldPoint);
  std::vector<engine::GameObject*> Spawn(const ContraptionMetaData& contraption, bool flipped,
                                         engine::Vec2 worldPoint);

  // Dragging an item out, driven by the item buttons (positions in canvas units).
  void BeginItemDrag(engine::Vec2 canvasPoint);
  void DragItem(engine::Vec2 canvasPoint);
  void EndItemDrag(engine::Vec2 canvasPoint);
  // True when an interface element tagged "Catalog" is under the point (surface pixels).
  bool IsPointerOverUI(engine::Vec2 surfacePixels) const;
  // The world point under a surface pixel of the catalog's canvas, through the main camera.
  engine::Vec2 SurfaceToWorld(engine::Vec2 surfacePixels) const;
  engine::UiCanvas* canvas() const;

  CrowdGuard crowd;

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroyed() override;

  // Rebuilds the buttons when widgets arrive after start.
  void WidgetsChanged();

 private:
  engine::GameObject* SpawnNow(const SpawnableAsset& asset, const engine::Template& t, bool flipped,
                               engine::Vec2 worldPoint);
  void ApplyCategoryVisibility();
  void RefreshSelectionMarks();
  std::shared_ptr<const Category> selectedCategory;
  bool started_ = false;
};

}  // namespace game
