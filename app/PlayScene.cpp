#include "PlayScene.h"

#include <string>

#include "PlayControls.h"
#include "bodies/BodiesClasses.h"
#include "catalog/CatalogBehaviour.h"
#include "catalog/CatalogControls.h"
#include "catalog/CatalogPanel.h"
#include "circuitry/CircuitryClasses.h"
#include "contraptions/ClipboardControllerBehaviour.h"
#include "contraptions/ContraptionSavePoint.h"
#include "contraptions/ContraptionStore.h"
#include "contraptions/UndoControllerBehaviour.h"
#include "menus/DiskLogger.h"
#include "menus/LoadingBarBehaviour.h"
#include "menus/MapLoaderBehaviour.h"
#include "menus/MenuViews.h"
#include "menus/MenusClasses.h"
#include "menus/PlayAudioAtRandom.h"
#include "menus/SceneSwitchBehaviour.h"
#include "menus/SettingsPage.h"
#include "menus/TutorialController.h"
#include "menus/VideoSettingsInitBehaviour.h"
#include "menus/WindControllerBehaviour.h"
#include "physics/CompanionComponents.h"
#include "physics/FireLoopSoundControllerBehaviour.h"
#include "physics/PhysicalBehaviour.h"
#include "platform/Layers.h"
#include "platform/Scene.h"
#include "platform/SceneLoader.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderClasses.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiLayoutGroup.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiText.h"
#include "screen/CameraControlBehaviour.h"
#include "screen/FollowingViewBehaviour.h"
#include "screen/GameClasses.h"
#include "screen/ScreenClasses.h"
#include "screen/ScreenScenarioCommands.h"
#include "tools/ContextMenuBehaviour.h"
#include "tools/ContextMenuView.h"
#include "tools/SelectionBoxView.h"
#include "tools/ToolBar.h"
#include "tools/ToolClasses.h"
#include "tools/ToolControllerBehaviour.h"
#include "weapons/WeaponClasses.h"
#include "wires/WireClasses.h"
#include "world/CameraShakeBehaviour.h"
#include "world/DialogBoxManager.h"
#include "world/FramerateViewBehaviour.h"
#include "world/Global.h"
#include "world/LimbStatusToggle.h"
#include "world/MenuController.h"
#include "world/MixerControllerBehaviour.h"
#include "world/NotificationControllerBehaviour.h"
#include "world/SlowmotionToggle.h"
#include "world/StatusController.h"
#include "world/TimeScaleViewBehaviour.h"
#include "world/TimeToggle.h"

