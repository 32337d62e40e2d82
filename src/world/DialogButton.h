#pragma once
// One button of a dialog box, as a plain value: its caption, whether it closes the dialog, and
// what it does, in order (before the dialog closes, so the actions can still read its text).
#include <functional>
#include <string>
#include <vector>

namespace game {

struct DialogButton {
  std::string Label;
  bool ClosesDialogBox = true;
  std::vector<std::function<void()>> Actions;
};

}  // namespace game
