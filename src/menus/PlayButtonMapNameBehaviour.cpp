/*
 * Refreshes the play button from the static map choice every frame, so no one has to notify it of
 * a change. The label and button are each optional.
 */
#include "menus/PlayButtonMapNameBehaviour.h"

#include "menus/Map.h"
#include "menus/MapLoaderBehaviour.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiText.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(PlayButtonMapNameBehaviour)
void PlayButtonMapNameBehaviour::Describe(engine::ClassBuilder<PlayButtonMapNameBehaviour>&) {}

void PlayButtonMapNameBehaviour::OnFrame() {
  const Map* map = MapLoaderBehaviour::CurrentMap.get();
  // One colour serves both the label and the button's own text, so they dim together.
  const engine::Color colour = map ? engine::Color{1, 1, 1, 1} : engine::Color{0.5f, 0.5f, 0.5f, 0.5f};
  if (label) {
    label->colour = colour;
    label->text = map ? "Play <b>" + map->name + "</b>" : "Choose a map";
  }
  if (button) {
    button->interactable = map != nullptr;
    button->labelColour = colour;
  }
}

}  // namespace game
