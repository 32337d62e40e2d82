#pragma once
// The advertising facade. This build shows no advertisements and keeps no consent of its own:
// asking for one does nothing.
namespace game {

struct Advertisements {
  static void ShowInterstitial() {}
};

}  // namespace game
