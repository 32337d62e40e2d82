#include "screen/FollowingViewBehaviour.h"

#include <cctype>

#include "physics/PhysicalBehaviour.h"
#include "platform/GameObject.h"
#include "platform/ui/UiText.h"
#include "screen/CameraControlBehaviour.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(FollowingViewBehaviour)
void FollowingViewBehaviour::Describe(engine::ClassBuilder<FollowingViewBehaviour>&) {}

std::string FollowingViewBehaviour::Readable(std::string_view name) {
  std::string s(name);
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
  std::string names;
  for (auto& h : cam->CurrentlyFollowing)
    if (PhysicalBehaviour* p = h.Get()) {
      if (!names.empty()) names += ", ";
      names += Readable(p->gameObject().name);
    }
  Text->text = names;
}

}  // namespace game
