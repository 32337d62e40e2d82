#pragma once
// Menu pages: the children of this object, one shown at a time by name.
#include <string>

#include "platform/ComponentClass.h"

namespace game {

class MenuController : public engine::Component {
  SANDBOX_COMPONENT(MenuController)
 public:
  // Shows the child named page and hides the others; the current page stays when none matches.
  void SetPage(const std::string& page);
  const std::string& currentPage() const { return current_; }

 private:
  std::string current_;
};

}  // namespace game
