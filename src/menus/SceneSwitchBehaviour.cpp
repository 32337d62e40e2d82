/*
 * Starts an asynchronous scene load and reports its progress through a sequence that resumes each
 * frame. Switch returns at once; Follow does the rest.
 */
#include "menus/SceneSwitchBehaviour.h"

#include "menus/LoadingBarBehaviour.h"
#include "platform/Scene.h"
#include "platform/SceneLoader.h"
#include "platform/Sequence.h"
#include "world/Advertisements.h"
#include "world/MenuController.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(SceneSwitchBehaviour)
void SceneSwitchBehaviour::Describe(engine::ClassBuilder<SceneSwitchBehaviour>& c) {
  c.Member("SceneName", &SceneSwitchBehaviour::SceneName);
  c.Member("switching", &SceneSwitchBehaviour::switching, engine::kMemberNonSerialised);
}

void SceneSwitchBehaviour::OnCreate() {
  // A bar assigned beforehand is kept.
  if (!loadingBar.Get()) loadingBar = scene().FindObjectOfType<LoadingBarBehaviour>(true);
}

void SceneSwitchBehaviour::Switch() {
  engine::SceneLoader::LoadAsync(SceneName);
  switching = true;
  MenuController::SetPage(scene(), "Loading");
  StartSequence(Follow());
}

engine::Sequence SceneSwitchBehaviour::Follow() {
  while (!engine::SceneLoader::isDone()) {
    // The handle is resolved anew each frame, since the bar may disappear while the sequence
    // waits.
    if (LoadingBarBehaviour* bar = loadingBar.Get()) bar->SetProgress(engine::SceneLoader::progress());
    co_await engine::EndOfFrame();
  }
  // The loop ends without reporting the final progress, so the bar is filled here.
  if (LoadingBarBehaviour* bar = loadingBar.Get()) bar->SetProgress(1);
  Advertisements::ShowInterstitial();
  switching = false;
}

}  // namespace game
