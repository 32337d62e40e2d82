// The camera rules that matter: zoom limits and sensitivity, panning and its bounds, the still
// hold, following, double taps, the interface lock, and the shake.
#include <gtest/gtest.h>

#include "physics/PhysicalBehaviour.h"
#include "platform/Files.h"
#include "platform/Preferences.h"
#include "platform/Scene.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiText.h"
#include "screen/CameraControlBehaviour.h"
#include "screen/FollowingViewBehaviour.h"
#include "screen/ScreenClasses.h"
#include "support/TempFolder.h"
#include "world/CameraShakeBehaviour.h"
#include "world/DialogBoxManager.h"
#include "world/Global.h"

using namespace engine;
using namespace game;

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct CameraRig : ::testing::Test {
  testing_support::TempFolder data;
  Scene scene{"Play"};
  Input* input = nullptr;
  Camera* cam = nullptr;
  CameraControlBehaviour* control = nullptr;
  CameraShakeBehaviour* shake = nullptr;

  CameraRig() {
    Files::SetDataFolder(data.path());
    RegisterScreenClasses();
    scene.MakeActive();
    input = &scene.System<Input>();
    input->UseScript();
    scene.System<PhysicsWorld>();
    scene.CreateObject("Global")->AddComponent<Global>();
    GameObject* rig = scene.CreateObject("Camera");
    shake = rig->AddComponent<CameraShakeBehaviour>();
    GameObject* view = scene.CreateObject("Main Camera", rig);
    view->tag = "MainCamera";
    view->transform().SetLocalPosition({100, 100, -10});
    cam = view->AddComponent<Camera>();
    cam->orthographicSize = 5;
    control = view->AddComponent<CameraControlBehaviour>();
    scene.Tick(kFrame);
  }

  void Frames(int n) { scene.RunFrames(n, kFrame); }
  Vec3 camPos() const { return cam->transform().localPosition(); }

  // Two fingers about the screen centre whose distance changes by `factor` every frame.
  void Pinch(float factor, int frames) {
    float d = 100;
    input->FingerDown(1, {640 - d, 360});
    input->FingerDown(2, {640 + d, 360});
    Frames(1);
    for (int i = 0; i < frames; ++i) {
      d *= factor;
      input->FingerMove(1, {640 - d, 360});
      input->FingerMove(2, {640 + d, 360});
      Frames(1);
    }
    input->FingerUp(1, {640 - d, 360});
    input->FingerUp(2, {640 + d, 360});
    Frames(1);
  }

  // A mouse drag from a to b, one step a frame.
  void Drag(Vec2 a, Vec2 b, int steps, int holdFrames = 0) {
    input->MouseButtonEvent(MouseButton::Left, true, a);
    Frames(1 + holdFrames);
    for (int i = 1; i <= steps; ++i) {
      input->MouseMove(Vec2::Lerp(a, b, float(i) / float(steps)));
      Frames(1);
    }
    input->MouseButtonEvent(MouseButton::Left, false, b);
    Frames(1);
  }

  PhysicalBehaviour* Thing(const char* name, Vec2 at) {
    GameObject* go = scene.CreateObject(name);
    go->transform().SetPosition(at);
    go->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    go->AddComponent<BoxCollider2D>()->SetSize({2, 2});
    return go->AddComponent<PhysicalBehaviour>();
  }
};

TEST_F(CameraRig, PinchZoomStopsAtTheLimits) {
  Pinch(1.02f, 400);  // spreading zooms in
  EXPECT_FLOAT_EQ(control->targetZoom, 0.2f);
  EXPECT_NEAR(cam->orthographicSize, 0.2f, 1e-3f);
  Pinch(1 / 1.02f, 600);
  EXPECT_FLOAT_EQ(control->targetZoom, 1000.0f);
}

TEST_F(CameraRig, ZoomSensitivityScalesEveryStep) {
  struct Case {
    float sensitivity;
    float expectedDrop;  // zoomSpeed 2 x value 1 x 0.1 x sensitivity x size 5
  } cases[] = {{1, 1.0f}, {2, 2.0f}, {0.5f, 0.5f}};
  for (auto& c : cases) {
    Preferences::Main().SetFloat("zoomSensitivity", c.sensitivity);
    control->targetZoom = cam->orthographicSize = 5;
    control->ZoomCamera(1, false);
    EXPECT_NEAR(5 - control->targetZoom, c.expectedDrop, 1e-4f) << c.sensitivity;
  }
}

