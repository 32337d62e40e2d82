/*
 * Draws the catalog's buttons and pictures and turns pointer events on them into catalog calls.
 * Pressing an item button selects its item; a drag then either scrolls the list or carries the
 * item out, and can change from the first to the second but not back. Tooltips share one text
 * widget, which is filled and placed each time it is shown. The catalog is reached through handles
 * that are checked on use, and the selection icon redraws itself whenever the catalog reports a
 * new selection.
 */
#include "catalog/CatalogWidgets.h"

#include <algorithm>

#include "catalog/CatalogBehaviour.h"
#include "platform/Log.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiText.h"
#include "world/Global.h"

namespace game {

using engine::UiPointerEventData;
using engine::UiRect;
using engine::Vec2;

namespace {
std::shared_ptr<engine::Texture> TextureOf(const std::shared_ptr<engine::Sprite>& s) {
  return s ? s->texture() : nullptr;
}
}  // namespace

// ---- picture --------------------------------------------------------------------------------

UiRect UiSpriteImage::PictureRect() const {
  UiRect r = rect();
  // A missing picture or an empty size gives back the full rectangle, which also keeps the
  // divisions below away from zero.
  if (!picture || picture->width() <= 0 || picture->height() <= 0 || r.w <= 0 || r.h <= 0) return r;
  float aspect = static_cast<float>(picture->width()) / static_cast<float>(picture->height());
  // The largest size that fits without distortion. A square picture in a 100 by 50 box gets w =
  // min(100, 50 * 1) = 50 and h = 50, and is then centred with 25 free on either side.
  float w = std::min(r.w, r.h * aspect), h = w / aspect;
  return {r.x + (r.w - w) * 0.5f, r.y + (r.h - h) * 0.5f, w, h};
}

void UiSpriteImage::Paint(engine::UiPainter& p, const engine::UiTheme&, const engine::UiFont&,
                          float s) const {
  if (!picture) return;
  // The device id is asked for at paint time: a new context uploads the picture again.
  engine::UiTexture t{picture->DeviceId(), picture->width(), picture->height()};
  if (t.valid()) p.Image(t, PictureRect().Scaled(s), colour, cornerRadius * s);
}

// ---- tooltip --------------------------------------------------------------------------------

std::string HasTooltipBehaviour::Shown(std::string_view text) {
  size_t a = text.find_first_not_of(" \t\r\n");
  // Blank text still gives a single full stop, so out.back() below never meets an empty string.
  if (a == std::string_view::npos) return ".";
  size_t b = text.find_last_not_of(" \t\r\n");
  std::string out(text.substr(a, b - a + 1));
  // An item with no description arrives as its bold name and a line break; the break is trimmed
  // and the result ends in one full stop. Text that already ends in one is left alone.
  if (out.back() != '.') out += '.';
  return out;
}

// The listeners keep this object's address and a reference to the owner, so both must stay in
// place while the owner can raise events. Each call adds another pair of listeners, so one call
// per owner is enough.
void HasTooltipBehaviour::Attach(engine::UiElement& owner) {
  owner.onPointerEnter.AddListener([this, &owner](const UiPointerEventData&) {
    if (!isToolBar && owner.IsVisibleInHierarchy() && owner.IsInteractableInHierarchy()) Show(owner);
  });
  owner.onPointerExit.AddListener([this](const UiPointerEventData&) { Hide(); });
}

void HasTooltipBehaviour::Show(const engine::UiElement& over) const {
  if (!TooltipText) return;
  TooltipText->text = Shown(Text);
  // The box that is shown and moved is the text's parent, or the text itself when it has none.
  // Hide makes the same choice, so the two must stay in step.
  engine::UiElement* box = TooltipText->parent() ? TooltipText->parent() : TooltipText;
  box->visible = true;
  const UiRect anchor = Anchor ? Anchor->rect() : over.rect();
  engine::UiCanvas* c = box->canvas();
  // Without a canvas there is no screen size or font to measure with, so the box is simply put to
  // the right of the anchor.
  if (!c) {
    box->position = {anchor.x + anchor.w + 10, over.rect().y};
    return;
  }
  // Measured with its new text, then kept whole on the screen: beside the anchor on the right,
  // on the left where the right has no room, level with what the pointer is over.
  constexpr float kMargin = 8, kGap = 10;
  const Vec2 screen = c->canvasSize();
  const UiRect whole{0, 0, screen.x, screen.y};
  // The box still has the size of the previous text, so it is laid out here before its size is
  // read.
  box->LayoutTree(box->parent() ? box->parent()->rect() : whole, c->font());
  const Vec2 size = box->rect().size();
  float x = anchor.x + anchor.w + kGap;
  if (x + size.x > screen.x - kMargin && anchor.x - kGap - size.x >= kMargin) x = anchor.x - kGap - size.x;
  // Take an anchor at 8 with width 404, a box of 300 and a screen of 700. The right side gives x =
  // 422, which ends at 722 and is too far; the left side would be -302, so it is not used; the
  // clamp then gives 700 - 8 - 300 = 392. The outer max wins for a box wider than the screen,
  // which keeps its left edge in view.
  x = std::max(std::min(x, screen.x - kMargin - size.x), kMargin);
  float y = std::max(std::min(over.rect().y, screen.y - kMargin - size.y), kMargin);
  // x and y are measured from the top left corner, so anchors and pivot are reset to it before the
  // position is set.
  box->anchorMin = box->anchorMax = box->pivot = {0, 0};
  box->position = {x, y};
}

void HasTooltipBehaviour::Hide() const {
  if (!TooltipText) return;
  engine::UiElement* box = TooltipText->parent() ? TooltipText->parent() : TooltipText;
  box->visible = false;
}

// ---- item button ----------------------------------------------------------------------------

ItemButtonBehaviour::ItemButtonBehaviour(CatalogBehaviour& catalog,
                                         std::shared_ptr<const SpawnableAsset> item)
    : Item(std::move(item)), Catalog(&catalog) {
  Build();
}

ItemButtonBehaviour::ItemButtonBehaviour(CatalogBehaviour& catalog, ContraptionMetaData local)
    : Local(std::move(local)), Catalog(&catalog) {
  Build();
}

// Shared by both constructors, after Item or Local has been set, because Caption reads whichever
// of them is there.
void ItemButtonBehaviour::Build() {
  name = Caption();
  picture_ = Add<UiSpriteImage>();
  picture_->Stretch(10, 8, 10, 34);
  caption_ = Add<engine::UiText>(Caption());
  caption_->richText = false;
  caption_->anchorMin = {0, 1};
  caption_->anchorMax = {1, 1};
  caption_->pivot = {0, 1};
  // Anchored and pivoted at the bottom edge, so -3 lifts the caption off it. The width of -8 with
  // an offset of 4 leaves 4 units free on each side: 88 in a cell of 96.
  caption_->position = {4, -3};
  caption_->size = {-8, 32};
  caption_->fontSize = 13;
  caption_->align = engine::TextAlign::Center;
  caption_->valign = engine::TextVAlign::Middle;
}

// Local is read without a check when Item is null, so a button must always be given one of the
// two.
const std::string& ItemButtonBehaviour::Caption() const { return Item ? Item->name : Local->DisplayName; }

// Fills in what depends on the widgets and the entry: tooltip, picture and bin. A contraption
// button gets no picture here; LoadThumbnail supplies it separately.
void ItemButtonBehaviour::Setup(engine::UiText* tooltipText, engine::UiElement* tooltipAnchor) {
  Incompatible = false;
  tooltipBehaviour.TooltipText = tooltipText;
  tooltipBehaviour.Anchor = tooltipAnchor;
  if (Item) {
    picture_->SetPicture(TextureOf(Item->ViewSpriteImage()));
    tooltipBehaviour.Text = "<b>" + Item->name + "</b>\n" + Item->Description;
    RemoveButton = false;
  } else {
    tooltipBehaviour.Text = "<b>" + Local->DisplayName + "</b>\nSaved in version " + Local->Version;
    if (!Local->IsCurrentVersion()) {
      // This only warns, through the extra tooltip text and the dot drawn in PaintOver; the button
      // can still be pressed and dragged.
      Incompatible = true;
      tooltipBehaviour.Text +=
          "\n<color=\"yellow\">This save is incompatible with your current installation. Loading it might "
          "cause problems";
    }
    RemoveButton = !Local->IsLocal();
    // The second test keeps a repeated Setup from stacking another bin on the first.
    if (RemoveButton && !removeButton_) {
      // A small bin in the corner, above the picture.
      removeButton_ = Add<engine::UiButton>();
      removeButton_->name = "Remove";
      removeButton_->SetAnchored({1, 0}, {-4, 4}, {26, 26});
      auto* image = removeButton_->Add<UiSpriteImage>();
      image->Stretch(4, 4, 4, 4);
      if (auto sprite = engine::Sprite::Load("Sprites/UI/Delete")) image->SetPicture(sprite->texture());
      engine::Handle<CatalogBehaviour> cat = Catalog;
      // The listener holds its own copy of the metadata and a catalog handle, and does not refer
      // to this button. The Remove function is looked up at the click, and if none is set the
      // click does nothing.
      ContraptionMetaData meta = *Local;
      removeButton_->onClick.AddListener([cat, meta] {
        if (CatalogBehaviour* c = cat.Get())
          if (auto& remove = ContraptionLink::Current(c->scene()).Remove) remove(meta);
      });
    }
  }
  tooltipBehaviour.Attach(*this);
}

void ItemButtonBehaviour::LoadThumbnail() {
  if (!Local) return;
  CatalogBehaviour* catalog = Catalog.Get();
  if (!catalog) return;
  auto& thumbnail = ContraptionLink::Current(catalog->scene()).Thumbnail;
  std::shared_ptr<engine::Texture> t;
  // This message stands when no Thumbnail function is set; it is replaced below when there is one
  // but it returned no picture.
  std::string error = "no contraption store";
  if (thumbnail) t = thumbnail(*Local);
  if (t) {
    picture_->SetPicture(std::move(t));
    return;
  }
  if (thumbnail) error = "the store gave no picture for " + Local->Name;
  engine::Log::Warning("Error while creating sprite thumbnail for " + name);
  engine::Log::Error(error);
}

void ItemButtonBehaviour::SetDragItem() {
  CatalogBehaviour* c = Catalog.Get();
  if (!c) return;
  if (Item) {
    c->SetItem(Item.get());
  } else if (Local) {
    // Stored before SetContraption, so it already matches the new selection while that call runs.
    c->SelectedContraptionMetaData = *Local;
    c->SetContraption(*Local);
  }
}

void ItemButtonBehaviour::PointerDown(const UiPointerEventData& e) {
  UiButton::PointerDown(e);
  // Selecting on the press rather than on the click means that a drag starting from here already
  // has its item selected.
  SetDragItem();
}

engine::UiScrollView* ItemButtonBehaviour::ScrollParent() const {
  for (engine::UiElement* p = parent(); p; p = p->parent())
    if (auto* s = dynamic_cast<engine::UiScrollView*>(p)) return s;
  return nullptr;
}

void ItemButtonBehaviour::BeginDrag(const UiPointerEventData& e) {
  UiButton::BeginDrag(e);
  // A drag along the list scrolls it; a drag across it carries the item out.
  engine::UiScrollView* list = ScrollParent();
  Vec2 d = e.delta;
  // In a vertical list a first movement of (3, -9) scrolls, while (9, 3) carries the item; an
  // exact diagonal carries too. A list that scrolls both ways is judged as a vertical one, and
  // with no list around the button the item is always carried.
  scrolling_ = list && ((list->vertical && std::abs(d.y) > std::abs(d.x)) ||
                        (list->horizontal && !list->vertical && std::abs(d.x) > std::abs(d.y)));
  if (scrolling_) {
    // Taken before the list sees the drag, because StillOnButton and the return of the list in
    // CarryInstead both count from this state.
    dragStartRect_ = rect();
    dragStartOffset_ = list->scrollOffset();
    list->BeginDrag(e);
    // A quick first movement may already have left the button, so this is tested at once and not
    // only on the next Drag.
    if (!StillOnButton(*list, e.position)) CarryInstead(list, e);
    return;
  }
  if (CatalogBehaviour* c = Catalog.Get()) c->BeginItemDrag(e.position);
}

bool ItemButtonBehaviour::StillOnButton(const engine::UiScrollView& list, Vec2 pointer) const {
  // The button rides with the list: where it is now follows from how far the list has scrolled
  // since the drag began (its laid-out rectangle is only refreshed at the next layout).
  Vec2 scrolled = list.scrollOffset() - dragStartOffset_;
  // A button that began at y = 200 with height 112 covers 150 to 262 once the list has scrolled 50
  // further. The pointer must also be inside the list itself, since the button may have moved
  // partly out of its view.
  UiRect now{dragStartRect_.x - scrolled.x, dragStartRect_.y - scrolled.y, dragStartRect_.w,
             dragStartRect_.h};
  return now.Contains(pointer) && list.rect().Contains(pointer);
}

void ItemButtonBehaviour::CarryInstead(engine::UiScrollView* list, const UiPointerEventData& e) {
  // From here on Drag and EndDrag go to the catalog, so the switch is final for this drag.
  scrolling_ = false;
  if (list) {
    // The finger meant the item, not the list: put the list back where it was, without a glide.
    list->EndDrag(e);
    list->StopGlide();
    list->SetScrollOffset(dragStartOffset_);
  }
  if (CatalogBehaviour* c = Catalog.Get()) c->BeginItemDrag(e.position);
}

void ItemButtonBehaviour::Drag(const UiPointerEventData& e) {
  UiButton::Drag(e);
  if (scrolling_) {
    engine::UiScrollView* list = ScrollParent();
    if (list) list->Drag(e);
    if (list && StillOnButton(*list, e.position)) return;
    // The event that causes the switch starts the item drag at its own position; DragItem takes
    // over from the next one. list may be null here if the button is no longer inside one.
    CarryInstead(list, e);
    return;
  }
  if (CatalogBehaviour* c = Catalog.Get()) c->DragItem(e.position);
}

void ItemButtonBehaviour::EndDrag(const UiPointerEventData& e) {
  UiButton::EndDrag(e);
  // The end goes either to the list or to the catalog, never to both, so a drag that finishes as a
  // scroll does not drop an item.
  if (scrolling_) {
    scrolling_ = false;
    if (auto* list = ScrollParent()) list->EndDrag(e);
    return;
  }
  if (CatalogBehaviour* c = Catalog.Get()) c->EndItemDrag(e.position);
}

void ItemButtonBehaviour::Paint(engine::UiPainter& p, const engine::UiTheme& t, const engine::UiFont&,
                                float s) const {
  UiRect r = rect().Scaled(s);
  float radius = t.cornerRadius * 0.8f * s;
  p.FillRect(r, CurrentColour(t), radius);
  p.StrokeRect(r, t.panelBorder, radius, t.borderWidth * s);
}

void ItemButtonBehaviour::PaintOver(engine::UiPainter& p, const engine::UiTheme& t, const engine::UiFont&,
                                    float s) const {
  UiRect r = rect().Scaled(s);
  if (selected) p.StrokeRect(r, t.accent, t.cornerRadius * 0.8f * s, 2.5f * s);
  if (Incompatible) p.FillCircle({r.x + r.w - 10 * s, r.y + 10 * s}, 5 * s, {0.98f, 0.80f, 0.20f, 1});
}

// ---- category button ------------------------------------------------------------------------

CategoryButtonBehaviour::CategoryButtonBehaviour(CatalogBehaviour& catalog,
                                                 std::shared_ptr<const game::Category> c)
    : Catalog(&catalog), Category(std::move(c)) {
  // Category is read right away, so the constructor needs one that is not null.
  name = Category->name;
  icon_ = Add<UiSpriteImage>();
  icon_->Stretch(8, 8, 8, 8);
  icon_->SetPicture(TextureOf(Category->IconSprite()));
  onClick.AddListener([this] { Navigate(); });
}

void CategoryButtonBehaviour::Navigate() {
  if (CatalogBehaviour* c = Catalog.Get()) c->SetCategory(Category.get());
}

void CategoryButtonBehaviour::Paint(engine::UiPainter& p, const engine::UiTheme& t, const engine::UiFont& f,
                                    float s) const {
  UiButton::Paint(p, t, f, s);
  if (selected) {
    UiRect r = rect().Scaled(s);
    float radius = t.cornerRadius * 0.8f * s;
    // Laid over the ordinary button at 30% opacity, so its normal and hover colours still show
    // through.
    p.FillRect(r, {t.accent.r, t.accent.g, t.accent.b, 0.30f}, radius);
    p.StrokeRect(r, t.accent, radius, 2 * s);
  }
}

// ---- show and hide --------------------------------------------------------------------------

bool CatalogToggleBehaviour::Blocked() const {
  Global* g = scene ? Global::main(*scene) : nullptr;
  // With no scene or no Global nothing counts as blocking, and the toggles work.
  return g && (g->GetPausedMenu() || g->ActiveUiBlock());
}

float CatalogToggleBehaviour::ScaleOf(const engine::UiElement* e) const {
  for (const Part& p : parts_)
    if (p.element == e) return p.scale;
  // An element that was never moved counts as fully shown, which matches the scale of 1 that Move
  // starts it with.
  return 1;
}

void CatalogToggleBehaviour::Move(engine::UiElement* e, float target, float fraction) {
  if (!e) return;
  auto it = std::find_if(parts_.begin(), parts_.end(), [e](const Part& p) { return p.element == e; });
  // The width at the first move is remembered as the full width, because size.x is overwritten
  // below. The element must therefore have its full size when it is first moved.
  if (it == parts_.end()) it = parts_.insert(parts_.end(), Part{e, 1, e->size.x});
  // Covers a fraction of the remaining distance. At full width 404, target 0 and fraction 0.5 the
  // width goes to 202 and, on a second call, to 101; a fraction of 1 or more gets there at once.
  it->scale += (target - it->scale) * std::clamp(fraction, 0.0f, 1.0f);
  e->size.x = it->fullWidth * it->scale;
  e->visible = it->scale > 0.001f;
}

void CatalogToggleBehaviour::ToggleCataloge(int index) {
  // While blocked, neither the panel nor the show button changes, so the two cannot get out of
  // step.
  if (Blocked()) return;
  Move(ToToggle, index != 0 ? 1.0f : 0.0f, speed);
  // 0 hides the panel and brings up the button; any other index does the reverse.
  if (togglButton) togglButton->visible = index == 0;
}

void CatalogToggleBehaviour::ToggleButtons(int index) {
  if (Blocked()) return;
  Move(rectToggle, index != 0 ? 1.0f : 0.0f, moveSpeed);
  if (showsButton) showsButton->visible = index == 0;
}

// ---- selection icon -------------------------------------------------------------------------

void ToyStatusView::Start(CatalogBehaviour& catalog, UiSpriteImage& image) {
  Catalog = &catalog;
  Image = &image;
  subscription_ = catalog.SelectionChanged.Subscribe([this](CatalogBehaviour&) { Refresh(); });
  // Shows a selection made before the subscription, for which no event will arrive.
  Refresh();
}

void ToyStatusView::Refresh() {
  CatalogBehaviour* c = Catalog.Get();
  if (!Image || !c) return;
  std::shared_ptr<engine::Texture> t;
  if (c->SelectedItem) {
    t = TextureOf(c->SelectedItem->ViewSpriteImage());
  } else if (c->SelectedContraption) {
    // The contraption's picture is borrowed from the button with the same name, so nothing is
    // loaded again. If no button matches, or its thumbnail has not been loaded, t stays null.
    for (auto* b : c->localItems)
      if (b->Local && b->Local->Name == c->SelectedContraption->Name) t = b->picture().picture;
  }
  // Visibility follows the selection and not the picture: a selected entry without a picture
  // leaves the image visible, but its Paint draws nothing.
  Image->visible = c->SelectedItem || c->SelectedContraption;
  Image->SetPicture(std::move(t));
}

}  // namespace game
