/*
 * Opens, places and closes the context menu and runs its actions on the current selection. A
 * request from the tool controller or a right click on an object leads to Show, which rebuilds the
 * dynamic buttons from the selected objects, places the panel and records the opening point and
 * frame. While the menu is open, OnFrame places the panel again, and a press outside closes it.
 * Fixed buttons come in by name through Query and RunAction, whereas dynamic ones carry their own
 * actions and end in Hide. Toggles choose their direction from the whole selection before they
 * change an object.
 */
#include "tools/ContextMenuBehaviour.h"

#include <algorithm>
#include <memory>

#include "catalog/CatalogWidgets.h"
#include "contraptions/ClipboardControllerBehaviour.h"
#include "contraptions/ContraptionSerialiser.h"
#include "contraptions/ContraptionStore.h"
#include "contraptions/UndoControllerBehaviour.h"
#include "physics/PhysicalBehaviour.h"
#include "platform/GameObject.h"
#include "platform/Layers.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiLayoutGroup.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiText.h"
#include "screen/CameraControlBehaviour.h"
#include "tools/FreezeBehaviour.h"
#include "tools/SelectionController.h"
#include "tools/ToolControllerBehaviour.h"
#include "tools/ToolGates.h"
#include "world/Global.h"
#include "world/Messages.h"
#include "world/NotificationControllerBehaviour.h"

