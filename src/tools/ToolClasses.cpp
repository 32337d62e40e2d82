#include "tools/ToolClasses.h"

#include "tools/DragTool.h"
#include "tools/ToolBehaviour.h"
#include "tools/ToolControllerBehaviour.h"
#include "tools/Undraggable.h"

namespace game {

void RegisterToolClasses() {
  ToolBehaviour::StaticClass();
  ToolControllerBehaviour::StaticClass();
  DragTool::StaticClass();
  Undraggable::StaticClass();
  RegisterToolScenarioCommands();
}

}  // namespace game
