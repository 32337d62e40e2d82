/*
 * Runs the spawn catalog: it builds the category and item buttons, tracks the selection and turns
 * it into objects in the scene. An asset spawn first asks the crowd guard, which either admits it
 * at once or leaves it to be picked up in OnFrame, and both routes end in SpawnNow. Contraptions
 * are built by a linked function instead. Selecting an asset clears the selected contraption and
 * the other way round. The list of spawned objects and the spawn events belong to the scene, so
 * listeners need no particular catalog instance.
 */
#include "catalog/CatalogBehaviour.h"

#include <algorithm>
#include <cctype>

#include "catalog/CatalogControls.h"
#include "catalog/CatalogWidgets.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Template.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiText.h"
#include "world/AudioSourceTimeScaleBehaviour.h"
#include "world/Global.h"
#include "world/StatManager.h"

namespace game {

using engine::GameObject;
using engine::Log;
using engine::Vec2;

namespace {
// What the scene's catalogs spawned, kept by the scene so it outlives any one catalog.
struct CatalogSpawns : engine::SceneSystem {
  explicit CatalogSpawns(engine::Scene&) {}
  std::vector<engine::Handle<GameObject>> objects;
  engine::Event<CatalogBehaviour, GameObject&> spawned;
  engine::Event<CatalogBehaviour, const SpawnedContraption&> contraptionSpawned;
};
// The cast to unsigned char is needed because tolower is undefined for negative values. It works
// byte by byte, so multi-byte characters are not folded.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}
}  // namespace

SANDBOX_DEFINE_COMPONENT(CatalogBehaviour)
void CatalogBehaviour::Describe(engine::ClassBuilder<CatalogBehaviour>& c) {
  c.Member("CatalogResource", &CatalogBehaviour::CatalogResource);
  c.Member("AssetFolder", &CatalogBehaviour::AssetFolder);
  c.Member("AutomaticallyPopulateCatalog", &CatalogBehaviour::AutomaticallyPopulateCatalog);
  c.Member("flipSpawnedObject", &CatalogBehaviour::flipSpawnedObject, engine::kMemberNonSerialised);
  // The old spelling, still read from templates and scripts written before the fix.
  c.Member("flipSpownedObject", &CatalogBehaviour::flipSpawnedObject,
           engine::kMemberNonSerialised | engine::kMemberObsolete);
  c.Member("isDragItem", &CatalogBehaviour::isDragItem, engine::kMemberNonSerialised);
}

CatalogBehaviour::~CatalogBehaviour() = default;

// Finds the catalog that OnCreate registered with the scene; OnDestroyed takes it out again.
CatalogBehaviour* CatalogBehaviour::Main(const engine::Scene& scene) {
  return scene.Service<CatalogBehaviour>();
}

// Entries are handles and nothing here removes them, so readers must allow for objects that are
// gone.
std::vector<engine::Handle<GameObject>>& CatalogBehaviour::SpawnedObjects(engine::Scene& scene) {
  return scene.System<CatalogSpawns>().objects;
}

engine::Event<CatalogBehaviour, GameObject&>& CatalogBehaviour::ObjectSpawned(engine::Scene& scene) {
  return scene.System<CatalogSpawns>().spawned;
}

engine::Event<CatalogBehaviour, const SpawnedContraption&>& CatalogBehaviour::ContraptionSpawned(
    engine::Scene& scene) {
  return scene.System<CatalogSpawns>().contraptionSpawned;
}

void CatalogBehaviour::OnCreate() {
  scene().AddService(*this);
  if (!CatalogResource.empty()) Catalog = CatalogData::Load(CatalogResource);
}

void CatalogBehaviour::OnDestroyed() { scene().RemoveService(*this); }

// The order matters: Populate passes on the categories loaded in OnCreate, the buttons are made
// from the items, and LocalCategory must be known before contraption buttons are shown or hidden.
void CatalogBehaviour::OnStart() {
  if (AutomaticallyPopulateCatalog) Populate();
  LocalCategory = Catalog.FindCategoryShared(Catalog.LocalCategory);
  started_ = true;
  CreateCategoryButtons();
  CreateItemButtons();
  // With no categories the selection is null, and ApplyCategoryVisibility then hides every item
  // button.
  SetSelectedCategory(Catalog.Categories.empty() ? nullptr : Catalog.Categories.front());
  flipSpawnedObject = false;
}

void CatalogBehaviour::WidgetsChanged() {
  // Before OnStart there is nothing to rebuild; OnStart makes the buttons itself with whatever
  // containers are set by then.
  if (!started_) return;
  CreateCategoryButtons();
  CreateItemButtons();
}

void CatalogBehaviour::Populate() {
  Catalog.Items = SpawnableAsset::LoadFolder(AssetFolder, Catalog.Categories);
}

// ---- buttons --------------------------------------------------------------------------------

void CatalogBehaviour::CreateCategoryButtons() {
  // Old buttons go before the container check, so a missing container leaves an empty list and no
  // stale pointers.
  for (auto* b : categoryButtons) b->Destroy();
  categoryButtons.clear();
  if (!CategoryContainer) return;
  for (const auto& category : Catalog.Categories) {
    auto* b = CategoryContainer->Add<CategoryButtonBehaviour>(*this, category);
    b->size = {0, 58};
    b->tooltipBehaviour.Text = "<b>" + category->name + "</b>\n" + category->Description;
    b->tooltipBehaviour.TooltipText = TooltipText;
    b->tooltipBehaviour.Anchor = TooltipAnchor;
    b->tooltipBehaviour.Attach(*b);
    categoryButtons.push_back(b);
  }
  ApplyCategoryVisibility();
}

void CatalogBehaviour::CreateItemButtons() {
  for (auto* b : items) b->Destroy();
  items.clear();
  // Just cleared, not destroyed: these buttons are in items as well, and the loop above has
  // already destroyed them.
  localItems.clear();
  if (ItemContainer) {
    for (const auto& asset : SortedForCatalog(Catalog.Items)) {
      if (!asset->VisibleInCatalog) continue;
      auto* b = ItemContainer->Add<ItemButtonBehaviour>(*this, asset);
      b->Setup(TooltipText, TooltipAnchor);
      items.push_back(b);
    }
    // The function is unset when no contraption store is linked, and the catalog then offers
    // assets alone.
    if (auto& list = ContraptionLink::Current(scene()).List) {
      for (ContraptionMetaData& meta : list()) {
        auto* b = ItemContainer->Add<ItemButtonBehaviour>(*this, std::move(meta));
        b->LoadThumbnail();
        b->Setup(TooltipText, TooltipAnchor);
        // Listed twice on purpose: visibility, filtering and selection marks walk items, so a
        // contraption button missing there would be passed over.
        localItems.push_back(b);
        items.push_back(b);
      }
    }
  }
  // Selects the same category again to set the visibility of the new buttons.
  SetSelectedCategory(selectedCategory);
  // A rebuild keeps an existing choice. Otherwise the first asset in catalog order, not in sorted
  // order, is selected, and SetItem tells the listeners.
  if (!SelectedItem && !SelectedContraption && !Catalog.Items.empty()) SetItem(Catalog.Items.front().get());
  RefreshSelectionMarks();
}

// An asset without a category stays hidden even while the selected category is null, since equal
// nulls do not count as a match. Contraption buttons carry no Item and appear under LocalCategory.
// Running this also undoes a text filter and its nothing-found notice.
void CatalogBehaviour::ApplyCategoryVisibility() {
  for (auto* b : items) {
    if (b->Item)
      b->visible = b->Item->Category && b->Item->Category == selectedCategory;
    else
      b->visible = LocalCategory && selectedCategory == LocalCategory;
  }
  for (auto* b : categoryButtons) b->selected = b->Category == selectedCategory;
  if (NothingFound) NothingFound->visible = false;
}

// ---- selection ------------------------------------------------------------------------------

void CatalogBehaviour::SetSelectedCategory(std::shared_ptr<const Category> category) {
  // The parameter is a copy, which lets CreateItemButtons pass selectedCategory itself without
  // moving the member onto itself.
  selectedCategory = std::move(category);
  ApplyCategoryVisibility();
}

// Searches for the raw pointer to obtain the catalog's shared one; a pointer the catalog does not
// hold changes nothing.
void CatalogBehaviour::SetCategory(const Category* category) {
  for (const auto& c : Catalog.Categories)
    if (c.get() == category) {
      SetSelectedCategory(c);
      return;
    }
}

void CatalogBehaviour::SetItem(const SpawnableAsset* asset) {
  for (const auto& a : Catalog.Items)
    if (a.get() == asset) {
      SelectedItem = a;
      // Cleared before the event, so listeners never see an asset and a contraption selected
      // together. Choosing the same asset again still raises it.
      SelectedContraption.reset();
      RefreshSelectionMarks();
      SelectionChanged.Raise(*this);
      return;
    }
}

void CatalogBehaviour::SetContraption(const ContraptionMetaData& contraption) {
  SelectedItem.reset();
  SelectedContraption = contraption;
  RefreshSelectionMarks();
  SelectionChanged.Raise(*this);
}

// Assets match by pointer, contraptions by Name, because the selection keeps its own copy of the
// metadata while buttons are rebuilt from a new listing.
void CatalogBehaviour::RefreshSelectionMarks() {
  for (auto* b : items)
    b->selected = b->Item ? b->Item == SelectedItem
                          : (SelectedContraption && b->Local && b->Local->Name == SelectedContraption->Name);
}

// A search reaches across categories, and empty text brings the category view back. For assets
// just the needle is lowered, so FilterText has to supply lower case already; contraption names
// are lowered here.
void CatalogBehaviour::SetFilter(std::string_view text) {
  const std::string needle = Lower(text);
  if (needle.empty()) {
    ApplyCategoryVisibility();
    return;
  }
  bool any = false;
  for (auto* b : items) {
    if (b->Item) {
      if (b->Item->VisibleInCatalog) b->visible = b->Item->FilterText().find(needle) != std::string::npos;
    } else if (b->Local) {
      b->visible = Lower(b->Local->DisplayName).find(needle) != std::string::npos;
    }
    any = any || b->visible;
  }
  if (NothingFound) NothingFound->visible = !any;
}

// ---- spawning -------------------------------------------------------------------------------

std::vector<GameObject*> CatalogBehaviour::SpawnItem() {
  // Places the spawn at the world pointer, or at the origin when the scene has no Global.
  Global* g = Global::main(scene());
  return SpawnItem(g ? g->MousePosition().xy() : Vec2{});
}

// An empty result means nothing was made during this call; the crowd guard may still bring an
// asset later.
std::vector<GameObject*> CatalogBehaviour::SpawnItem(Vec2 worldPoint) {
  if (SelectedContraption) return Spawn(*SelectedContraption, flipSpawnedObject, worldPoint);
  if (!SelectedItem) return {};
  GameObject* o = Spawn(*SelectedItem, flipSpawnedObject, worldPoint);
  return o ? std::vector<GameObject*>{o} : std::vector<GameObject*>{};
}

GameObject* CatalogBehaviour::Spawn(const SpawnableAsset& asset, bool flipped, Vec2 worldPoint) {
  const engine::Template* t = asset.PrefabTemplate();
  if (!t) {
    Log::Warning("Cannot spawn \"" + asset.name + "\": it has no usable template");
    return nullptr;
  }
  // Holds the asset's name instead of a pointer, so a delayed spawn is looked up afresh in the
  // catalog.
  const CrowdGuard::Waiting spawn{asset.name, flipped, worldPoint, CrowdGuard::BodiesIn(*t)};
  if (crowd.Admit(scene(), spawn) != CrowdGuard::Verdict::Now) return nullptr;
  return SpawnNow(asset, *t, flipped, worldPoint);
}

// Delayed spawns go straight to SpawnNow, since Spawn would put them before Admit a second time. A
// request whose asset is gone or has no template is passed over.
void CatalogBehaviour::OnFrame() {
  crowd.BeginFrame();
  CrowdGuard::Waiting next;
  while (crowd.NextDue(next)) {
    const SpawnableAsset* a = Catalog.FindItem(next.asset);
    if (const engine::Template* t = a ? a->PrefabTemplate() : nullptr)
      SpawnNow(*a, *t, next.flipped, next.point);
  }
}

// Placement is settled before anything is recorded, so a refused object never reaches the list,
// the event or the statistic.
GameObject* CatalogBehaviour::SpawnNow(const SpawnableAsset& asset, const engine::Template& t, bool flipped,
                                       Vec2 worldPoint) {
  // The point supplies x and y; depth comes from the template's root.
  GameObject* o = scene().Instantiate(t, engine::Vec3(worldPoint.x, worldPoint.y, t.root.position.z), 0);
  if (!o) return nullptr;
  // Mirrors by negating x, so scale (2, 1, 1) becomes (-2, 1, 1). Done before Place, which thus
  // gets the object as it will stand.
  if (flipped) {
    engine::Vec3 s = o->transform().localScale();
    o->transform().SetLocalScale({-s.x, s.y, s.z});
  }
  if (!crowd.Place(*o, asset.name)) {
    o->SetActive(false);  // out of the world now, gone at the end of the frame
    scene().Destroy(o);
    return nullptr;
  }
  o->AddComponent<TexturePackApplier>();
  // Its sounds follow slow motion and pause like everything else's.
  if (!o->GetComponent<AudioSourceTimeScaleBehaviour>()) o->AddComponent<AudioSourceTimeScaleBehaviour>();
  o->AddComponent<SerialiseInstructions>()->OriginalSpawnableAsset = asset.name;
  o->name = t.root.name;
  // Listed before the event, so listeners find the object in SpawnedObjects with its components
  // already added.
  SpawnedObjects(scene()).emplace_back(o);
  // The undo controller listens here and records the creation.
  ObjectSpawned(scene()).Raise(*this, *o);
  StatManager::IncrementInteger(Stat::TOTAL_SPAWNED_ITEMS, 1);
  return o;
}

std::vector<GameObject*> CatalogBehaviour::Spawn(const ContraptionMetaData& contraption, bool flipped,
                                                 Vec2 worldPoint) {
  auto& spawn = ContraptionLink::Current(scene()).Spawn;
  // Contraptions do not wait as assets can: a full scene ends the attempt with an empty result.
  if (crowd.Full(scene(), contraption.DisplayName)) return {};
  if (!spawn) {
    Log::Warning("Cannot spawn the contraption \"" + contraption.DisplayName + "\": no contraption store");
    return {};
  }
  std::vector<GameObject*> roots = spawn(contraption, flipped, worldPoint);
  // A rebuild from snapshots lists what it makes itself (at the end of the list): listed once.
  auto& spawned = SpawnedObjects(scene());
  // The rebuild's own entries can only be the last ones: with 10 listed and 3 roots the search
  // starts at index 7. The min stops the unsigned subtraction from wrapping, so 2 listed and 5
  // roots start at 0.
  const size_t tail = spawned.size() - std::min(spawned.size(), roots.size());
  for (GameObject* o : roots) {
    // Null roots are left out of the list but stay in the vector that listeners and the caller
    // receive.
    if (!o) continue;
    bool listed = false;
    // The size is read anew each time, so entries added by this loop are searched too and a
    // repeated root is listed once.
    for (size_t i = tail; i < spawned.size() && !listed; ++i) listed = spawned[i].Get() == o;
    if (!listed) spawned.emplace_back(o);
  }
  // The undo controller listens here and records the spawn; a rebuild that made nothing is not one.
  if (!roots.empty()) ContraptionSpawned(scene()).Raise(*this, SpawnedContraption{contraption, roots});
  return roots;
}

// ---- dragging -------------------------------------------------------------------------------

engine::UiCanvas* CatalogBehaviour::canvas() const {
  // Either container leads to the canvas; with neither set the result is null, which callers
  // check.
  if (ItemContainer) return ItemContainer->canvas();
  if (CategoryContainer) return CategoryContainer->canvas();
  return nullptr;
}

void CatalogBehaviour::BeginItemDrag(Vec2 canvasPoint) {
  // Set even without a drag picture, so the drag itself does not depend on having one.
  isDragItem = true;
  if (!dragHand) return;
  if (SelectedItem)
    if (auto sprite = SelectedItem->ViewSpriteImage()) dragHand->SetPicture(sprite->texture());
  // Moved before it is shown, so the picture does not appear at its previous place.
  DragItem(canvasPoint);
  dragHand->visible = true;
}

void CatalogBehaviour::DragItem(Vec2 canvasPoint) {
  // Centres the picture: point (100, 80) and size (40, 40) give position (80, 60).
  if (dragHand) dragHand->position = canvasPoint - dragHand->size * 0.5f;
}

void CatalogBehaviour::EndItemDrag(Vec2 canvasPoint) {
  if (dragHand) dragHand->visible = false;
  isDragItem = false;
  engine::UiCanvas* c = canvas();
  // Drag points are in canvas units, while the hit test and the world conversion take surface
  // pixels: (100, 50) at scale 2 becomes (200, 100).
  Vec2 surface = c ? canvasPoint * c->scale() : canvasPoint;
  // Dropping back onto the catalog spawns nothing, which ends the drag without a result.
  if (!IsPointerOverUI(surface)) SpawnItem(SurfaceToWorld(surface));
}

// Tests for the catalog alone: the hit element or one of its ancestors must carry the tag, so a
// drop over other interface elements still spawns.
bool CatalogBehaviour::IsPointerOverUI(Vec2 surfacePixels) const {
  std::vector<engine::UiCanvas*> canvases;
  if (auto* ui = scene().FindSystem<engine::UiSystem>()) canvases = ui->canvases();
  // Adds the catalog's own canvas when the interface system is absent or does not list it.
  if (engine::UiCanvas* own = canvas();
      own && std::find(canvases.begin(), canvases.end(), own) == canvases.end())
    canvases.push_back(own);
  for (engine::UiCanvas* c : canvases) {
    engine::UiRaycastHit hit = c->Raycast(surfacePixels);
    for (engine::UiElement* e = hit.element; e; e = e->parent())
      if (e->tag == "Catalog") return true;
  }
  return false;
}

Vec2 CatalogBehaviour::SurfaceToWorld(Vec2 surfacePixels) const {
  engine::Camera* cam = engine::Camera::Main(scene());
  if (!cam) {
    Log::Warning("Catalog: no main camera to place the item with; using the world pointer");
    Global* g = Global::main(scene());
    return g ? g->MousePosition().xy() : Vec2{};
  }
  engine::UiCanvas* c = canvas();
  float height = c ? c->screenSize().y : 0;
  // The interface counts pixels from the top, the camera from the bottom.
  return cam->ScreenToWorldPoint({surfacePixels.x, height - surfacePixels.y, 0}).xy();
}

}  // namespace game
