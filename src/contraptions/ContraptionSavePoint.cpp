/*
 * Turns the context menu's save request into a call of ContraptionStore::Save. Open keeps the
 * selected objects and the point while the player types a name, either in a page the scene
 * supplies or in a dialog. DoSave then locks the name and runs Serialise, which hands everything
 * to the store and releases the lock. The objects are held by handle, since they can vanish while
 * the page is open.
 */
#include "contraptions/ContraptionSavePoint.h"

#include "contraptions/ContraptionStore.h"
#include "platform/Scene.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiInputField.h"
#include "tools/ContextMenuBehaviour.h"
#include "world/DialogBox.h"
#include "world/DialogBoxManager.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(ContraptionSavePoint)
void ContraptionSavePoint::Describe(engine::ClassBuilder<ContraptionSavePoint>& c) {
  c.Member("NameToSave", &ContraptionSavePoint::NameToSave, engine::kMemberNonSerialised);
  c.Member("NewOrigin", &ContraptionSavePoint::NewOrigin, engine::kMemberNonSerialised);
}

ContraptionSavePoint* ContraptionSavePoint::Main(const engine::Scene& scene) {
  return scene.Service<ContraptionSavePoint>();
}

void ContraptionSavePoint::OnCreate() { scene().AddService(*this); }

void ContraptionSavePoint::OnStart() {
  if (ContextMenuBehaviour* menu = ContextMenuBehaviour::Main(scene())) {
    engine::Handle<ContraptionSavePoint> me = this;
    subscription_ = menu->SaveRequested.Subscribe(
        [me](ContextMenuBehaviour&, const std::vector<engine::GameObject*>& objects, engine::Vec2 at) {
          if (ContraptionSavePoint* p = me.Get()) p->Open(objects, at);
        });
  }
}

void ContraptionSavePoint::OnDestroyed() {
  // Zero in subscription_ means no subscription was made, so there is nothing to take back.
  if (ContextMenuBehaviour* menu = ContextMenuBehaviour::Main(scene()); menu && subscription_)
    menu->SaveRequested.Unsubscribe(subscription_);
  scene().RemoveService(*this);
}

void ContraptionSavePoint::Open(const std::vector<engine::GameObject*>& objects, engine::Vec2 origin) {
  ObjectsToSave.assign(objects.begin(), objects.end());
  NameToSave.clear();
  NewOrigin = {origin.x, origin.y, 0};
  if (DialogBox* open = page_.Get()) open->Close();
  // The scene's own page needs both the callback and the field; with just one of them the dialog
  // is used.
  if (ShowPage && TextField) {
    TextField->SetText("", false);
    ShowPage();
    if (engine::UiCanvas* c = TextField->canvas()) c->SetFocus(TextField);
    return;
  }
  DialogBoxManager* dialogs = DialogBoxManager::Main(scene());
  if (!dialogs) return;
  engine::Handle<ContraptionSavePoint> me = this;
  // The field has the focus as soon as the page shows, so the name can be typed at once.
  page_ = dialogs->TextEntry("Save contraption", "Name",
                             {{"Save", true, {[me] {
                                 ContraptionSavePoint* p = me.Get();
                                 if (!p) return;
                                 // If the dialog is already gone, the name stays empty as Open
                                 // left it, and the store then makes one up.
                                 if (DialogBox* d = p->page_.Get()) p->SetName(d->EnteredText());
                                 p->DoSave();
                               }}},
                              {"Cancel", true, {}}});
}

void ContraptionSavePoint::SetName(const std::string& name) {
  if (!lockName_) NameToSave = name;
}

void ContraptionSavePoint::DoSave() {
  // An open dialog means its Save button has already passed on the typed text, so the page's field
  // must not replace it.
  if (TextField && !page_) SetName(TextField->text());
  lockName_ = true;
  Serialise();
  if (ClosePage && !page_) ClosePage();
}

std::string ContraptionSavePoint::Serialise() {
  std::vector<engine::GameObject*> objects;
  // A handle to a destroyed object gives null; an object on its way out is skipped as well.
  for (const auto& h : ObjectsToSave)
    if (engine::GameObject* o = h.Get(); o && !o->IsBeingDestroyed()) objects.push_back(o);
  const std::string saved = ContraptionStore::Save(scene(), objects, NewOrigin.xy(), NameToSave);
  lockName_ = false;
  return saved;
}

}  // namespace game
