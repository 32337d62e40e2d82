/*
 * Builds the title scene in code and picks the builder for a scene asked for by name. Each menu
 * page exists twice, as a scene object under "Pages" that holds its behaviour and as a view on the
 * canvas; the MenuController ties the two together by name. The page objects and their components
 * come first because the view builders and button callbacks need them. Buttons then change page
 * through MenuController::SetPage or leave through the scene switcher.
 */
#include "MenuScene.h"

#include <string>

#include "PlayScene.h"
#include "menus/DiskLogger.h"
#include "menus/LoadingBarBehaviour.h"
#include "menus/Map.h"
#include "menus/MapLoaderBehaviour.h"
#include "menus/MapSelectionMenuBehaviour.h"
#include "menus/MenuViews.h"
#include "menus/PlayButtonMapNameBehaviour.h"
#include "menus/SceneSwitchBehaviour.h"
#include "menus/SettingsPage.h"
#include "menus/TutorialController.h"
#include "menus/VersionDisplay.h"
#include "menus/VideoSettingsInitBehaviour.h"
#include "platform/GameObject.h"
#include "platform/Layers.h"
#include "platform/Scene.h"
#include "platform/SceneLoader.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiLayoutGroup.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiTheme.h"
#include "screen/CameraControlBehaviour.h"
#include "world/MenuController.h"
#include "world/MixerControllerBehaviour.h"

