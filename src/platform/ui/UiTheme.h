#pragma once
// The one look of the interface: dark translucent panels, light readable type, one accent colour,
// and hit targets no smaller than a fingertip.
#include "platform/Math.h"

namespace engine {

struct UiTheme {
  Color panel{0.075f, 0.085f, 0.105f, 0.88f};
  Color panelBorder{1, 1, 1, 0.08f};
  float cornerRadius = 10;
  float borderWidth = 1;
  Color text{0.94f, 0.95f, 0.97f, 1};
  Color textMuted{0.62f, 0.66f, 0.72f, 1};
  Color accent{0.25f, 0.58f, 0.98f, 1};
  Color buttonNormal{0.19f, 0.21f, 0.25f, 0.96f};
  Color buttonHover{0.25f, 0.28f, 0.33f, 0.98f};
  Color buttonPressed{0.14f, 0.16f, 0.19f, 1};
  Color buttonDisabled{0.15f, 0.16f, 0.18f, 0.6f};
  Color textDisabled{0.5f, 0.52f, 0.56f, 1};
  Color field{0.05f, 0.055f, 0.07f, 0.95f};
  Color track{0.24f, 0.26f, 0.31f, 1};
  Color handle{0.95f, 0.96f, 0.98f, 1};
  Color scrollbar{1, 1, 1, 0.28f};
  Color selection{0.25f, 0.58f, 0.98f, 0.35f};
  float fontSize = 20;
  float padding = 12;
  float spacing = 8;
  float minHitSize = 44;  // reference pixels: a fingertip
  float scrollbarWidth = 5;

  static const UiTheme& Default() {
    static const UiTheme t;
    return t;
  }
};

}  // namespace engine
