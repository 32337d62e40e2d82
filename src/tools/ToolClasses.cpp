/*
 * Registers the module's component classes and scenario commands in one call. The tool controller
 * finds tools by class name in the component registry, so this has to run before a controller
 * chooses its first tool.
 */
#include "tools/ToolClasses.h"

#include "tools/ContextMenuBehaviour.h"
#include "tools/DragTool.h"
#include "tools/EnergyWireTool.h"
#include "tools/FixedCableTool.h"
#include "tools/RigidWireTool.h"
#include "tools/SteelBindingTool.h"
#include "tools/UseWireTool.h"
#include "tools/WoodStrutTool.h"
#include "tools/FreezeBehaviour.h"
#include "tools/ToolBehaviour.h"
#include "tools/ToolControllerBehaviour.h"
#include "wires/WireClasses.h"
#include "world/ContextMenuOptionComponent.h"

namespace game {

// Base classes come ahead of those built on them, such as DistanceWireTool before RigidWireTool. A
// new tool class belongs after its base.
void RegisterToolClasses() {
  ContextMenuOptionComponent::StaticClass();
  ToolBehaviour::StaticClass();
  ToolControllerBehaviour::StaticClass();
  DragTool::StaticClass();
  RegisterWireClasses();
  WireTool::StaticClass();
  DistanceWireTool::StaticClass();
  FixedWireTool::StaticClass();
  EnergyWireTool::StaticClass();
  RigidWireTool::StaticClass();
  UseWireTool::StaticClass();
  WoodStrutTool::StaticClass();
  SteelBindingTool::StaticClass();
  FixedCableTool::StaticClass();
  ContextMenuBehaviour::StaticClass();
  FreezeBehaviour::StaticClass();
  LayerSerialisationBehaviour::StaticClass();
  RegisterToolScenarioCommands();
  RegisterWireScenarioCommands();
}

}  // namespace game
