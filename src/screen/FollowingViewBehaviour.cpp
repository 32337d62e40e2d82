/*
 * Names the followed objects on screen. Each frame it takes the main camera controller's
 * CurrentlyFollowing list, goes from each live part up to its root object and joins the readable
 * root names into Text. While the label is hidden, or there is no camera or Text, the old text
 * stays.
 */
#include "screen/FollowingViewBehaviour.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "physics/PhysicalBehaviour.h"
#include "platform/GameObject.h"
#include "platform/ui/UiText.h"
#include "screen/CameraControlBehaviour.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(FollowingViewBehaviour)
void FollowingViewBehaviour::Describe(engine::ClassBuilder<FollowingViewBehaviour>&) {}

std::string FollowingViewBehaviour::Readable(std::string_view name) {
  std::string s(name);
  // The search starts over after each cut, so repeated suffixes all go:
  // "WoodenCrate(Clone)(Clone)" ends as "Wooden Crate".
  for (size_t at; (at = s.find("(Clone)")) != std::string::npos;) s.erase(at, 7);
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (i > 0 && std::isupper(static_cast<unsigned char>(s[i]))) out += ' ';
    out += s[i];
  }
  return out;
}

void FollowingViewBehaviour::SetShown(bool on) {
  shown_ = on;
  if (engine::UiElement* e = Root ? Root : Text) e->visible = on;
}

void FollowingViewBehaviour::OnFrame() {
  CameraControlBehaviour* cam = CameraControlBehaviour::main(scene());
  if (!shown_ || !cam || !Text) return;
  // A limb is named by what it belongs to (the person, not "Upper Arm Front"), once however many
  // of its parts are followed.
  std::string names;
  std::vector<const engine::GameObject*> named;
  for (auto& h : cam->CurrentlyFollowing)
    if (PhysicalBehaviour* p = h.Get()) {
      const engine::GameObject& whole = p->gameObject().root();
      // Compared by address, not by name, so two separate crates are both listed.
      if (std::find(named.begin(), named.end(), &whole) != named.end()) continue;
      named.push_back(&whole);
      if (!names.empty()) names += ", ";
      names += Readable(whole.name);
    }
  Text->text = names;
}

}  // namespace game
