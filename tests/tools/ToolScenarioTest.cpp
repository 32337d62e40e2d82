/*
 * Runs scenario scripts against the ToolScene fixture, to check that text commands can choose
 * tools, drag with the pointer and work the drag buttons. The first script must finish with kOk,
 * its own expect lines doing most of the checking. Four bad lines must then each end in
 * kScriptError with a fitting complaint.
 */
#include <sstream>

#include "ToolFixture.h"
#include "catalog/CatalogControls.h"
#include "platform/Scenario.h"

using namespace engine;
using namespace game;
using namespace tools_test;

TEST_F(ToolScene, ScriptsChooseToolsAndDragWithTheFinger) {
  RegisterCatalogClasses();  // the pointer command
  Crate("Crate", {0, 0});
  Frames(1);
  std::ostringstream out, err;
  Scenario script(scene, out, err);
  int rc = script.Run(R"(
tool 1
expect Tools ToolControllerBehaviour.currentIndex == 1
tool DragTool
pointer down world 0 0
step frames 20
pointer move world 2 1
step frames 60
expect Crate Transform.position ~= [2, 1, 0] within 0.05
use press
step frames 2
expect Tools DragTool.isPointerDown == true
use release
rotate left
expect Tools DragTool.rotateLeft == true
rotate stop
pointer up world 2 1
step frames 2
expect Tools ToolControllerBehaviour.isCurrentlyHolding == false
)");
  EXPECT_EQ(rc, Scenario::kOk) << err.str() << out.str();
  EXPECT_EQ(Joint(), nullptr);

  struct Bad {
    const char* line;
    const char* complaint;
  } bad[] = {{"tool Hammer", "no such tool"},
             {"tool 7", "cannot be made"},
             {"use twice", "press or release"},
             {"rotate up", "left, right or stop"}};
  // Each line gets its own Scenario and streams, so a complaint cannot come from an earlier one.
  for (const Bad& b : bad) {
    std::ostringstream o, e;
    Scenario s(scene, o, e);
    EXPECT_EQ(s.Run(b.line), Scenario::kScriptError) << b.line;
    EXPECT_NE(e.str().find(b.complaint), std::string::npos) << e.str();
  }
}
