/*
 * Creates the catalog's widgets on a canvas, places them by offsets from the edges they are
 * anchored to, and connects them to the catalog. Typing goes to the catalog's filter, the header
 * buttons go to the room clearer and to the show/hide switch. The widget pointers, the switch and
 * the selection view are all stored in the catalog before the closing WidgetsChanged call, because
 * that call needs the containers to put buttons in.
 */
#include "catalog/CatalogPanel.h"

#include "catalog/CatalogBehaviour.h"
#include "catalog/CatalogControls.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiLayoutGroup.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiText.h"

namespace game {

using engine::UiButton;
using engine::UiElement;
using engine::Vec2;

namespace {

constexpr float kPad = 10;
constexpr float kHeader = 44;
constexpr float kCategoryColumn = 64;
constexpr Vec2 kCell{96, 112};

UiButton* IconButton(UiElement& parent, const char* name, const char* icon) {
  auto* b = parent.Add<UiButton>();
  b->name = name;
  auto* image = b->Add<UiSpriteImage>();
  image->Stretch(9, 9, 9, 9);
  if (auto sprite = engine::Sprite::Load(icon)) image->SetPicture(sprite->texture());
  return b;
}

}  // namespace

CatalogPanel BuildCatalogPanel(engine::UiCanvas& canvas, CatalogBehaviour& catalog, const CatalogPanelOptions& o) {
  CatalogPanel v;
  // The listeners below capture this handle rather than a pointer, so a click or keystroke that
  // comes after the catalog is gone does nothing.
  engine::Handle<CatalogBehaviour> cat(&catalog);

  v.panel = canvas.Add<engine::UiPanel>();
  v.panel->name = "Catalog";
  v.panel->tag = "Catalog";
  v.panel->anchorMin = {0, 0};
  v.panel->anchorMax = {0, 1};
  v.panel->position = {8, o.topInset};
  // The panel is anchored to the top and bottom edges, so its height is an amount added to the
  // canvas height: with both insets at 8 it is 16 units shorter than the canvas. The width is
  // absolute, as both anchors share x = 0.
  v.panel->size = {o.width, -(o.topInset + o.bottomInset)};

  // Header: selection icon, search, clear room, hide.
  auto* well = v.panel->Add<engine::UiPanel>();
  well->name = "Selection";
  well->colour = canvas.theme.field;
  well->SetRect({kPad, kPad}, {kHeader, kHeader});
  well->raycastTarget = false;
  v.selectionIcon = well->Add<UiSpriteImage>();
  v.selectionIcon->Stretch(5, 5, 5, 5);

  v.search = v.panel->Add<engine::UiInputField>();
  v.search->name = "Search";
  v.search->placeholder = "Search";
  v.search->anchorMin = {0, 0};
  v.search->anchorMax = {1, 0};
  v.search->position = {kPad + kHeader + 8, kPad};
  // The width is what the panel has left after both sides: 10 + 44 + 8 = 62 for the selection icon
  // and 10 + 88 + 16 = 114 for the two buttons. A panel of 404 gives a field of 404 - 176 = 228.
  v.search->size = {-(kPad + kHeader + 8) - (kPad + 2 * kHeader + 2 * 8), kHeader};
  v.search->onValueChanged.AddListener([cat](const std::string& text) {
    if (CatalogBehaviour* c = cat.Get()) c->SetFilter(text);
  });

  v.clearButton = IconButton(*v.panel, "ClearRoom", "Sprites/UI/ClearRoom");
  // Anchored to the right edge, 62 units in: the hide button takes 10 + 44 of that and the gap
  // between them is 8.
  v.clearButton->SetAnchored({1, 0}, {-(kPad + kHeader + 8), kPad}, {kHeader, kHeader});
  v.clearButton->onClick.AddListener([cat] {
    CatalogBehaviour* c = cat.Get();
    if (!c) return;
    if (auto* clear = c->scene().FindObjectOfType<ClearButtonBehaviour>())
      clear->ClearEverything();
    else
      engine::Log::Warning("Catalog: nothing in this scene clears the room");
  });
  v.hideButton = IconButton(*v.panel, "Hide", "Sprites/UI/Close");
  v.hideButton->SetAnchored({1, 0}, {-kPad, kPad}, {kHeader, kHeader});

  // Categories down the left, items in a grid beside them.
  const float top = kPad + kHeader + kPad;
  v.categories = v.panel->Add<engine::UiScrollView>();
  v.categories->name = "Categories";
  v.categories->anchorMin = {0, 0};
  v.categories->anchorMax = {0, 1};
  v.categories->position = {kPad, top};
  v.categories->size = {kCategoryColumn, -(top + kPad)};
  auto& column = v.categories->content().SetLayout<engine::UiVerticalLayout>();
  column.spacing = 6;
  column.fitContent = true;

  v.items = v.panel->Add<engine::UiScrollView>();
  v.items->name = "Items";
  v.items->anchorMin = {0, 0};
  v.items->anchorMax = {1, 1};
  // left is 84, so a panel of 404 leaves 404 - 94 = 310 for the grid. Three cells and two gaps
  // take 3 * 96 + 2 * 8 = 304, and with the right padding 308; a wider cell or gap would drop the
  // third column at this width.
  const float left = kPad + kCategoryColumn + kPad;
  v.items->position = {left, top};
  v.items->size = {-(left + kPad), -(top + kPad)};
  auto& grid = v.items->content().SetLayout<engine::UiGridLayout>();
  grid.cellSize = kCell;
  grid.spacing = 8;
  grid.paddingRight = 4;
  grid.fitContent = true;

  // Over the grid while a search matches nothing.
  auto* nothing = v.panel->Add<engine::UiText>("Nothing found");
  nothing->name = "NothingFound";
  nothing->raycastTarget = false;
  nothing->richText = false;
  nothing->fontSize = 17;
  nothing->align = engine::TextAlign::Center;
  nothing->anchorMin = {0, 0};
  nothing->anchorMax = {1, 0};
  nothing->position = {left, top + 24};
  nothing->size = {-(left + kPad), 30};
  nothing->colour = canvas.theme.textMuted;
  nothing->visible = false;
  v.nothingFound = nothing;

  // Shown while the panel is hidden.
  v.showButton = IconButton(canvas.root(), "ShowCatalog", "Sprites/UI/Menu");
  // It sits on the canvas root and not in the panel, since a child of the panel would disappear
  // along with it.
  v.showButton->SetRect({8, o.topInset}, {52, 52});
  v.showButton->visible = false;

  v.tooltip = canvas.Add<engine::UiPanel>();
  v.tooltip->name = "Tooltip";
  v.tooltip->raycastTarget = false;
  v.tooltip->visible = false;
  v.tooltip->SetRect({0, 0}, {300, 60});
  auto& lines = v.tooltip->SetLayout<engine::UiVerticalLayout>();
  lines.Padding(12);
  // The box takes its height from the text, so the 60 set above is only a starting size.
  lines.fitContent = true;
  v.tooltipText = v.tooltip->Add<engine::UiText>();
  v.tooltipText->fontSize = 16;
  v.tooltipText->autoHeight = true;

  v.dragHand = canvas.Add<UiSpriteImage>();
  v.dragHand->name = "DragHand";
  v.dragHand->SetRect({0, 0}, {88, 88});
  v.dragHand->colour = {1, 1, 1, 0.85f};
  v.dragHand->visible = false;

  catalog.TooltipText = v.tooltipText;
  catalog.TooltipAnchor = v.panel;
  catalog.NothingFound = v.nothingFound;
  catalog.ItemContainer = &v.items->content();
  catalog.CategoryContainer = &v.categories->content();
  catalog.dragHand = v.dragHand;

  catalog.toggle = std::make_unique<CatalogToggleBehaviour>();
  catalog.toggle->scene = &catalog.scene();
  catalog.toggle->ToToggle = v.panel;
  catalog.toggle->togglButton = v.showButton;
  CatalogToggleBehaviour* toggle = catalog.toggle.get();
  // The catalog owns the toggle, so the handle check also guards the raw pointer. This holds as
  // long as catalog.toggle is not replaced while these buttons exist.
  v.hideButton->onClick.AddListener([cat, toggle] {
    if (cat) toggle->ToggleCataloge(0);
  });
  v.showButton->onClick.AddListener([cat, toggle] {
    if (cat) toggle->ToggleCataloge(1);
  });

  catalog.statusView = std::make_unique<ToyStatusView>();
  catalog.statusView->Start(catalog, *v.selectionIcon);

  catalog.WidgetsChanged();
  return v;
}

}  // namespace game
