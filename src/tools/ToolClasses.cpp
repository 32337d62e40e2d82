#include "tools/ToolClasses.h"

#include "tools/ContextMenuBehaviour.h"
#include "tools/DragTool.h"
#include "tools/FreezeBehaviour.h"
#include "tools/ToolBehaviour.h"
#include "tools/ToolControllerBehaviour.h"
#include "world/ContextMenuOptionComponent.h"

namespace game {

void RegisterToolClasses() {
  ContextMenuOptionComponent::StaticClass();
  ToolBehaviour::StaticClass();
  ToolControllerBehaviour::StaticClass();
  DragTool::StaticClass();
  ContextMenuBehaviour::StaticClass();
  FreezeBehaviour::StaticClass();
  LayerSerialisationBehaviour::StaticClass();
  RegisterToolScenarioCommands();
}

}  // namespace game
