#pragma once
// The catalog's own widgets: a picture from a sprite, the shared tooltip, the item and category
// buttons, the show/hide switch and the selection icon.
#include <memory>
#include <optional>
#include <string>

#include "catalog/ContraptionLink.h"
#include "catalog/SpawnableAsset.h"
#include "platform/Object.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"

namespace engine {
class Scene;
class Texture;
class UiText;
class UiScrollView;
}  // namespace engine

namespace game {

class CatalogBehaviour;

// A picture drawn from a content texture, letterboxed. Empty shows nothing.
class UiSpriteImage : public engine::UiImage {
 public:
  std::shared_ptr<engine::Texture> picture;
  void SetPicture(std::shared_ptr<engine::Texture> t) { picture = std::move(t); }
  engine::UiRect PictureRect() const;
  void Paint(engine::UiPainter& p, const engine::UiTheme& theme, const engine::UiFont& font,
             float scale) const override;
};

// Shows the one shared tooltip text while the pointer is over its element.
class HasTooltipBehaviour {
 public:
  engine::UiText* TooltipText = nullptr;
  engine::UiElement* Anchor = nullptr;  // the tooltip opens to the right of this
  bool isToolBar = false;
  std::string Text;

  void Attach(engine::UiElement& owner);
  void Show(const engine::UiElement& over) const;
  void Hide() const;
  // Trimmed, ending in a full stop.
  static std::string Shown(std::string_view text);
};

class ItemButtonBehaviour : public engine::UiButton {
 public:
  ItemButtonBehaviour(CatalogBehaviour& catalog, std::shared_ptr<const SpawnableAsset> item);
  ItemButtonBehaviour(CatalogBehaviour& catalog, ContraptionMetaData local);

  std::shared_ptr<const SpawnableAsset> Item;
  std::optional<ContraptionMetaData> Local;
  engine::Handle<CatalogBehaviour> Catalog;
  HasTooltipBehaviour tooltipBehaviour;
  bool Incompatible = false;  // marker shown on saves from another version
  bool RemoveButton = false;  // contraptions the player may remove
  bool selected = false;

  // Sets the picture, tooltip and markers (the button's start).
  void Setup(engine::UiText* tooltipText, engine::UiElement* tooltipAnchor);
  void SetDragItem();
  void LoadThumbnail();
  const std::string& Caption() const;
  UiSpriteImage& picture() const { return *picture_; }

  bool WantsDrag() const override { return true; }
  void PointerDown(const engine::UiPointerEventData& e) override;
  void BeginDrag(const engine::UiPointerEventData& e) override;
  void Drag(const engine::UiPointerEventData& e) override;
  void EndDrag(const engine::UiPointerEventData& e) override;
  void Paint(engine::UiPainter& p, const engine::UiTheme& theme, const engine::UiFont& font,
             float scale) const override;
  void PaintOver(engine::UiPainter& p, const engine::UiTheme& theme, const engine::UiFont& font,
                 float scale) const override;

 private:
  void Build();
  engine::UiScrollView* ScrollParent() const;
  bool StillOnButton(const engine::UiScrollView& list, engine::Vec2 pointer) const;
  void CarryInstead(engine::UiScrollView* list, const engine::UiPointerEventData& e);
  UiSpriteImage* picture_ = nullptr;
  engine::UiButton* removeButton_ = nullptr;
  engine::UiText* caption_ = nullptr;
  // A drag that begins along the list scrolls it for as long as the finger stays on this button
  // and inside the list; once it leaves either, the item is carried out after all.
  bool scrolling_ = false;
  engine::UiRect dragStartRect_{};  // this button where the drag began, before any scrolling
  engine::Vec2 dragStartOffset_{};  // the list's scroll offset then
};

class CategoryButtonBehaviour : public engine::UiButton {
 public:
  CategoryButtonBehaviour(CatalogBehaviour& catalog, std::shared_ptr<const Category> category);
  engine::Handle<CatalogBehaviour> Catalog;
  std::shared_ptr<const game::Category> Category;
  HasTooltipBehaviour tooltipBehaviour;
  bool selected = false;

  void Navigate();
  void Paint(engine::UiPainter& p, const engine::UiTheme& theme, const engine::UiFont& font,
             float scale) const override;

 private:
  UiSpriteImage* icon_ = nullptr;
};

// Collapses an interface part to nothing horizontally and back, swapping which of two buttons
// shows. Does nothing while the game is paused in its menu or the interface is locked.
class CatalogToggleBehaviour {
 public:
  engine::UiElement* ToToggle = nullptr;
  float speed = 1;
  engine::UiElement* togglButton = nullptr;
  engine::UiElement* rectToggle = nullptr;
  float moveSpeed = 1;
  engine::UiElement* showsButton = nullptr;
  const engine::Scene* scene = nullptr;  // whose pause menu and interface lock count

  void ToggleCataloge(int index);
  void ToggleButtons(int index);
  bool Blocked() const;
  // The horizontal scale a part was given (1 shown, 0 collapsed).
  float ScaleOf(const engine::UiElement* e) const;

 private:
  struct Part {
    engine::UiElement* element;
    float scale = 1;
    float fullWidth = 0;
  };
  void Move(engine::UiElement* e, float target, float fraction);
  std::vector<Part> parts_;
};

// The picture of the selected item (or saved contraption), hidden while nothing is selected.
class ToyStatusView {
 public:
  UiSpriteImage* Image = nullptr;
  engine::Handle<CatalogBehaviour> Catalog;
  void Start(CatalogBehaviour& catalog, UiSpriteImage& image);
  void Refresh();

 private:
  uint32_t subscription_ = 0;
};

}  // namespace game
