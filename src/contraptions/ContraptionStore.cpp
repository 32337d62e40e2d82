/*
 * Connects saving and loading to the running scene, turning objects into states and files, and
 * files back into objects. Save converts the selection, renders its picture by rebuilding the
 * states in a scene of their own, and then writes the files, so a selection that cannot be rebuilt
 * from the catalog is not saved. Load reads the files and rebuilds the objects at a given point.
 * Install fills the ContraptionLink callbacks through which contraptions are listed, pictured,
 * removed and spawned.
 */
#include "contraptions/ContraptionStore.h"

#include <algorithm>
#include <limits>

#include "catalog/CatalogBehaviour.h"
#include "catalog/ContraptionLink.h"
#include "contraptions/ContraptionSavePoint.h"
#include "contraptions/ContraptionSerialiser.h"
#include "physics/PhysicalBehaviour.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/RenderSystem.h"
#include "world/DialogBoxManager.h"
#include "world/Global.h"
#include "world/MenuController.h"
#include "world/MixerControllerBehaviour.h"
#include "world/NotificationControllerBehaviour.h"

namespace game {

using engine::GameObject;
using engine::Log;
using engine::Vec2;

namespace {

bool IsBlank(std::string_view s) { return s.find_first_not_of(" \t\r\n\v\f") == std::string_view::npos; }

// Keeps the scene that was playing the active one while a stage comes and goes.
struct StageScene {
  // Members initialise in the order they are declared, so the active scene is read before the
  // stage is made. In the other order, previous could end up naming the stage itself.
  engine::Scene* previous = engine::Scene::Active();
  std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>("Thumbnail stage");
  ~StageScene() {
    // The stage goes first, so that the old scene is made active after the teardown and not before
    // it.
    scene.reset();
    if (previous) previous->MakeActive();
  }
};

}  // namespace

bool ContraptionStore::CreateThumbnail(const ObjectStates& states, const CatalogData& catalog, int resolution,
                                       engine::Image& out, std::string& error) {
  if (states.empty()) {
    error = "there is nothing to take a picture of (no object here came from the catalog)";
    return false;
  }
  StageScene stage;
  engine::Scene& scene = *stage.scene;
  scene.System<engine::RenderSystem>().SetScreenSize(resolution, resolution);
  GameObject* world = scene.CreateObject("World");
  auto* global = world->AddComponent<Global>();
  // A world as the play scene has one, so that it starts without complaint.
  global->MixerController = world->AddComponent<MixerControllerBehaviour>();
  GameObject* menu = scene.CreateObject("Pause menu", world);
  menu->AddComponent<MenuController>();
  scene.CreateObject("Pause", menu);
  global->PauseMenu = menu;
  std::vector<GameObject*> staged;
  if (!ObjectStateConverter::Convert(scene, catalog, states, {0, 0}, false, staged, error)) return false;
  // No spawn puffs in the picture.
  for (GameObject* o : staged)
    for (auto* p : o->GetComponentsInChildren<PhysicalBehaviour>()) p->SpawnSpawnParticles = false;
  // Their start, one frame and one physics step, so that they look as they do in play.
  scene.RunFrames(1);
  Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  Vec2 hi{-lo.x, -lo.y};
  for (GameObject* o : staged) {
    const Vec2 p = o->transform().position().xy();
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  // The box covers the objects' positions, not their sprites; the padding makes room for those and
  // gives a single object a box of 2m by 2m.
  const float m = ThumbnailPadding;
  const float width = hi.x - lo.x + 2 * m, height = hi.y - lo.y + 2 * m;
  GameObject* camObject = scene.CreateObject("Thumbnail camera");
  const Vec2 centre = (lo + hi) * 0.5f;
  camObject->transform().SetPosition(engine::Vec3(centre.x, centre.y, -10));
  auto* camera = camObject->AddComponent<engine::Camera>();
  // Half the longer side, which fits both ways since the picture is square. Objects at (0, 0) and
  // (4, 2) give a width of 4 + 2m, a height of 2 + 2m and a size of 2 + m.
  camera->orthographicSize = 0.5f * std::max(width, height);
  camera->backgroundColor = {0.16f, 0.18f, 0.21f, 1};
  out = camera->RenderToImage(resolution, resolution);
  if (out.empty()) {
    error = "the thumbnail could not be rendered";
    return false;
  }
  return true;
}

std::string ContraptionStore::Save(engine::Scene& scene, const std::vector<GameObject*>& objects, Vec2 origin,
                                   const std::string& typedName, std::string* failure) {
  std::string display = typedName;
  std::string name = ContraptionSerialiser::CleanName(display);
  // Blank text, or text with nothing usable in a file name, gets a made-up name such as
  // "Contraption 4821", used both for display and for the files. Saving again under a name in use
  // replaces that contraption.
  if (IsBlank(display) || name.empty()) {
    display = "Contraption " + std::to_string(scene.random().Range(1000, 9999));
    name = display;
  }
  std::string error;
  bool ok = false;
  ObjectStates states;
  CatalogBehaviour* catalog = CatalogBehaviour::Main(scene);
  engine::Image picture;
  // Each branch runs only when the ones before it succeeded, and the first failure leaves its
  // reason in error. The picture comes before the object file and the metadata, so neither is
  // touched when it cannot be made.
  if (!ObjectStateConverter::Convert(objects, origin, states, error)) {
  } else if (!catalog) {
    error = "there is no catalog to rebuild the objects from";
  } else if (!CreateThumbnail(states, catalog->Catalog, kThumbnailResolution, picture, error) ||
             !ContraptionSerialiser::SaveThumbnail(picture, name, error)) {
  } else if (ContraptionSerialiser::SaveContraption(name, display, states, error)) {
    ok = true;
  }
  if (ok) {
    NotificationControllerBehaviour::Show(scene, "<b>" + display + "</b> saved succesfully");
  } else {
    NotificationControllerBehaviour::Show(scene, "<b>" + display + "</b> saved with errors");
    Log::Error("Saving " + name + ": " + error);
    if (failure) *failure = error;
  }
  // Runs after a failure too, since the thumbnail may already have been replaced by then.
  if (catalog) catalog->CreateItemButtons();
  return ok ? name : std::string();
}

bool ContraptionStore::Load(engine::Scene& scene, const std::string& name, Vec2 at, bool flipped,
                            std::vector<GameObject*>& created, std::string& error) {
  created.clear();
  ContraptionMetaData meta;
  ObjectStates states;
  std::string damage;
  if (!ContraptionSerialiser::LoadContraption(name, meta, states, error, &scene, &damage)) return false;
  // LoadContraption returns true for an object file that does not decode. Here that counts as a
  // failure, as there is nothing to spawn.
  if (!damage.empty()) {
    error = "the saved objects of " + name + " cannot be read (" + damage + ")";
    return false;
  }
  CatalogBehaviour* catalog = CatalogBehaviour::Main(scene);
  if (!catalog) {
    error = "there is no catalog to rebuild the objects from";
    return false;
  }
  return ObjectStateConverter::Convert(scene, catalog->Catalog, states, at, flipped, created, error);
}

void ContraptionStore::Install(engine::Scene& scene) {
  ContraptionSerialiser::Initialise();
  if (!ContraptionSavePoint::Main(scene))
    scene.CreateObject("Contraption save point")->AddComponent<ContraptionSavePoint>();
  ContraptionLink& link = ContraptionLink::Current(scene);
  link.List = [] { return ContraptionSerialiser::GetAllContraptions(); };
  link.Thumbnail = [](const ContraptionMetaData& meta) {
    return ContraptionSerialiser::LoadThumbnail(meta.Name);
  };
  // This callback and Spawn hold the scene by reference, so they may run only while it lives.
  link.Remove = [&scene](const ContraptionMetaData& meta) {
    DialogBoxManager* dialogs = DialogBoxManager::Main(scene);
    // meta is copied, because the answer can come after this call has returned and the reference
    // is gone.
    auto remove = [&scene, meta] {
      ContraptionSerialiser::RemoveContraption(meta);
      if (CatalogBehaviour* catalog = CatalogBehaviour::Main(scene)) catalog->CreateItemButtons();
    };
    if (!dialogs) return;  // never removed without the question
    dialogs->Dialog("Are you sure you want to permanently remove " + meta.DisplayName + "?",
                    {{"Yes", true, {remove}}, {"No", true, {}}});
  };
  link.Spawn = [&scene](const ContraptionMetaData& meta, bool flipped, Vec2 at) {
    std::vector<GameObject*> created;
    std::string error;
    if (!Load(scene, meta.Name, at, flipped, created, error)) {
      NotificationControllerBehaviour::Show(scene, "<b>" + meta.DisplayName + "</b> loaded with errors");
      Log::Error("Loading " + meta.Name + ": " + error);
    }
    // After a failure the list goes back as Load left it, which is empty when the files could not
    // be read.
    return created;
  };
}

}  // namespace game