namespace game {

using engine::Vec2;

namespace {

// Layer 0 counts as found; only a negative answer takes the fallback.
int LayerNamed(const char* name, int fallback) {
  int l = engine::Layers::NameToLayer(name);
  return l >= 0 ? l : fallback;
}

using Query = bool (ContextMenuBehaviour::*)() const;
struct NamedQuery {
  const char* name;
  Query query;
};
// HasQuery and Query both search this table, so an entry added here is known to both. The fixed
// buttons name their queries as text, which makes these names part of the contract with them.
constexpr NamedQuery kQueries[] = {
    {"HasObject", &ContextMenuBehaviour::HasObject},
    {"HasSingleObject", &ContextMenuBehaviour::HasSingleObject},
    {"isFollowingObject", &ContextMenuBehaviour::isFollowingObject},
    {"isFrozen", &ContextMenuBehaviour::isFrozen},
    {"isNoCollide", &ContextMenuBehaviour::isNoCollide},
    {"isWeightless", &ContextMenuBehaviour::isWeightless},
    {"isOnFire", &ContextMenuBehaviour::isOnFire},
    {"isOpen", &ContextMenuBehaviour::isOpen},
    {"HasCopied", &ContextMenuBehaviour::HasCopied},
    {"CanUndo", &ContextMenuBehaviour::CanUndo},
};

using Action = void (ContextMenuBehaviour::*)();
struct NamedAction {
  const char* identity;
  Action action;
};
// RunAction searches this table and ActionIdentities lists it in this order. A fixed button passes
// its identity to RunAction on a click, so renaming an entry here means renaming the button too.
constexpr NamedAction kActions[] = {
    {"delete", &ContextMenuBehaviour::DeleteAction},
    {"follow", &ContextMenuBehaviour::FollowAction},
    {"activate", &ContextMenuBehaviour::ActivateAction},
    {"freeze", &ContextMenuBehaviour::FreezeAction},
    {"nocollide", &ContextMenuBehaviour::NoCollideAction},
    {"weightless", &ContextMenuBehaviour::WeightlessAction},
    {"ignite", &ContextMenuBehaviour::IgniteAction},
    {"save", &ContextMenuBehaviour::SaveAction},
    {"copy", &ContextMenuBehaviour::CopyAction},
    {"paste", &ContextMenuBehaviour::PasteAction},
    {"load", &ContextMenuBehaviour::LoadAction},
    {"undo", &ContextMenuBehaviour::UndoMenuAction},
};

// A dynamic button: its label is asked every frame, its description shows as the tooltip.
class DynamicMenuButton : public engine::UiButton {
 public:
  ContextMenuButton::LabelFunction LabelGetter;
  HasTooltipBehaviour tooltipBehaviour;
  void Update(float) override {
    if (LabelGetter) label = LabelGetter();
  }
};

}  // namespace

SANDBOX_DEFINE_COMPONENT(ContextMenuBehaviour)
void ContextMenuBehaviour::Describe(engine::ClassBuilder<ContextMenuBehaviour>& c) {
  c.Member("isOpen", &ContextMenuBehaviour::isOpen_, engine::kMemberNonSerialised);
  c.Member("screenPosition", &ContextMenuBehaviour::screenPosition_, engine::kMemberNonSerialised);
}

ContextMenuBehaviour* ContextMenuBehaviour::Main(const engine::Scene& scene) {
  if (ContextMenuBehaviour* m = scene.Service<ContextMenuBehaviour>()) return m;
  return scene.FindObjectOfType<ContextMenuBehaviour>();
}

void ContextMenuBehaviour::OnCreate() { scene().AddService(*this); }

void ContextMenuBehaviour::OnStart() {
  // Hide returns at once when the menu is not open, so the panel is hidden separately on the next
  // line.
  Hide();
  if (panel) panel->visible = false;
  if (ToolControllerBehaviour* tools = ToolControllerBehaviour::Main(scene())) {
    // The listener holds a handle instead of this, so a request that comes after the component is
    // gone finds null and does nothing.
    engine::Handle<ContextMenuBehaviour> me = this;
    subscription_ = tools->ContextMenuRequested.Subscribe([me](ToolControllerBehaviour&, Vec2 at) {
      if (ContextMenuBehaviour* m = me.Get()) m->Show(at);
    });
  }
}

void ContextMenuBehaviour::OnDestroyed() {
  scene().RemoveService(*this);
  if (ToolControllerBehaviour* tools = ToolControllerBehaviour::Main(scene()))
    tools->ContextMenuRequested.Unsubscribe(subscription_);
}

std::vector<PhysicalBehaviour*> ContextMenuBehaviour::Selected() const {
  SelectionController* s = SelectionController::Main(scene());
  return s ? s->Alive() : std::vector<PhysicalBehaviour*>{};
}

// ---- opening and closing ---------------------------------------------------------------------

void ContextMenuBehaviour::Show(Vec2 at) {
  if (Global* g = Global::main(scene()); g && g->pausedMenu) return;
  // Show may be called on a menu that is already open: it starts again from nothing. The separator
  // goes first and comes back in MakeButtons only when there is something to put under it.
  if (Separator) Separator->visible = false;
  for (engine::UiElement* b : DynamicButtons) b->Destroy();
  DynamicButtons.clear();
  offered.clear();
  // Must come before the layout below, so that the new buttons count in the panel's height.
  MakeButtons();
  if (panel) {
    panel->visible = true;
    if (List) List->SetScrollOffset({});
    // Lay the panel out now, so that its size is known before it is placed.
    if (engine::UiCanvas* c = panel->canvas()) c->Layout();
  }
  ClampToScreen(at);
  isOpen_ = true;
  openedFrame_ = static_cast<uint64_t>(scene().time().frameCount);
}

void ContextMenuBehaviour::Hide() {
  // Repeated calls end here. This happens in normal use, because a dynamic button calls Hide after
  // its actions, and one of those may have closed the menu already.
  if (!isOpen_) return;
  isOpen_ = false;
  if (panel) panel->visible = false;
  if (ToolTipTextMesh) {
    // The text usually sits in a box that is drawn around it, so the parent is hidden; a text
    // without a parent is hidden itself.
    engine::UiElement* box = ToolTipTextMesh->parent() ? ToolTipTextMesh->parent() : ToolTipTextMesh;
    box->visible = false;
  }
}

void ContextMenuBehaviour::MakeButtons() {
  std::vector<ContextMenuButton> all;
  for (PhysicalBehaviour* p : Selected()) {
    if (ContextMenuOptionComponent* options = p->ContextMenuOptions.Get()) {
      auto& buttons = options->AllButtons();
      all.insert(all.end(), buttons.begin(), buttons.end());
    }
  }
  offered = MergeButtons(all);
  if (offered.empty()) return;
  // One entry is pushed for each offered button, in the same order. PressButton relies on equal
  // indices in both lists.
  for (const ContextMenuButton& b : offered) DynamicButtons.push_back(CreateButton(b));
  if (Separator) Separator->visible = true;
}

engine::UiElement* ContextMenuBehaviour::CreateButton(const ContextMenuButton& button) {
  if (!ButtonParent) return nullptr;
  auto* b = ButtonParent->Add<DynamicMenuButton>();
  b->name = button.Identity;
  b->size = {0, ButtonHeight};
  b->fontSize = 17;
  b->LabelGetter = button.LabelGetter;
  b->label = button.LabelNow();
  b->tooltipBehaviour.TooltipText = ToolTipTextMesh;
  b->tooltipBehaviour.Anchor = panel;
  b->tooltipBehaviour.Text = button.Description;
  b->tooltipBehaviour.Attach(*b);
  // Each action is captured by copy, so a click does not depend on the offered list, which the
  // next Show clears. The test inside matters because calling an empty std::function throws.
  for (const auto& action : button.Actions)
    b->onClick.AddListener([action] {
      if (action) action();
    });
  engine::Handle<ContextMenuBehaviour> me = this;
  // Added after the actions, so that they still run with the menu open and its point in place.
  b->onClick.AddListener([me] {
    if (ContextMenuBehaviour* m = me.Get()) m->Hide();
  });
  return b;
}

// Goes through the button's click event where there is one, so that the listeners added in
// CreateButton run, Hide included. Without a ButtonParent the entry is null and the cast gives
// null too; then the actions are pressed directly and Hide is called here.
bool ContextMenuBehaviour::PressButton(const std::string& identity) {
  if (!isOpen_) return false;
  for (size_t i = 0; i < offered.size(); ++i) {
    if (offered[i].Identity != identity) continue;
    if (i < DynamicButtons.size())
      if (auto* b = dynamic_cast<engine::UiButton*>(DynamicButtons[i])) {
        b->onClick.Invoke();
        return true;
      }
    offered[i].Press();
    Hide();
    return true;
  }
  return false;
}

void ContextMenuBehaviour::ClampToScreen(Vec2 at) {
  // Stored before the return below, because MenuPoint needs the point even when there is no panel.
  screenPosition_ = at;
  engine::UiCanvas* c = panel ? panel->canvas() : nullptr;
  if (!c) return;
  // Pixels are divided by the scale to get canvas units. With a scale of 2 and a screen 1080
  // pixels high, a finger at y = 800 from the bottom is at (1080 - 800) / 2 = 140 from the top.
  float s = c->scale();
  Vec2 canvasSize = c->canvasSize();
  // Screen pixels count up from the bottom, canvas units down from the top.
  Vec2 finger{at.x / s, (c->screenSize().y - at.y) / s};
  float room = std::max(0.0f, canvasSize.y - InsetTop - InsetBottom);
  if (List) {
    // For a canvas 540 high with insets of 8 the room is 524. With a padding of 8, a list of 300
    // wants 316 and gets it; a list of 700 wants 716, gets 524 and scrolls.
    float wanted = List->contentSize().y + 2 * Padding;
    float h = std::min(wanted, room);
    // This runs every frame while the menu is open, so a new layout is asked for only when the
    // height or the right padding really changes.
    bool relayout = panel->size.y != h;
    panel->size.y = h;
    // While the list scrolls, its buttons leave room for the scroll bar.
    if (engine::UiLayoutGroup* l = List->content().layout()) {
      // The half unit of slack keeps a rounding difference from reserving space for a scroll bar.
      float right = wanted > room + 0.5f ? c->theme.scrollbarWidth + 6 : 0.0f;
      relayout = relayout || l->paddingRight != right;
      l->paddingRight = right;
    }
    // Has to be done before the panel's rect is read below, which would otherwise still give the
    // old size.
    if (relayout) c->Layout();
  }
  Vec2 size = panel->rect().size();
  // The right side is tried first. On a canvas 960 wide with insets of 8, a panel 232 wide and a
  // finger at 900, x = 916 would end at 1148, past 952; the left side gives 900 - 16 - 232 = 652,
  // which fits. If neither side fits, the right one stays and is clamped below.
  float x = finger.x + PointerGap;
  if (x + size.x > canvasSize.x - InsetRight && finger.x - PointerGap - size.x >= InsetLeft)
    x = finger.x - PointerGap - size.x;
  // Brings the middle of the first button level with the finger: at 140, with a padding of 8 and
  // buttons 48 high, the top is 140 - 8 - 24 = 108.
  float y = finger.y - Padding - ButtonHeight * 0.5f;
  // The lower bound is applied last: a panel larger than the room keeps its top left in view.
  x = std::max(std::min(x, canvasSize.x - InsetRight - size.x), InsetLeft);
  y = std::max(std::min(y, canvasSize.y - InsetBottom - size.y), InsetTop);
  // With anchors and pivot all at the top left, the position is simply the panel's top left corner
  // in canvas units.
  panel->anchorMin = panel->anchorMax = panel->pivot = {0, 0};
  panel->position = {x, y};
  // Remembered as the finger was, so that every frame places the panel the same way.
}

Vec2 ContextMenuBehaviour::MenuPoint() const { return ScreenToWorldPoint(scene(), screenPosition_); }

// ---- every frame -------------------------------------------------------------------------------

void ContextMenuBehaviour::OnFrame() {
  // Comes ahead of the returns below, so that the panel is kept within the canvas even while a
  // dialog box is open or a text field has the focus.
  if (isOpen_) ClampToScreen(screenPosition_);
  Global* g = Global::main(scene());
  if (!g || g->pausedMenu || IsAnyDialogboxOpen(scene())) return;
  auto* ui = scene().FindSystem<engine::UiSystem>();
  // Delete, Backspace and C belong to the text field while it has the focus.
  if (ui && ui->HasFocusedField()) return;
  auto& in = scene().System<engine::Input>();
  // Delete and Backspace remove the selection; C follows it with the camera (F is the use key),
  // unless Ctrl is held: Ctrl+C copies.
  if (in.GetKeyDown(engine::Key::Delete) || in.GetKeyDown(engine::Key::Backspace)) {
    // Uses the unguarded version, since the key works with the menu closed too; Hide then does
    // nothing.
    DeleteSelection();
    Hide();
  }
  if (in.GetKeyDown(engine::Key::C) && !CtrlHeld(in)) ToggleFollowSelection();
  PointerShortcuts();
}

void ContextMenuBehaviour::PointerShortcuts() {
  auto& in = scene().System<engine::Input>();
  bool right = in.GetMouseButtonDown(engine::MouseButton::Right);
  bool began = in.touchCount() > 0 && in.GetTouch(0).phase == engine::TouchPhase::Began;
  if (!right && !began) return;
  Vec2 pointer = right ? in.mousePosition() : in.GetTouch(0).position;

  // A press anywhere but on the open panel closes it (not the press that opened it).
  if (isOpen_ && static_cast<uint64_t>(scene().time().frameCount) != openedFrame_) {
    // Stays false without a panel, so any later press closes such a menu.
    bool onPanel = false;
    if (engine::UiCanvas* c = panel ? panel->canvas() : nullptr)
      onPanel = panel->IsVisibleInHierarchy() &&
                panel->rect().Contains(c->ScreenToCanvas({pointer.x, c->screenSize().y - pointer.y}));
    if (!onPanel) Hide();
  }
  // Touches stop here: their menu is opened through ContextMenuRequested, subscribed to in
  // OnStart.
  if (!right || UILock(scene())) return;

  // A right click is the desktop's double tap: on an object it selects it (keeping a selection
  // that holds it) and opens the menu there.
  ToolControllerBehaviour* tools = ToolControllerBehaviour::Main(scene());
  SelectionController* selection = SelectionController::Main(scene());
  if (!tools || !selection) return;
  engine::Collider2D* hit = scene().System<engine::PhysicsWorld>().OverlapPoint(
      ScreenToWorldPoint(scene(), pointer), static_cast<uint32_t>(tools->SelectionLayer));
  PhysicalBehaviour* p = hit ? hit->gameObject().GetComponent<PhysicalBehaviour>() : nullptr;
  if (!p) return;
  if (!selection->Contains(p)) selection->Select(p, false);
  Show(pointer);
}

// ---- queries ----------------------------------------------------------------------------------

bool ContextMenuBehaviour::HasObject() const { return !Selected().empty(); }

bool ContextMenuBehaviour::HasSingleObject() const {
  SelectionController* s = SelectionController::Main(scene());
  return s && s->SelectedObjects().size() == 1;
}

namespace {
// Every selected object must be followed, but others may be followed as well: following A, B and C
// with A and B selected gives true, following only A gives false. The empty selection is refused
// first, because all_of on an empty range is true.
bool AllFollowed(const engine::Scene& scene, const std::vector<PhysicalBehaviour*>& selected) {
  CameraControlBehaviour* cam = CameraControlBehaviour::main(scene);
  if (!cam || cam->CurrentlyFollowing.empty() || selected.empty()) return false;
  return std::all_of(selected.begin(), selected.end(), [cam](PhysicalBehaviour* p) {
    return std::any_of(cam->CurrentlyFollowing.begin(), cam->CurrentlyFollowing.end(),
                       [p](auto& h) { return h.Get() == p; });
  });
}
}  // namespace

bool ContextMenuBehaviour::isFollowingObject() const { return Ready() && AllFollowed(scene(), Selected()); }

bool ContextMenuBehaviour::isFrozen() const {
  if (!Ready()) return false;
  auto s = Selected();
  return std::any_of(s.begin(), s.end(),
                     [](PhysicalBehaviour* p) { return p->gameObject().GetComponent<FreezeBehaviour>(); });
}

// Ready also rules out the empty selection, for which all_of would answer true. The same holds for
// isWeightless and isOnFire.
bool ContextMenuBehaviour::isNoCollide() const {
  if (!Ready()) return false;
  int layer = LayerNamed(NoCollideLayer, 9);
  auto s = Selected();
  return std::all_of(s.begin(), s.end(),
                     [layer](PhysicalBehaviour* p) { return p->gameObject().layer == layer; });
}

bool ContextMenuBehaviour::isWeightless() const {
  if (!Ready()) return false;
  auto s = Selected();
  return std::all_of(s.begin(), s.end(), [](PhysicalBehaviour* p) { return p->IsWeightless; });
}

bool ContextMenuBehaviour::isOnFire() const {
  if (!Ready()) return false;
  auto s = Selected();
  return std::all_of(s.begin(), s.end(), [](PhysicalBehaviour* p) { return p->OnFire(); });
}

// "enabled" is the component's own state and not in the table, so it is handled by hand both here
// and in Query; the two must accept the same names.
bool ContextMenuBehaviour::HasQuery(const std::string& name) {
  if (name == "enabled") return true;
  return std::any_of(std::begin(kQueries), std::end(kQueries),
                     [&](const NamedQuery& q) { return name == q.name; });
}

// Leaves value untouched when the name is unknown, so callers set it beforehand.
bool ContextMenuBehaviour::Query(const std::string& name, bool& value) const {
  if (name == "enabled") {
    value = enabled();
    return true;
  }
  for (const NamedQuery& q : kQueries)
    if (name == q.name) {
      value = (this->*q.query)();
      return true;
    }
  return false;
}

// ---- actions ------------------------------------------------------------------------------------

const std::vector<std::string>& ContextMenuBehaviour::ActionIdentities() {
  static const std::vector<std::string> ids = [] {
    std::vector<std::string> v;
    for (const NamedAction& a : kActions) v.emplace_back(a.identity);
    return v;
  }();
  return ids;
}

// True means that the identity is known, not that something happened: "delete" with the menu
// closed returns true and deletes nothing.
bool ContextMenuBehaviour::RunAction(const std::string& identity) {
  for (const NamedAction& a : kActions)
    if (identity == a.identity) {
      (this->*a.action)();
      return true;
    }
  return false;
}

void ContextMenuBehaviour::DeleteSelection() {
  std::vector<engine::GameObject*> roots;
  for (PhysicalBehaviour* p : Selected()) {
    // Deletion works on whole hierarchies. Three selected parts under one root add that root once,
    // so it is captured a single time.
    engine::GameObject& root = p->gameObject().root();
    auto* rootPhysical = root.GetComponent<PhysicalBehaviour>();
    // What the player may not delete stays, with all it belongs to.
    if (!p->Deletable || (rootPhysical && !rootPhysical->Deletable)) continue;
    if (root.IsBeingDestroyed() || std::find(roots.begin(), roots.end(), &root) != roots.end()) continue;
    roots.push_back(&root);
  }
  if (roots.empty()) return;
  // Kept first, so that an undo brings it all back; then gone, one notification per name.
  auto deletion = std::make_unique<DeleteObjectsAction>(scene(), roots);
  // When nothing could be captured the action is dropped here and leaves no step in the undo
  // history.
  if (deletion->Captured()) UndoControllerBehaviour::RegisterAction(scene(), std::move(deletion));
}

void ContextMenuBehaviour::DeleteAction() {
  if (!Ready()) return;
  DeleteSelection();
  Hide();
}

void ContextMenuBehaviour::ToggleFollowSelection() {
  CameraControlBehaviour* cam = CameraControlBehaviour::main(scene());
  auto selected = Selected();
  if (!cam || selected.empty()) return;
  // Must be asked before the erase below, which changes the very list it looks at.
  bool all = AllFollowed(scene(), selected);
  // The selected objects are taken out in both cases, so that adding them again makes no
  // duplicates. Following A and C with A and B selected leaves C, then gives C, A, B; a second
  // toggle removes A and B and leaves C.
  std::erase_if(cam->CurrentlyFollowing, [&](const engine::Handle<PhysicalBehaviour>& h) {
    return std::find(selected.begin(), selected.end(), h.Get()) != selected.end();
  });
  if (!all)
    for (PhysicalBehaviour* p : selected) cam->CurrentlyFollowing.emplace_back(p);
}

void ContextMenuBehaviour::FollowAction() {
  if (!Ready()) return;
  ToggleFollowSelection();
  Hide();
}

void ContextMenuBehaviour::ActivateAction() {
  if (!Ready()) return;
  for (PhysicalBehaviour* p : Selected())
    p->gameObject().SendMessageDownwards(msg::Use, ActivationPropagation{});
  Hide();
}

void ContextMenuBehaviour::SaveAction() {
  if (!Ready()) return;
  std::vector<engine::GameObject*> objects;
  for (PhysicalBehaviour* p : Selected()) objects.push_back(&p->gameObject());
  // Objects and point are gathered first and the menu is closed before the event, so listeners
  // find it closed.
  const Vec2 origin = MenuPoint();
  Hide();
  SaveRequested.Raise(*this, objects, origin);
}

void ContextMenuBehaviour::FreezeAction() {
  if (!Ready()) return;
  // Any frozen object in the selection makes this thaw them all.
  bool thaw = isFrozen();
  std::vector<engine::GameObject*> changed;
  for (PhysicalBehaviour* p : Selected()) {
    FreezeBehaviour* f = p->gameObject().GetComponent<FreezeBehaviour>();
    if (thaw) {
      if (f) scene().Destroy(f);
    } else if (!f) {
      p->gameObject().AddComponent<FreezeBehaviour>();
    }
    // Notes only objects whose state changes: those that had the component when thawing, those
    // that lacked it when freezing. With one of three frozen, the undo step holds that one; with
    // none frozen, it holds all three.
    if (thaw == (f != nullptr)) changed.push_back(&p->gameObject());
  }
  if (!changed.empty())
    UndoControllerBehaviour::RegisterAction(scene(), std::make_unique<FreezeObjectAction>(scene(), changed));
  Hide();
}

void ContextMenuBehaviour::NoCollideAction() {
  if (!Ready()) return;
  // Decided once, since the loop changes the layers that isNoCollide reads. A mixed selection
  // gives false, so all go to the no-collision layer first and the next use brings them all back.
  int layer = isNoCollide() ? LayerNamed(CollideLayer, 8) : LayerNamed(NoCollideLayer, 9);
  for (PhysicalBehaviour* p : Selected()) {
    engine::GameObject& go = p->gameObject();
    SetObjectLayer(go, layer);
    // An existing component is reused, so toggling again updates the recorded layer instead of
    // adding another record.
    auto* keep = go.GetComponent<LayerSerialisationBehaviour>();
    if (!keep) keep = go.AddComponent<LayerSerialisationBehaviour>();
    keep->Layer = layer;
  }
  Hide();
}

void ContextMenuBehaviour::WeightlessAction() {
  if (!Ready()) return;
  // Read before the loop for the same reason; a mixed selection becomes weightless as a whole.
  bool weightless = isWeightless();
  for (PhysicalBehaviour* p : Selected()) {
    if (weightless)
      p->MakeWeightful();
    else
      p->MakeWeightless();
  }
  Hide();
}

void ContextMenuBehaviour::IgniteAction() {
  if (!Ready()) return;
  // All burning: put them out; otherwise light them, whatever they are made of.
  bool burning = isOnFire();
  for (PhysicalBehaviour* p : Selected()) {
    if (burning)
      p->Extinguish();
    else
      p->Ignite(true);
  }
  Hide();
}

bool ContextMenuBehaviour::HasCopied() const {
  const ClipboardControllerBehaviour* c = ClipboardControllerBehaviour::Main(scene());
  return c && c->HasCopied();
}

bool ContextMenuBehaviour::CanUndo() const {
  const UndoControllerBehaviour* u = UndoControllerBehaviour::main(scene());
  return u && u->CanUndo();
}

void ContextMenuBehaviour::CopyAction() {
  if (!Ready()) return;
  std::vector<engine::GameObject*> objects;
  for (PhysicalBehaviour* p : Selected()) objects.push_back(&p->gameObject());
  if (ClipboardControllerBehaviour* c = ClipboardControllerBehaviour::Main(scene())) c->Copy(objects, MenuPoint());
  Hide();
}

void ContextMenuBehaviour::PasteAction() {
  // Not Ready: pasting needs an open menu and a copy, but no selected object.
  if (!isOpen_ || !HasCopied()) return;
  if (ClipboardControllerBehaviour* c = ClipboardControllerBehaviour::Main(scene())) c->Paste(MenuPoint());
  Hide();
}

void ContextMenuBehaviour::LoadAction() {
  if (!isOpen_) return;
  ContraptionMetaData meta;
  // Filled in beforehand, so that a contraption absent from the list is still tried by name and
  // its failure reported under that name.
  meta.Name = meta.DisplayName = TemporaryContraption;
  for (const ContraptionMetaData& m : ContraptionSerialiser::GetAllContraptions())
    if (m.Name == TemporaryContraption) meta = m;
  std::vector<engine::GameObject*> made;
  std::string error;
  if (ContraptionStore::Load(scene(), meta.Name, MenuPoint(), false, made, error)) {
    NotificationControllerBehaviour::Show(scene(), "<b>" + meta.DisplayName + "</b> loaded succesfully");
    if (!made.empty())
      UndoControllerBehaviour::RegisterAction(scene(),
                                              std::make_unique<PasteLoadAction>(scene(), meta.DisplayName, made));
  } else {
    NotificationControllerBehaviour::Show(scene(), "<b>" + meta.DisplayName + "</b> loaded with errors");
    engine::Log::Error("Loading " + meta.Name + ": " + error);
  }
  Hide();
}

void ContextMenuBehaviour::UndoMenuAction() {
  if (!isOpen_) return;
  if (UndoControllerBehaviour* u = UndoControllerBehaviour::main(scene())) u->UndoAction();
  Hide();
}

}  // namespace game
