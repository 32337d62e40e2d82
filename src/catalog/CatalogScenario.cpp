// Scenario commands for the catalog and the pointer:
//   catalog select <item> | category <name> | filter <text> | flip on|off
//   catalog spawn [<item>] at <x> <y> [as <name>]   spawns straight away, as a drop there would
//   catalog drag <item> to <x> <y>             presses the item's button, drags, lifts at a world point
//   pointer down|move|up world|screen <x> <y>  one pointer sample (screen: pixels from bottom left)
#include <string>

#include "catalog/CatalogBehaviour.h"
#include "catalog/CatalogWidgets.h"
#include "platform/Scenario.h"
#include "platform/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSystem.h"

namespace game {

using engine::PointerPhase;
using engine::Scenario;
using engine::ScenarioLine;
using engine::Vec2;

namespace {

// Height used to flip y between the interface (down) and the input layer (up). The catalog's own
// canvas comes first, then the first canvas of the interface, then the renderer; 720 is the last
// resort when a scene has none of them.
float SurfaceHeight(engine::Scene& scene) {
  if (CatalogBehaviour* c = CatalogBehaviour::Main(scene))
    if (engine::UiCanvas* canvas = c->canvas()) return canvas->screenSize().y;
  if (auto* ui = scene.FindSystem<engine::UiSystem>())
    if (!ui->canvases().empty()) return ui->canvases().front()->screenSize().y;
  if (auto* r = scene.FindSystem<engine::RenderSystem>()) return static_cast<float>(r->screenHeight());
  return 720;
}

// One pointer sample to the interface and to the input layer, at a surface pixel (y down).
void Feed(engine::Scene& scene, PointerPhase phase, Vec2 surface) {
  const float height = SurfaceHeight(scene);
  engine::PointerInput in;
  // The same id 0 is used for the finger calls below, so both layers see one and the same pointer.
  in.pointerId = 0;
  in.phase = phase;
  in.position = surface;
  in.isTouch = true;
  bool delivered = false;
  if (auto* ui = scene.FindSystem<engine::UiSystem>()) {
    ui->Pointer(in);
    delivered = true;
  }
  // The catalog's canvas is fed directly only when no interface system took the sample; otherwise
  // it could get the same press twice.
  if (CatalogBehaviour* c = CatalogBehaviour::Main(scene))
    if (engine::UiCanvas* canvas = c->canvas(); canvas && !delivered) canvas->Pointer(in);
  engine::Input& input = scene.System<engine::Input>();
  input.UseScript();
  // With a height of 720, a surface point at y = 100 becomes y = 620 here.
  Vec2 screen{surface.x, height - surface.y};
  // The mouse goes along, so a move with no finger down hovers, as a mouse does.
  input.MouseMove(screen);
  if (phase == PointerPhase::Down) input.FingerDown(0, screen);
  if (phase == PointerPhase::Move) input.FingerMove(0, screen);
  if (phase == PointerPhase::Up) input.FingerUp(0, screen);
}

// Leaves out untouched and sets error when there is no main camera. The camera answers with y up,
// so the result is flipped to the y-down surface that Feed expects.
bool WorldToSurface(engine::Scene& scene, Vec2 world, Vec2& out, std::string& error) {
  engine::Camera* cam = engine::Camera::Main(scene);
  if (!cam) {
    error = "no main camera to turn a world point into a screen point";
    return false;
  }
  engine::Vec3 s = cam->WorldToScreenPoint({world.x, world.y, 0});
  out = {s.x, SurfaceHeight(scene) - s.y};
  return true;
}

CatalogBehaviour* NeedCatalog(const engine::Scene& scene, std::string& error) {
  CatalogBehaviour* c = CatalogBehaviour::Main(scene);
  if (!c) error = "there is no catalog in this scene";
  return c;
}

const SpawnableAsset* NeedItem(CatalogBehaviour& c, const std::string& name, std::string& error) {
  const SpawnableAsset* a = c.Catalog.FindItem(name);
  if (!a) error = "the catalog has no item \"" + name + "\"";
  return a;
}

// Handles one catalog line. Without a catalog in the scene each action fails before its words are
// read; a false result comes with a message in error.
bool CmdCatalog(Scenario& s, ScenarioLine& line, std::string& error) {
  CatalogBehaviour* c = NeedCatalog(s.scene(), error);
  if (!c) return false;
  std::string what;
  if (!line.Word(what, "catalog action", error)) return false;
  if (what == "select") {
    std::string name;
    if (!line.Word(name, "item name", error)) return false;
    const SpawnableAsset* a = NeedItem(*c, name, error);
    if (a) c->SetItem(a);
    return a != nullptr;
  }
  if (what == "category") {
    std::string name;
    if (!line.Word(name, "category name", error)) return false;
    const Category* cat = c->Catalog.FindCategory(name);
    if (!cat) error = "the catalog has no category \"" + name + "\"";
    if (cat) c->SetCategory(cat);
    return cat != nullptr;
  }
  if (what == "filter") {
    // The rest of the line is taken whole, so a filter may contain spaces, and an empty rest
    // clears the search.
    c->SetFilter(line.Rest());
    return true;
  }
  if (what == "flip") {
    if (line.Accept("on"))
      c->flipSpawnedObject = true;
    else if (line.Accept("off"))
      c->flipSpawnedObject = false;
    else
      return error = "catalog flip takes on or off", false;
    return true;
  }
  if (what == "spawn") {
    // With "at" straight after "spawn", the current selection is spawned. Otherwise the named item
    // is selected first and stays selected afterwards.
    if (!line.Accept("at")) {
      std::string name;
      if (!line.Word(name, "item name", error)) return false;
      const SpawnableAsset* a = NeedItem(*c, name, error);
      if (!a) return false;
      c->SetItem(a);
      // The comma operator stores the message and then yields false as the return value.
      if (!line.Accept("at")) return error = "expected 'at <x> <y>'", false;
    }
    engine::Vec2 at;
    if (!line.Point(at, error)) return false;
    std::vector<engine::GameObject*> made = c->SpawnItem(at);
    if (line.Accept("as")) {
      std::string name;
      if (!line.Word(name, "a name", error)) return false;
      // An empty result fails the line only when a name was asked for; without "as" the command
      // still succeeds. When a contraption yields several roots, the name goes to the first.
      if (made.empty()) return error = "nothing was spawned to name " + name, false;
      s.SetName(name, *made.front());
    }
    return true;
  }
  if (what == "drag") {
    std::string name;
    Vec2 target;
    if (!line.Word(name, "item name", error)) return false;
    if (!line.Accept("to")) return error = "expected 'to <x> <y>'", false;
    if (!line.Point(target, error)) return false;
    const SpawnableAsset* a = NeedItem(*c, name, error);
    if (!a) return false;
    ItemButtonBehaviour* button = nullptr;
    for (auto* b : c->items)
      if (b->Item.get() == a) button = b;
    engine::UiCanvas* canvas = c->canvas();
    if (!button || !canvas) return error = "\"" + name + "\" has no button in the catalog panel", false;
    // The button may be hidden by another category's page or by a search, so its own category is
    // opened before its position is read.
    if (!button->IsVisibleInHierarchy()) c->SetCategory(a->Category.get());
    // Rectangles are refreshed by layout, so this must run after the category change and before
    // the scroll offset is worked out.
    canvas->Layout();
    for (engine::UiElement* p = button->parent(); p; p = p->parent())
      if (auto* list = dynamic_cast<engine::UiScrollView*>(p)) {
        // Scrolls by the button's distance from the top of the content: one lying 360 units down
        // asks for an offset of 360. The second layout then moves its rectangle, which the press
        // point is taken from.
        list->SetScrollOffset({0, button->rect().y - list->content().rect().y});
        canvas->Layout();
        break;
      }
    // Rectangles are in canvas units and Feed takes surface pixels, hence the scale.
    Vec2 from = button->rect().center() * canvas->scale(), to;
    // Resolved before the first press, so a missing camera cannot leave a finger held down.
    if (!WorldToSurface(s.scene(), target, to, error)) return false;
    Feed(s.scene(), PointerPhase::Down, from);
    s.scene().RunFrames(1);
    constexpr int kSteps = 6;  // across, in a few moves like a finger
    for (int i = 1; i <= kSteps; ++i) {
      // Step i covers i/6 of the way, so the last move lands exactly on the target: from x = 60 to
      // 660 the moves are 100 apart. A steep path can begin as a scroll of the list and turns into
      // carrying the item once the pointer leaves the button.
      Feed(s.scene(), PointerPhase::Move, from + (to - from) * (static_cast<float>(i) / kSteps));
      s.scene().RunFrames(1);
    }
    Feed(s.scene(), PointerPhase::Up, to);
    s.scene().RunFrames(1);
    return true;
  }
  error = "unknown catalog action \"" + what + "\"";
  return false;
}

bool CmdPointer(Scenario& s, ScenarioLine& line, std::string& error) {
  // "pointer down|move|up [world|screen] x y"; screen points (pixels from the bottom left) by default.
  std::string phase;
  Vec2 at;
  if (!line.Word(phase, "down, move or up", error)) return false;
  // Only "world" changes the space. The next line swallows an optional "screen", so "down 10 20"
  // and "down screen 10 20" mean the same.
  std::string space = line.Accept("world") ? "world" : "screen";
  line.Accept("screen");
  if (!line.Point(at, error)) return false;
  PointerPhase p;
  if (phase == "down")
    p = PointerPhase::Down;
  else if (phase == "move")
    p = PointerPhase::Move;
  else if (phase == "up")
    p = PointerPhase::Up;
  else
    return error = "pointer phase must be down, move or up", false;
  Vec2 surface;
  if (space == "world") {
    if (!WorldToSurface(s.scene(), at, surface, error)) return false;
  } else if (space == "screen") {
    surface = {at.x, SurfaceHeight(s.scene()) - at.y};
  } else {
    return error = "pointer position must be 'world' or 'screen'", false;
  }
  // Reached only with a known phase and a converted point, so a faulty line feeds no sample at
  // all.
  Feed(s.scene(), p, surface);
  return true;
}

}  // namespace

void RegisterCatalogScenarioCommands() {
  Scenario::AddCommand("catalog", CmdCatalog);
  Scenario::AddCommand("pointer", CmdPointer);
}

}  // namespace game