namespace sandbox {

using namespace engine;

namespace {

// Both panels of the main page are laid out from these two, so widening the column also moves the
// left edge of the map panel.
constexpr float kSideWidth = 330, kMargin = 20;

// The chosen map's description under the list.
class MapDescriptionView : public Component {
  SANDBOX_COMPONENT(MapDescriptionView)
 public:
  // Set by BuildMenuScene after the component is added, so it can still be null in OnFrame. The
  // element belongs to the canvas and is not deleted here.
  UiText* text = nullptr;
  // Reads the chosen map afresh on each frame, so the map list need not report a change. With no
  // map chosen the hint is shown.
  void OnFrame() override {
    if (!text) return;
    const game::Map* map = game::MapLoaderBehaviour::CurrentMap.get();
    text->text = map ? "<b>" + map->name + "</b>  " + map->Description
                     : "Tap a map to choose it; tap it twice to start at once.";
  }
};
SANDBOX_DEFINE_COMPONENT(MapDescriptionView)
void MapDescriptionView::Describe(ClassBuilder<MapDescriptionView>&) {}

// A short screen (a phone held sideways) gets a tighter column.
bool compact = false;

// The label also becomes the element's name. The button is returned so that a caller can restyle
// it, as Play does. Reads compact, which must be set before the first call.
UiButton* SideButton(UiElement& column, const char* label, std::function<void()> onClick) {
  auto* b = column.Add<UiButton>(label);
  b->name = label;
  b->size = {0, compact ? 46.0f : 54.0f};
  b->fontSize = 22;
  b->onClick.AddListener(std::move(onClick));
  return b;
}

}  // namespace

using game::FitPage;

void BuildMenuScene(Scene& scene) {
  // Registration comes ahead of the first AddComponent. MapDescriptionView is private to this
  // file, so it has to be registered here.
  RegisterPlaySceneClasses();
  MapDescriptionView::StaticClass();
  CollisionMatrix::Load();
  // The results are dropped: these calls are there to have the systems in the scene before the
  // objects are made.
  scene.System<PhysicsWorld>();
  scene.System<Input>();

  // Behind the menu, the first map's scenery under an open sky.
  GameObject* camObj = scene.CreateObject("Main Camera");
  camObj->tag = "MainCamera";
  camObj->transform().SetLocalPosition({6, 9.5f, -10});
  auto* cam = camObj->AddComponent<Camera>();
  cam->orthographicSize = 11;
  cam->backgroundColor = {0.45f, 0.66f, 0.86f, 1};
  // The backdrop is optional. If the map does not load, the menu is still built over the plain
  // background colour.
  if (auto flat = game::Map::Load("Flat")) {
    GameObject* backdrop = flat->Instantiate(scene, scene.CreateObject("Backdrop"));
    // No camera control here to keep inside the map's bounds.
    scene.DestroyImmediate(backdrop->GetComponent<game::BoundingBoxBehaviour>());
  }

  GameObject* root = scene.CreateObject("Menu");
  root->AddComponent<game::MixerControllerBehaviour>();
  auto* video = root->AddComponent<game::VideoSettingsInitBehaviour>();
  root->AddComponent<game::DiskLogger>()->logEnabled = DiskLogEnabled();

  // The pages, made before their controller so that it finds them; "Main" first, shown first.
  GameObject* pagesObj = scene.CreateObject("Pages", root);
  // These names are the keys for FindChild, BindView and SetPage below, so a renamed page must be
  // renamed in all of them. The FindChild results are used without a null check.
  for (const char* page : {"Main", "Settings", "Tutorial", "Loading"}) scene.CreateObject(page, pagesObj);
  auto* tutorial = pagesObj->FindChild("Tutorial")->AddComponent<game::TutorialController>();
  auto* bar = pagesObj->FindChild("Loading")->AddComponent<game::LoadingBarBehaviour>();
  auto* pages = pagesObj->AddComponent<game::MenuController>();
  auto* switcher = pagesObj->AddComponent<game::SceneSwitchBehaviour>();
  // Has to be a name that BuildSceneNamed accepts.
  switcher->SceneName = "Game";
  switcher->loadingBar = bar;

  auto& ui = scene.System<UiSystem>();
  UiCanvas& canvas = ui.AddCanvas("Menu", 0);
  SetInterfaceDensity(scene, 1);
  // Measured once per build, after the density is set and before the first SideButton. A canvas
  // 559 high is compact, one 560 high is not, and a later resize does not change the choice.
  compact = canvas.canvasSize().y < 560;
  // Makes a click handler for one page. The scene pointer and the page pointer are copied into it,
  // so it outlives this function, but the text is not copied: pass string literals.
  auto show = [s = &scene](const char* page) {
    return [s, page] { game::MenuController::SetPage(*s, page); };
  };

  // "Main": the title and what to do on the left, the maps on the right.
  auto* main = canvas.Add<UiElement>();
  main->name = "Main";
  main->raycastTarget = false;
  main->Stretch();
  auto* side = main->Add<UiPanel>();
  side->name = "Side";
  side->anchorMin = {0, 0};
  side->anchorMax = {0, 1};
  side->position = {kMargin, kMargin};
  // The anchors span the full height, so the size is relative to it: -40 leaves a margin of 20 at
  // top and bottom, and a canvas 720 high gives a panel of 680.
  side->size = {kSideWidth, -2 * kMargin};
  auto& column = side->SetLayout<UiVerticalLayout>();
  column.Padding(compact ? 16 : 22);
  column.spacing = compact ? 8 : 12;
  auto* title = side->Add<UiText>("<b>Sandbox</b>");
  title->fontSize = compact ? 34 : 44;
  title->size = {0, compact ? 42.0f : 56.0f};
  if (!compact) {
    auto* subtitle = side->Add<UiText>("Build, break and play with physics.");
    subtitle->colour = UiTheme::Default().textMuted;
    subtitle->fontSize = 18;
    subtitle->size = {0, 30};
  }
  // The handle is looked up at each press, since the switcher may be gone by then. Without a
  // chosen map the press does nothing, and the switching test keeps a second press from starting
  // another load.
  auto* play = SideButton(*side, "Play", [h = Handle<game::SceneSwitchBehaviour>(switcher)] {
    if (game::SceneSwitchBehaviour* sw = h.Get(); sw && game::MapLoaderBehaviour::CurrentMap && !sw->switching)
      sw->Switch();
  });
  play->size = {0, compact ? 52.0f : 64.0f};
  play->label.clear();  // the label below names the map
  play->normalColour = UiTheme::Default().accent;
  auto* playLabel = play->Add<UiText>();
  // The label is stretched over the whole button, so it must let presses through to it.
  playLabel->raycastTarget = false;
  playLabel->fontSize = 24;
  playLabel->align = TextAlign::Center;
  playLabel->valign = TextVAlign::Middle;
  playLabel->wrap = false;
  playLabel->Stretch();
  auto* playState = root->AddComponent<game::PlayButtonMapNameBehaviour>();
  playState->button = play;
  playState->label = playLabel;
  SideButton(*side, "Settings", show("Settings"));
  // The tutorial is restarted before its page is shown, so each press begins it anew instead of
  // resuming it.
  SideButton(*side, "How to play", [s = &scene, h = Handle<game::TutorialController>(tutorial)] {
    if (game::TutorialController* t = h.Get()) t->Restart();
    game::MenuController::SetPage(*s, "Tutorial");
  });
  SideButton(*side, "Quit", [] { SceneLoader::RequestQuit(); });
  auto* version = side->Add<UiText>();
  version->name = "Version";
  version->fontSize = 14;
  version->colour = UiTheme::Default().textMuted;
  version->autoHeight = true;
  version->size = {0, 40};
  root->AddComponent<game::VersionDisplay>()->Text = version;

  auto* mapsPanel = main->Add<UiPanel>();
  mapsPanel->name = "Maps";
  // The left inset is the side column with a margin on both sides: 330 + 2 * 20 = 370.
  mapsPanel->Stretch(kSideWidth + 2 * kMargin, kMargin, kMargin, kMargin);
  auto* mapsTitle = mapsPanel->Add<UiText>("<b>Maps</b>");
  mapsTitle->fontSize = 26;
  mapsTitle->SetRect({22, 14}, {300, 36});
  auto* scroll = mapsPanel->Add<UiScrollView>();
  scroll->name = "Map list";
  // The list has to clear its neighbours: the title ends at 14 + 36 = 50, inside the 56, and the
  // description reaches 14 + 70 = 84 up from the bottom, inside the 92.
  scroll->Stretch(16, 56, 16, 92);
  UiElement& list = scroll->content();
  auto& grid = list.SetLayout<UiGridLayout>();
  grid.cellSize = {200, 150};
  grid.spacing = 14;
  grid.fitContent = true;
  grid.Padding(6);
  auto* description = mapsPanel->Add<UiText>();
  description->name = "Description";
  description->fontSize = 19;
  description->anchorMin = {0, 1};
  description->anchorMax = {1, 1};
  description->pivot = {0, 1};
  description->position = {22, -14};
  // The width is relative to the panel: -44 takes off the left inset of 22 and the same on the
  // right.
  description->size = {-44, 70};
  root->AddComponent<MapDescriptionView>()->text = description;
  GameObject* listObj = scene.CreateObject("Map list", root);
  listObj->SetActive(false);  // the list makes its views before its first frame, into `list`
  auto* maps = listObj->AddComponent<game::MapSelectionMenuBehaviour>();
  maps->list = &list;
  listObj->SetActive(true);
  pages->BindView("Main", main);

  // "Settings".
  auto* settings = canvas.Add<UiPanel>();
  settings->name = "Settings";
  FitPage(*settings, 860);
  // The page's behaviour goes on the scene object and its controls on the panel. The last argument
  // is the way back to the main page.
  game::BuildSettingsPage(scene, *pagesObj->FindChild("Settings"), *settings, video, show("Main"));
  pages->BindView("Settings", settings);

  // "Tutorial".
  auto* tutorialView = canvas.Add<UiPanel>();
  tutorialView->name = "Tutorial";
  FitPage(*tutorialView, 760, 60);
  game::BuildTutorialView(*tutorialView, *tutorial, show("Main"));
  pages->BindView("Tutorial", tutorialView);

  // "Loading".
  auto* loading = canvas.Add<UiPanel>();
  // Unlike the settings and the tutorial, this view is given no action that leads back to "Main".
  loading->name = "Loading";
  loading->SetAnchored({0.5f, 0.5f}, {0, 0}, {520, 130});
  game::BuildLoadingView(*loading, *bar, "Loading the map");
  pages->BindView("Loading", loading);
}

// The match is exact, so "Play" or "menu" returns false and leaves the scene untouched. The name
// must not be null, as it goes straight into a std::string. The comma runs the builder first and
// then yields true.
bool BuildSceneNamed(Scene& scene, const char* name) {
  std::string n = name;
  if (n == "Menu") return BuildMenuScene(scene), true;
  if (n == "Game") return BuildPlayScene(scene), true;
  return false;
}

}  // namespace sandbox