namespace sandbox {

using namespace engine;

namespace {

// The default map: a concrete floor 120 units wide between two walls, under a city skyline.
constexpr float kHalfWidth = 60;
constexpr float kWallHeight = 40;
constexpr float kTile = 2;  // world units per floor or wall tile
// Above every effect on the foreground layer; marks painted on the floor go above this.
constexpr int kFloorSortingOrder = 100;
// The map's bounds (centre and half-extents): the camera stays inside them and the fire sound's
// grid covers them.
const Vec3 kBoundsCentre{0, kWallHeight / 2, 0};
const Vec3 kBoundsExtents{kHalfWidth, kWallHeight / 2 + 4, 0};
constexpr Color kSky{0.45f, 0.66f, 0.86f, 1};
// A standing person is about 2.1 units tall: the default view shows six of them one above the
// other, and the floor's line a twentieth of the screen above the tool bar.
constexpr float kPersonHeight = 2.1f;
constexpr float kDefaultViewHalfHeight = 6 * kPersonHeight / 2;
constexpr float kFloorAboveToolBar = 0.05f;
// The top of the interface, in canvas units: the status bar at the right, the follow banner in
// the middle; the notifications' lane lies between and below them.
constexpr float kStatusBarWidth = 6 * 56 + 5 * 6 + 2 * 8;
constexpr float kFollowBannerTop = 16, kFollowBannerHeight = 34;
constexpr float kFollowBannerBottom = kFollowBannerTop + kFollowBannerHeight;

SpriteRenderer* Tile(Scene& scene, GameObject* parent, const std::shared_ptr<Sprite>& sprite, Vec2 at,
                     float size, const char* layer, int order) {
  GameObject* go = scene.CreateObject("Tile", parent);
  go->transform().SetPosition(at);
  auto* sr = go->AddComponent<SpriteRenderer>();
  sr->sprite = sprite;
  if (sprite) {
    float s = size / sprite->size().x;
    go->transform().SetLocalScale({s, s, 1});
  }
  sr->sortingLayer = layer;
  sr->sortingOrder = order;
  return sr;
}

GameObject* StaticBox(Scene& scene, const char* name, Vec2 centre, Vec2 size) {
  GameObject* go = scene.CreateObject(name);
  go->layer = std::max(0, Layers::NameToLayer("Static"));
  go->transform().SetPosition(centre);
  go->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
  go->AddComponent<BoxCollider2D>()->SetSize(size);
  // Map floors and walls are physical objects too: things ask what they are made of.
  auto* physical = go->AddComponent<game::PhysicalBehaviour>();
  physical->Properties = game::PhysicalProperties::Load("Materials/Concrete");
  physical->Deletable = false;  // the map stays, whatever the player selects
  return go;
}

void BuildMap(Scene& scene) {
  // The default scenery, under the map loader: when a map was chosen in the menu, the loader
  // puts it in its place as soon as it is switched on (at the end of this).
  GameObject* map = scene.CreateObject("Map");
  map->SetActive(false);
  // Debris that collides (casings) lands on the map's floor and walls instead of falling through.
  scene.System<ParticleCollision>().cast = [&scene, mask = Layers::Mask({"Static", "Bounds"})](
                                               Vec2 from, Vec2 to, ParticleCollision::Hit& hit) {
    Vec2 d = to - from;
    float length = d.Length();
    RaycastHit2D h = scene.System<PhysicsWorld>().Raycast(from, d / length, length, mask);
    if (!h) return false;
    hit.point = h.point;
    hit.normal = h.normal;
    return true;
  };
  auto* bounds = scene.CreateObject("Default bounds", map)->AddComponent<game::BoundingBoxBehaviour>();
  bounds->BoundingBoxCenter = kBoundsCentre;
  bounds->BoundingBoxExtents = kBoundsExtents;
  bounds->Extend = 6;

  // The skyline, mirrored copy by copy so the seams meet, standing on the floor line.
  auto backdrop = Sprite::Load("Sprites/Maps/Background");
  if (backdrop) {
    float scale = 52 / backdrop->size().x;  // 52 units wide, whatever the art's pixels per unit
    Vec2 size = backdrop->size() * scale;
    for (int i = -2; i <= 2; ++i) {
      GameObject* go = scene.CreateObject("Background", map);
      // The picture's own ground band (its lowest sixth) sinks below the floor's top.
      go->transform().SetPosition(Vec2{i * size.x, size.y * 0.5f - size.y * 0.16f});
      go->transform().SetLocalScale({scale, scale, 1});
      auto* sr = go->AddComponent<SpriteRenderer>();
      sr->sprite = backdrop;
      sr->flipX = (i & 1) != 0;
      sr->sortingLayer = "Background";
    }
  }

  GameObject* floor = StaticBox(scene, "Floor", {0, -kTile * 2}, {2 * kHalfWidth + 2 * kTile, kTile * 4});
  auto floorTile = Sprite::Load("Sprites/Maps/FloorTile");
  auto wallTile = Sprite::Load("Sprites/Maps/WallTile");
  std::vector<GameObject*> walls;
  int across = static_cast<int>(kHalfWidth / kTile) + 1;
  for (int i = -across; i <= across; ++i) {
    float x = i * kTile;
    // The floor is drawn over the effects, so flames, blasts and spray stop at the ground line.
    Tile(scene, floor, floorTile, {x, -kTile / 2}, kTile, "Foreground", kFloorSortingOrder);
    for (int row = 1; row < 4; ++row)  // the ground under the floor, darker the deeper it goes
      Tile(scene, floor, floorTile, {x, -kTile / 2 - row * kTile}, kTile, "Foreground", kFloorSortingOrder)
          ->color = Color{0.62f - 0.1f * row, 0.62f - 0.1f * row, 0.66f - 0.1f * row, 1};
  }
  for (float side : {-1.0f, 1.0f}) {
    GameObject* wall = StaticBox(scene, side < 0 ? "Left wall" : "Right wall",
                                 {side * (kHalfWidth + kTile / 2), kWallHeight / 2}, {kTile, kWallHeight});
    for (float y = kTile / 2; y < kWallHeight; y += kTile)
      Tile(scene, wall, wallTile, {side * (kHalfWidth + kTile / 2), y}, kTile, "Default", 2);
    walls.push_back(wall);
  }

  // The map's ambience plays from the loader; the wind blows over everything.
  auto* ambience = map->AddComponent<AudioSource>();
  ambience->outputAudioMixerGroup = "Ambience";
  ambience->playOnAwake = false;
  map->AddComponent<game::PlayAudioAtRandom>();
  scene.CreateObject("Wind")->AddComponent<game::WindControllerBehaviour>();
  auto* loader = map->AddComponent<game::MapLoaderBehaviour>();
  loader->defaultScenery.emplace_back(floor);
  for (GameObject* wall : walls) loader->defaultScenery.emplace_back(wall);
  map->SetActive(true);
}

GameObject* BuildCamera(Scene& scene) {
  GameObject* rig = scene.CreateObject("Camera");
  rig->AddComponent<game::CameraShakeBehaviour>();
  GameObject* camObj = scene.CreateObject("Main Camera", rig);
  camObj->tag = "MainCamera";
  camObj->transform().SetLocalPosition({0, kDefaultViewHalfHeight - 2.5f, -10});  // PlaceDefaultView fits it
  auto* cam = camObj->AddComponent<Camera>();
  cam->orthographicSize = kDefaultViewHalfHeight;
  cam->backgroundColor = kSky;
  auto* control = camObj->AddComponent<game::CameraControlBehaviour>();
  // Debris too: objects the context menu took out of collisions still answer a double tap.
  control->SelectionLayer = Layers::Mask({"Objects", "Ragdoll", "Debris", "CollidingDebris", "Wires"});
  return camObj;
}

UiTexture Icon(const char* path) {
  auto t = Texture::Load(path);
  return t ? UiTexture{t->DeviceId(), t->width(), t->height()} : UiTexture{};
}

// A status bar button: its glyph, and an accent bar under it that its toggle lights.
UiButton* StatusButton(UiElement& row, const char* name, const char* icon, UiElement** lamp) {
  auto* b = row.Add<UiButton>();
  b->name = name;
  b->size = {56, 56};
  b->icon = Icon(icon);
  b->iconSize = 30;
  b->cornerRadius = 12;
  if (lamp) {
    auto* bar = b->Add<UiPanel>();
    bar->name = "On";
    bar->raycastTarget = false;
    bar->border = false;
    bar->cornerRadius = 2;
    bar->colour = UiTheme::Default().accent;
    bar->anchorMin = bar->anchorMax = bar->pivot = {0.5f, 1};
    bar->position = {0, -5};
    bar->size = {24, 4};
    bar->visible = false;
    *lamp = bar;
  }
  return b;
}

// Undo or redo on the status bar: greyed while the history has nothing to take back (or bring
// back), and while a menu or a dialog keeps the player from it.
class HistoryButton : public UiButton {
 public:
  Handle<game::UndoControllerBehaviour> history;
  bool redo = false;
  void Update(float) override {
    game::UndoControllerBehaviour* h = history.Get();
    interactable = h && h->PlayerMayAct() && (redo ? h->CanRedo() : h->CanUndo());
  }
};

HistoryButton* AddHistoryButton(UiElement& row, Scene& scene, bool redo) {
  auto* b = row.Add<HistoryButton>();
  b->name = redo ? "Redo" : "Undo";
  b->size = {56, 56};
  b->icon = Icon(redo ? "Sprites/UI/Redo" : "Sprites/UI/Undo");
  b->iconSize = 30;
  b->cornerRadius = 12;
  b->history = game::UndoControllerBehaviour::main(scene);
  b->redo = redo;
  b->onClick.AddListener([s = &scene, redo] {
    if (auto* h = game::UndoControllerBehaviour::main(*s)) redo ? h->RedoAction() : h->UndoAction();
  });
  return b;
}

UiPanel* Chip(UiElement& parent, const char* name, const std::string& text, UiText** label) {
  auto* chip = parent.Add<UiPanel>();
  chip->name = name;
  chip->raycastTarget = false;
  chip->cornerRadius = 15;
  auto* t = chip->Add<UiText>(text);
  t->fontSize = 17;
  t->align = TextAlign::Center;
  t->valign = TextVAlign::Middle;
  t->wrap = false;
  t->Stretch(10, 0, 10, 0);
  if (label) *label = t;
  return chip;
}

// The pause menu's pages, one shown at a time: the menu itself, the settings, saving the
// selection as a contraption, the tutorial, and the loading bar on the way back to the title.
void BuildPauseMenu(Scene& scene, UiCanvas& hud, GameObject& world, PlayControls& controls) {
  auto* g = game::Global::main(scene);
  GameObject* pauseMenu = g ? g->PauseMenu.Get() : nullptr;
  auto* pages = pauseMenu ? pauseMenu->GetComponent<game::MenuController>() : nullptr;
  if (!pages) return;

  auto* menuPanel = hud.Add<UiPanel>();
  menuPanel->name = "Pause menu";
  menuPanel->border = false;
  menuPanel->colour = Color{0, 0, 0, 0.45f};  // dims the world behind the pages
  menuPanel->Stretch();
  menuPanel->visible = false;
  controls.PauseMenu = menuPanel;
  auto close = [h = Handle<PlayControls>(&controls)] {
    if (PlayControls* c = h.Get()) c->TogglePauseMenu();
  };
  auto show = [s = &scene](const char* page) {
    return [s, page] { game::MenuController::SetPage(*s, page); };
  };
  // The pages hide the interface under them (the catalog, the hints) instead of showing it through.
  Color opaque = UiTheme::Default().panel;
  opaque.a = 0.98f;

  // "Pause": a column of what to do next.
  auto* pause = menuPanel->Add<UiPanel>();
  pause->colour = opaque;
  pause->name = "Pause";
  // Sized for its title and six buttons (a column that grows to fit would grow down from the
  // middle of the screen instead of about it).
  pause->SetAnchored({0.5f, 0.5f}, {0, 0}, {420, 2 * 24 + 40 + 6 * (48 + 12)});
  auto& column = pause->SetLayout<UiVerticalLayout>();
  column.Padding(24);
  column.spacing = 12;
  auto* title = pause->Add<UiText>("<b>Paused</b>");
  title->fontSize = 28;
  title->align = TextAlign::Center;
  title->size = {0, 40};
  auto button = [&](const char* label, std::function<void()> onClick) {
    auto* b = pause->Add<UiButton>(label);
    b->name = label;
    b->size = {0, 48};
    b->onClick.AddListener(std::move(onClick));
    return b;
  };
  button("Resume", close)->normalColour = UiTheme::Default().accent;
  button("Settings", show("Settings"));
  button("Save contraption", show("SaveContraption"));
  GameObject* tutorialPage = pauseMenu->FindChild("Tutorial");
  auto* tutorial = tutorialPage ? tutorialPage->GetComponent<game::TutorialController>() : nullptr;
  button("How to play", [s = &scene, h = Handle<game::TutorialController>(tutorial)] {
    if (game::TutorialController* t = h.Get()) t->Restart();
    game::MenuController::SetPage(*s, "Tutorial");
  });
  button("Main menu",
         [h = Handle<game::SceneSwitchBehaviour>(pauseMenu->GetComponent<game::SceneSwitchBehaviour>())] {
           if (game::SceneSwitchBehaviour* sw = h.Get()) sw->Switch();
         });
  button("Quit", [] { SceneLoader::RequestQuit(); });
  pages->BindView("Pause", pause);

  // "Settings".
  auto* settings = menuPanel->Add<UiPanel>();
  settings->colour = opaque;
  settings->name = "Settings";
  game::FitPage(*settings, 860);
  if (GameObject* page = pauseMenu->FindChild("Settings"))
    game::BuildSettingsPage(scene, *page, *settings, world.GetComponent<game::VideoSettingsInitBehaviour>(),
                            show("Pause"));
  pages->BindView("Settings", settings);

  // "SaveContraption": the name to save the selection under.
  auto* save = menuPanel->Add<UiPanel>();
  save->colour = opaque;
  save->name = "SaveContraption";
  save->SetAnchored({0.5f, 0.5f}, {0, 0}, {520, 2 * 24 + 38 + 2 * (48 + 12)});
  auto& saveColumn = save->SetLayout<UiVerticalLayout>();
  saveColumn.Padding(24);
  saveColumn.spacing = 12;
  auto* saveTitle = save->Add<UiText>("<b>Save contraption</b>");
  saveTitle->fontSize = 26;
  saveTitle->size = {0, 38};
  auto* name = save->Add<UiInputField>();
  name->name = "Name";
  name->placeholder = "Name of the contraption";
  name->characterLimit = 64;
  name->size = {0, 48};
  auto* saveButtons = save->Add<UiElement>();
  saveButtons->raycastTarget = false;
  saveButtons->size = {0, 48};
  auto& saveRow = saveButtons->SetLayout<UiHorizontalLayout>();
  saveRow.expandChildren = true;
  saveRow.spacing = 10;
  auto* cancel = saveButtons->Add<UiButton>("Back");
  cancel->name = "Back";
  cancel->onClick.AddListener(show("Pause"));
  auto* confirm = saveButtons->Add<UiButton>("Save");
  confirm->name = "Save";
  confirm->normalColour = UiTheme::Default().accent;
  pages->BindView("SaveContraption", save);
  if (auto* point = game::ContraptionSavePoint::Main(scene)) {
    point->TextField = name;
    point->ShowPage = [s = &scene] {
      if (auto* g = game::Global::main(*s); g && !g->GetPausedMenu()) g->OpenPauseMenu();
      game::MenuController::SetPage(*s, "SaveContraption");
    };
    point->ClosePage = [s = &scene] {
      if (auto* g = game::Global::main(*s); g && g->GetPausedMenu()) g->ClosePauseMenu();
    };
    engine::Handle<game::ContraptionSavePoint> h = point;
    name->onValueChanged.AddListener([h](const std::string& text) {
      if (auto* p = h.Get()) p->SetName(text);
    });
    confirm->onClick.AddListener([h] {
      if (auto* p = h.Get()) p->DoSave();
    });
  } else {
    confirm->interactable = false;  // no store in this scene
  }

  // "Tutorial".
  auto* tutorialView = menuPanel->Add<UiPanel>();
  tutorialView->colour = opaque;
  tutorialView->name = "Tutorial";
  game::FitPage(*tutorialView, 760, 60);
  if (tutorial) game::BuildTutorialView(*tutorialView, *tutorial, show("Pause"));
  pages->BindView("Tutorial", tutorialView);

  // "Loading".
  auto* loading = menuPanel->Add<UiPanel>();
  loading->colour = opaque;
  loading->name = "Loading";
  loading->SetAnchored({0.5f, 0.5f}, {0, 0}, {520, 130});
  if (GameObject* page = pauseMenu->FindChild("Loading"))
    game::BuildLoadingView(*loading, *page->GetComponent<game::LoadingBarBehaviour>(), "Back to the title");
  pages->BindView("Loading", loading);
}

void BuildInterface(Scene& scene, GameObject& world, PlayControls& controls, game::CatalogBehaviour& catalog,
                    game::ToolControllerBehaviour& tools, game::CameraControlBehaviour& camera) {
  auto& ui = scene.System<UiSystem>();
  UiCanvas& hud = ui.AddCanvas("HUD", 0);
  // The notifications' own canvas, made here so that it scales as the rest of the interface.
  if (!ui.FindCanvas("Notifications")) ui.AddCanvas("Notifications", 50);
  SetInterfaceDensity(scene, 1);

  // The catalog down the left edge.
  game::CatalogPanelOptions catalogOptions;
  catalogOptions.bottomInset = 88;  // the tool bar runs along the bottom
  game::BuildCatalogPanel(hud, catalog, catalogOptions);

  // The tool bar along the bottom, the hold-to-act buttons and the selection box.
  game::BuildToolBar(hud, tools);
  camera.middleButtons = game::BuildDragButtons(hud, tools);
  game::BuildSelectionBox(hud, tools);

  // The status bar, top right: undo, redo, pause, slow motion, limb status, menu.
  auto* bar = hud.Add<UiPanel>();
  bar->name = "Status bar";
  bar->cornerRadius = 16;
  bar->SetAnchored({1, 0}, {-16, 16}, {kStatusBarWidth, 56 + 2 * 8});
  auto& row = bar->SetLayout<UiHorizontalLayout>();
  row.Padding(8);
  row.spacing = 6;
  row.controlChildSize = false;
  UiElement *pauseLamp = nullptr, *slowLamp = nullptr, *limbLamp = nullptr;
  AddHistoryButton(*bar, scene, false);
  AddHistoryButton(*bar, scene, true);
  auto* pause = StatusButton(*bar, "Pause", "Sprites/UI/Pause", &pauseLamp);
  auto* slow = StatusButton(*bar, "Slow motion", "Sprites/UI/SlowMotion", &slowLamp);
  auto* limbs = StatusButton(*bar, "Limb status", "Sprites/UI/LimbStatus", &limbLamp);
  auto* menu = StatusButton(*bar, "Menu", "Sprites/UI/Menu", nullptr);
  pause->onClick.AddListener([s = &scene] {
    if (auto* g = game::Global::main(*s)) g->TimeStatusClicked();
  });
  slow->onClick.AddListener([s = &scene] {
    if (auto* g = game::Global::main(*s)) g->SlowmotionClicked();
  });
  limbs->onClick.AddListener([s = &scene] {
    if (auto* g = game::Global::main(*s)) g->LimbStatusClicked();
  });
  menu->onClick.AddListener([h = Handle<PlayControls>(&controls)] {
    if (PlayControls* c = h.Get()) c->TogglePauseMenu();
  });

  GameObject* status = scene.CreateObject("Status bar", &world);
  status->AddComponent<game::TimeToggle>()->image = pauseLamp;
  status->AddComponent<game::SlowmotionToggle>()->image = slowLamp;
  status->AddComponent<game::LimbStatusToggle>()->image = limbLamp;

  // Under the bar: the time scale while it is off normal speed, and the limb status chip.
  UiText* scaleText = nullptr;
  auto* scaleView = Chip(hud.root(), "Time scale", "100%", &scaleText);
  scaleView->SetAnchored({1, 0}, {-16, 96}, {76, 30});
  scaleView->visible = false;
  auto* limbView = Chip(hud.root(), "Limb status view", "Limb status", nullptr);
  limbView->SetAnchored({1, 0}, {-100, 96}, {124, 30});
  limbView->visible = false;
  status->AddComponent<game::TimeScaleViewBehaviour>()->text = scaleText;
  // The frame counter, under the time scale, while the player has it on (F3 or the preference).
  UiText* fpsText = nullptr;
  auto* fpsView = Chip(hud.root(), "Frame rate", "", &fpsText);
  fpsView->SetAnchored({1, 0}, {-16, 132}, {86, 30});
  fpsView->visible = false;
  auto* fps = status->AddComponent<game::FramerateViewBehaviour>();
  fps->Text = fpsText;
  fps->Root = fpsView;
  auto* controller = status->AddComponent<game::StatusController>();
  controller->FlipChanged.Subscribe(
      [h = Handle<game::CatalogBehaviour>(&catalog)](game::StatusController&, bool flip) {
        if (game::CatalogBehaviour* c = h.Get()) c->flipSpawnedObject = flip;
      });
  controller->timeScaleView = scaleView;
  controller->limbStatusView = limbView;

  // What the camera follows, top centre.
  UiText* followText = nullptr;
  auto* follow = Chip(hud.root(), "Following", "", &followText);
  follow->SetAnchored({0.5f, 0}, {0, kFollowBannerTop}, {420, kFollowBannerHeight});
  follow->visible = false;
  GameObject* followObj = scene.CreateObject("Following view", &world);
  auto* followView = followObj->AddComponent<game::FollowingViewBehaviour>();
  followView->Text = followText;
  followView->Root = follow;

  // What to do first, in the middle of the world, until something comes out of the catalog.
  auto* hint = Chip(hud.root(), "First step", "Drag something from the catalog into the world", nullptr);
  hint->SetAnchored({0.5f, 0.5f}, {game::CatalogPanelOptions{}.width / 2, 0}, {470, 40});
  game::CatalogBehaviour::ObjectSpawned(scene).Subscribe(
      [hint](game::CatalogBehaviour&, GameObject&) { hint->visible = false; });
  game::CatalogBehaviour::ContraptionSpawned(scene).Subscribe(
      [hint](game::CatalogBehaviour&, const game::SpawnedContraption&) { hint->visible = false; });

  // The context menu over the rest of the HUD (the pause menu aside), opened by a double tap or
  // a right click.
  GameObject* menuObject = scene.CreateObject("Context menu", &world);
  auto* contextMenu = menuObject->AddComponent<game::ContextMenuBehaviour>();
  game::BuildContextMenu(hud, *contextMenu);
  contextMenu->InsetTop = 96;     // below the status bar
  contextMenu->InsetBottom = 88;  // above the tool bar

  BuildPauseMenu(scene, hud, world, controls);
}

}  // namespace

namespace {
bool& diskLog() {
  static bool on = false;
  return on;
}
}  // namespace

void SetDiskLogEnabled(bool on) { diskLog() = on; }
bool DiskLogEnabled() { return diskLog(); }

void SetInterfaceDensity(Scene& scene, float pixelsPerPoint) {
  float density = pixelsPerPoint > 0 ? pixelsPerPoint : 1;
  if (auto* ui = scene.FindSystem<UiSystem>())
    for (UiCanvas* c : ui->canvases()) c->minimumScale = kSmallestTextPixels / kSmallestFontSize * density;
}

void PlaceDefaultView(Scene& scene) {
  auto* control = game::CameraControlBehaviour::main(scene);
  Camera* cam = control ? control->camera() : nullptr;
  auto* ui = scene.FindSystem<UiSystem>();
  UiCanvas* hud = ui ? ui->FindCanvas("HUD") : nullptr;
  if (!cam || !hud || hud->screenSize().y <= 0) return;
  hud->Layout();
  float height = hud->screenSize().y;
  float toolBarTop = height;  // pixels from the bottom
  if (UiElement* bar = hud->root().FindChild("ToolBar")) toolBarTop = height - bar->rect().y * hud->scale();
  if (toolBarTop >= height) toolBarTop = 0;
  float floorFromBottom = std::min(0.5f, toolBarTop / height + kFloorAboveToolBar);
  cam->orthographicSize = kDefaultViewHalfHeight;
  control->targetZoom = kDefaultViewHalfHeight;
  // The floor's line is y = 0: the view's centre sits that far above it.
  float y = kDefaultViewHalfHeight * (1 - 2 * floorFromBottom);
  Vec3 at = cam->transform().localPosition();
  cam->transform().SetLocalPosition({at.x, y, at.z});
  control->targetPos = {at.x, y, -10};
  control->FloorLine = 0;
  control->FloorScreenShare = floorFromBottom;
}

void RegisterPlaySceneClasses() {
  game::RegisterGameClasses();
  PlayControls::StaticClass();
}

void BuildPlayScene(Scene& scene) {
  RegisterPlaySceneClasses();
  CollisionMatrix::Load();
  scene.System<PhysicsWorld>();
  scene.System<Input>();
  // Saved contraptions, for the catalog to list and spawn.
  game::ContraptionStore::Install(scene);

  // The world object first: everything after it may ask it things on creation.
  GameObject* world = scene.CreateObject("Global");
  auto* global = world->AddComponent<game::Global>();
  auto* controls = world->AddComponent<PlayControls>();
  global->MixerController = world->AddComponent<game::MixerControllerBehaviour>();
  global->SelectionOutlineMaterial = Material::Load("Shaders/SelectionOutline");
  global->FrozenOutlineMaterial = Material::Load("Shaders/FrozenOutline");
  // The crackle of fires near the camera, on a grid over the map's bounds (the camera's own are
  // only given to it once the map starts, after this has made its grid).
  auto* fireSound = world->AddComponent<game::FireLoopSoundControllerBehaviour>();
  fireSound->BoundsCentre = kBoundsCentre.xy();
  fireSound->BoundsExtents = kBoundsExtents.xy();
  // The settings apply as the scene starts, whether or not the pause menu is ever opened.
  world->AddComponent<game::VideoSettingsInitBehaviour>();
  world->AddComponent<game::DiskLogger>()->logEnabled = DiskLogEnabled();
  GameObject* pauseMenu = scene.CreateObject("Pause menu", world);
  for (const char* page : {"Pause", "Settings", "SaveContraption", "Tutorial", "Loading"})
    scene.CreateObject(page, pauseMenu);
  pauseMenu->FindChild("Tutorial")->AddComponent<game::TutorialController>();
  pauseMenu->FindChild("Loading")->AddComponent<game::LoadingBarBehaviour>();
  pauseMenu->AddComponent<game::MenuController>();
  pauseMenu->AddComponent<game::SceneSwitchBehaviour>()->SceneName = "Menu";
  global->PauseMenu = pauseMenu;

  BuildMap(scene);
  GameObject* cameraObject = BuildCamera(scene);

  GameObject* notifications = scene.CreateObject("Notifications", world);
  auto* n = notifications->AddComponent<game::NotificationControllerBehaviour>();
  // Their own lane: right of the catalog, under the follow banner, left of the status bar.
  n->AreaPosition = {game::CatalogPanelOptions{}.width + 32, kFollowBannerBottom + 12};
  n->AreaRightInset = kStatusBarWidth + 2 * 16;
  n->startingHints = {"Drag empty space to look around; scroll or pinch to zoom",
                      "<b>Space</b> pauses, <b>M</b> slows time, <b>Esc</b> opens the menu"};
  scene.CreateObject("Dialogs", world)->AddComponent<game::DialogBoxManager>();
  // The undo history and the clipboard, before the catalog and the tools that feed them.
  scene.CreateObject("Undo", world)->AddComponent<game::UndoControllerBehaviour>();
  scene.CreateObject("Clipboard", world)->AddComponent<game::ClipboardControllerBehaviour>();
  GameObject* catalogObject = scene.CreateObject("Catalog", world);
  auto* catalog = catalogObject->AddComponent<game::CatalogBehaviour>();
  // Clearing the room removes what the player put in it (items, people, debris, wires); the map
  // sits on its own layers and stays.
  auto* clear = catalogObject->AddComponent<game::ClearButtonBehaviour>();
  for (const char* layer : {"Objects", "Debris", "CollidingDebris", "Ragdoll", "Wires"})
    if (int l = Layers::NameToLayer(layer); l >= 0) clear->layersToRemove.push_back(l);
  auto* tools = game::CreateToolController(scene);
  // The selection's centre of mass, drawn over everything at a steady size on screen.
  GameObject* centre = scene.CreateObject("Center of gravity");
  centre->AddComponent<game::CenterOfGravity>();
  auto* dot = scene.CreateObject("Marker", centre)->AddComponent<SpriteRenderer>();
  dot->sprite = Sprite::Load("Sprites/UI/CenterOfMass");
  dot->sortingLayer = "Top";
  // What can be picked is what the camera's double tap answers to: not the map's floor and walls.
  tools->SelectionLayer =
      static_cast<int>(cameraObject->GetComponent<game::CameraControlBehaviour>()->SelectionLayer);
  BuildInterface(scene, *world, *controls, *catalog, *tools,
                 *cameraObject->GetComponent<game::CameraControlBehaviour>());
}

}  // namespace sandbox
