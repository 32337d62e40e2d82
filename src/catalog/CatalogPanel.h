#pragma once
// Builds the catalog panel into a canvas and hands its widgets to the catalog: a dark panel at
// the left edge (tagged "Catalog", so items let go over it are not spawned) with the category
// column, the search field, the item grid, the clear-room and hide buttons and the selection
// icon; a show button for when it is hidden; the shared tooltip; the drag image.
#include "catalog/CatalogWidgets.h"

namespace engine {
class UiCanvas;
class UiElement;
class UiInputField;
class UiPanel;
class UiScrollView;
class UiText;
class UiButton;
}  // namespace engine

namespace game {

class CatalogBehaviour;
class ClearButtonBehaviour;

struct CatalogPanel {
  engine::UiPanel* panel = nullptr;
  engine::UiScrollView* categories = nullptr;
  engine::UiScrollView* items = nullptr;
  engine::UiInputField* search = nullptr;
  engine::UiText* nothingFound = nullptr;
  engine::UiButton* clearButton = nullptr;
  engine::UiButton* hideButton = nullptr;
  engine::UiButton* showButton = nullptr;
  engine::UiPanel* tooltip = nullptr;
  engine::UiText* tooltipText = nullptr;
  UiSpriteImage* selectionIcon = nullptr;
  UiSpriteImage* dragHand = nullptr;
};

struct CatalogPanelOptions {
  float width = 404;     // canvas units; three item columns
  float topInset = 8;    // room for a status bar above
  float bottomInset = 8;
};

// Everything is added to the canvas root; the clear button calls the scene's
// ClearButtonBehaviour when there is one (it is looked up when pressed).
CatalogPanel BuildCatalogPanel(engine::UiCanvas& canvas, CatalogBehaviour& catalog,
                               const CatalogPanelOptions& options = {});

}  // namespace game