TEST_F(CameraRig, WheelZoomKeepsThePointUnderThePointerInPlace) {
  Vec2 pointer{1000, 600};
  input->MouseMove(pointer);
  Frames(1);
  Vec3 before = cam->ScreenToWorldPoint({pointer.x, pointer.y, 10});
  input->Wheel({0, 1});
  Frames(120);
  EXPECT_LT(cam->orthographicSize, 4.5f);
  Vec3 after = cam->ScreenToWorldPoint({pointer.x, pointer.y, 10});
  EXPECT_NEAR(after.x, before.x, 0.05f);
  EXPECT_NEAR(after.y, before.y, 0.05f);
}

TEST_F(CameraRig, DraggingEmptySpacePansAgainstTheDragAndStaysInBounds) {
  Vec3 start = camPos();
  Drag({640, 360}, {340, 360}, 10);  // the finger goes left: the view goes right
  Frames(60);
  float worldPerPixel = 2 * cam->orthographicSize / 720;
  // Each frame adds (A - B) x moveSpeed 5 x 4 x 1/60: a third of the finger's travel.
  EXPECT_NEAR(camPos().x - start.x, 300 * worldPerPixel / 3, 0.01f);
  EXPECT_NEAR(camPos().y, start.y, 1e-4f);

  control->targetZoom = cam->orthographicSize = 500;         // zoomed far out, each drag goes far
  for (int i = 0; i < 6; ++i) Drag({1200, 700}, {0, 0}, 2);  // up and to the right
  Frames(60);
  EXPECT_NEAR(camPos().x, 1245, 1e-3f);
  EXPECT_NEAR(camPos().y, 1042, 1e-3f);
  control->targetPos = {-5000, -5000, 3};
  Frames(60);
  EXPECT_NEAR(camPos().x, -55, 1e-3f);
  EXPECT_NEAR(camPos().y, -48, 1e-3f);
  EXPECT_EQ(camPos().z, -10);
}

TEST_F(CameraRig, AFingerHeldStillHandsTheGestureToTheTools) {
  Vec3 start = camPos();
  Drag({640, 360}, {340, 360}, 10, /*holdFrames=*/40);  // 40 still frames: past the 0.5 s hold
  Frames(30);
  EXPECT_NEAR(camPos().x, start.x, 1e-4f);
  EXPECT_EQ(control->holdStartTime, 0);  // reset when the finger lifted

  // While paused the hold timer runs on scaled time and stands still: the same gesture pans.
  scene.time().timeScale = 0;
  Global::main(scene)->SetPaused(true);
  Drag({640, 360}, {340, 360}, 10, 40);
  Frames(30);
  EXPECT_GT(camPos().x, start.x + 0.5f);
}

TEST_F(CameraRig, FollowsTheMeanAndLetsGoWhenPannedOrWhenObjectsGo) {
  GameObject* labelHost = scene.CreateObject("Label");
  auto* label = labelHost->AddComponent<FollowingViewBehaviour>();
  UiText text;
  label->Text = &text;
  control->followingViewBehaviour = label;

  PhysicalBehaviour* crate = Thing("WoodenCrate(Clone)", {110, 104});
  PhysicalBehaviour* ball = Thing("Ball", {120, 96});
  control->ToggleFollow({crate, ball});
  Frames(60);
  EXPECT_NEAR(camPos().x, 115, 1e-3f);
  EXPECT_NEAR(camPos().y, 100, 1e-3f);
  EXPECT_TRUE(label->shown());
  EXPECT_EQ(text.text, "Wooden Crate, Ball");

  scene.Destroy(&ball->gameObject());
  Frames(60);
  EXPECT_EQ(control->CurrentlyFollowing.size(), 1u);
  EXPECT_NEAR(camPos().x, 110, 1e-3f);

  // Parts of one whole (the limbs of a person) show the whole's name, once.
  GameObject* person = scene.CreateObject("Human(Clone)");
  person->transform().SetPosition(Vec2{112, 100});
  std::vector<PhysicalBehaviour*> limbs;
  for (const char* limb : {"UpperArmFront", "LowerBody"}) {
    PhysicalBehaviour* l = Thing(limb, {112, 100});
    l->transform().SetParent(&person->transform());
    limbs.push_back(l);
  }
  control->ToggleFollow(limbs);
  Frames(2);
  EXPECT_EQ(text.text, "Wooden Crate, Human");
  control->ToggleFollow(limbs);

  // The follow action again on the same object ends it; so does a pan.
  control->ToggleFollow({crate});
  EXPECT_TRUE(control->CurrentlyFollowing.empty());
  control->ToggleFollow({crate});
  Drag({640, 100}, {600, 100}, 4);  // empty space: the crate is far from the top of the view
  EXPECT_TRUE(control->CurrentlyFollowing.empty());
  Frames(1);
  EXPECT_FALSE(label->shown());
}

