/*
 * Registers the menu components with the engine and adds two scenario commands that drive the
 * menus from a script. Both commands follow one pattern: read a word, find the component through
 * its scene lookup, act, and on failure return false with the reason in error.
 */
#include "menus/MenusClasses.h"

#include <string>

#include "menus/DiskLogger.h"
#include "menus/GameSettingsInitBehaviour.h"
#include "menus/LoadingBarBehaviour.h"
#include "menus/Map.h"
#include "menus/MapConfig.h"
#include "menus/MapLoaderBehaviour.h"
#include "menus/MapSelectionMenuBehaviour.h"
#include "menus/MapViewBehaviour.h"
#include "menus/PlayAudioAtRandom.h"
#include "menus/PlayButtonMapNameBehaviour.h"
#include "menus/RadioButtonBehaviour.h"
#include "menus/RadioUserPreferenceControllerBehaviour.h"
#include "menus/SceneSwitchBehaviour.h"
#include "menus/SliderUserPreferenceBehaviour.h"
#include "menus/TexturePack.h"
#include "menus/TutorialController.h"
#include "menus/VersionDisplay.h"
#include "menus/VideoSettingsInitBehaviour.h"
#include "menus/WindControllerBehaviour.h"
#include "platform/Scenario.h"
#include "platform/Scene.h"
#include "world/Global.h"
#include "world/MenuController.h"

namespace game {

namespace {

// "map NAME": the map as the menu would have started it, in place of what the scene shows now.
bool CmdMap(engine::Scenario& s, engine::ScenarioLine& line, std::string& error) {
  std::string name;
  if (!line.Word(name, "a map name", error)) return false;
  MapLoaderBehaviour* loader = MapLoaderBehaviour::main(s.scene());
  // The comma operator stores the message and then returns false.
  if (!loader) return error = "the scene has no map loader", false;
  // Loaded before anything changes, so an unknown name leaves the current choice and scenery
  // alone.
  auto map = Map::Load(name);
  if (!map) {
    std::string known;
    // The separator is skipped for the first name: maps A and B give "A, B".
    for (const auto& m : Map::All()) known += (known.empty() ? "" : ", ") + m->name;
    return error = "no map '" + name + "' (the maps: " + known + ")", false;
  }
  // Load changes only this loader. Setting the choice as well makes later scenes and the play
  // button agree with what is shown.
  MapLoaderBehaviour::CurrentMap = map;
  loader->Load(map);
  return true;
}

// "page NAME": shows that page of the scene's menu.
bool CmdPage(engine::Scenario& s, engine::ScenarioLine& line, std::string& error) {
  std::string name;
  if (!line.Word(name, "a page name", error)) return false;
  MenuController* menu = MenuController::main(s.scene());
  if (!menu) return error = "the scene has no menu", false;
  // In the game the pages are the pause menu's: it opens on the page.
  Global* g = Global::main(s.scene());
  // The menu counts as the pause menu only if it sits on the very object Global refers to; any
  // other menu has its page set directly.
  if (g && g->PauseMenu.Get() == &menu->gameObject())
    g->SetPausedMenu(true, name);
  else
    menu->SetPage(name);
  // Neither call above returns a result that is checked, so an unknown page is noticed by
  // comparing the current page with the request.
  if (menu->currentPage() != name) return error = "the menu has no page '" + name + "'", false;
  return true;
}

}  // namespace

// The StaticClass results are dropped because the calls are made for their effect. A new menu
// component joins this list.
void RegisterMenuClasses() {
  MenuController::StaticClass();
  MapConfig::StaticClass();
  MapLoaderBehaviour::StaticClass();
  MapSelectionMenuBehaviour::StaticClass();
  MapViewBehaviour::StaticClass();
  PlayButtonMapNameBehaviour::StaticClass();
  SceneSwitchBehaviour::StaticClass();
  LoadingBarBehaviour::StaticClass();
  PlayAudioAtRandom::StaticClass();
  WindControllerBehaviour::StaticClass();
  RadioButtonBehaviour::StaticClass();
  RadioUserPreferenceControllerBehaviour::StaticClass();
  SliderUserPreferenceBehaviour::StaticClass();
  VideoSettingsInitBehaviour::StaticClass();
  GameSettingsInitBehaviour::StaticClass();
  TutorialController::StaticClass();
  DiskLogger::StaticClass();
  VersionDisplay::StaticClass();
  TexturepackInitialisationBehaviour::StaticClass();
  // The command functions are local to this file and are reached only through these registrations.
  engine::Scenario::AddCommand("map", CmdMap);
  engine::Scenario::AddCommand("page", CmdPage);
}

}  // namespace game