TEST_F(CameraRig, DoubleTapOnAnObjectAsksForTheContextMenu) {
  Thing("Crate", {100, 100});  // under the screen centre
  int asked = 0;
  control->ContextMenuRequested.Subscribe([&](CameraControlBehaviour&) { ++asked; });
  auto tap = [&](Vec2 at) {
    input->MouseButtonEvent(MouseButton::Left, true, at);
    Frames(1);
    input->MouseButtonEvent(MouseButton::Left, false, at);
    Frames(1);
  };
  tap({640, 360});
  Frames(10);
  tap({640, 360});
  EXPECT_EQ(asked, 1);
  Frames(40);  // more than 0.5 s later: a fresh first tap
  tap({640, 360});
  EXPECT_EQ(asked, 1);

  // Two taps on empty space pan nothing and ask nothing.
  tap({100, 100});
  tap({100, 100});
  EXPECT_EQ(asked, 1);
}

TEST_F(CameraRig, InterfaceAndDialogsHoldTheWorldInput) {
  auto& ui = scene.System<UiSystem>();
  UiCanvas& canvas = ui.AddCanvas("HUD");
  auto* button = canvas.Add<UiButton>("Pause");
  button->SetRect({0, 0}, {400, 720});  // the left third of the screen, top to bottom
  canvas.Layout();
  Vec3 start = camPos();
  Drag({200, 360}, {20, 360}, 6);
  Frames(30);
  EXPECT_NEAR(camPos().x, start.x, 1e-4f) << "a press on a button must not pan";

  button->tag = "Tools";  // tool buttons do not lock the world
  Drag({200, 360}, {20, 360}, 6);
  Frames(30);
  EXPECT_GT(camPos().x, start.x + 0.1f);

  Vec3 here = camPos();
  scene.CreateObject("Dialogs")->AddComponent<DialogBoxManager>()->Notification("Hello");
  Frames(1);
  float zoom = control->targetZoom;
  Drag({900, 360}, {700, 360}, 6);
  input->Wheel({0, 3});
  Frames(30);
  EXPECT_NEAR(camPos().x, here.x, 1e-4f);
  EXPECT_EQ(control->targetZoom, zoom);
}

TEST_F(CameraRig, ShakeFallsWithDistanceAndDecaysPerPhysicsStep) {
  Vec2 at = cam->transform().position().xy();
  struct Case {
    float listener;
    Vec2 offset;
    float added;
  } cases[] = {
      {0, {0, 0}, 1},                          // an impulse of 100 (intensity 1) at the camera
      {1, {0, 0}, 0.5f},                       // heard from the listener's full distance
      {0, {4, 0}, 0.5f},                       // sqrt(4) = 2
      {0, {16, 0}, 0.25f}, {0, {0.5f, 0}, 1},  // closer than one unit counts as one
  };
  for (auto& c : cases) {
    shake->shakeIntensity = 0;
    shake->ListenerDistance = c.listener;
    shake->Shake(0.01f * 100, at + c.offset, 1);
    EXPECT_NEAR(shake->shakeIntensity, c.added, 1e-5f) << c.offset.x << " " << c.listener;
  }

  shake->shakeIntensity = 2;
  scene.RunFrames(3, 0.02);  // one physics step a frame at the fixed 0.02 s
  EXPECT_NEAR(shake->shakeIntensity, 2 * 0.85f * 0.85f * 0.85f, 1e-4f);
  Vec3 rig = shake->transform().localPosition();
  EXPECT_NE(rig, Vec3{});  // the rig is moved off its rest

  Global::main(scene)->SetPaused(true);  // no physics steps: the shake holds
  scene.time().timeScale = 0;
  float held = shake->shakeIntensity;
  scene.RunFrames(10, 0.02);
  EXPECT_FLOAT_EQ(shake->shakeIntensity, held);

  Global::main(scene)->SetPaused(false);
  scene.time().timeScale = 1;
  scene.RunFrames(200, 0.02);
  EXPECT_LT(shake->shakeIntensity, 1e-6f);
  shake->shakeIntensity = 50;
  Frames(1);
  EXPECT_LE(shake->shakeIntensity, 5.0f);
}

TEST(FollowingView, ReadableNames) {
  struct Case {
    const char* name;
    const char* shown;
  } cases[] = {{"WoodenCrate", "Wooden Crate"},
               {"WoodenCrate(Clone)", "Wooden Crate"},
               {"TNT(Clone)(Clone)", "T N T"},
               {"brick", "brick"},
               {"", ""}};
  for (auto& c : cases) EXPECT_EQ(FollowingViewBehaviour::Readable(c.name), c.shown) << c.name;
}

}  // namespace
