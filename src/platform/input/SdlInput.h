#pragma once
// Feeds a window's SDL events to the input system. Engine-only header.

namespace engine {

class Input;
class Scene;
class Window;

// Events of the window go to the active scene's input (whichever scene that is by then).
// Returns the listener id on the window.
int ConnectInput(Window& window);

}  // namespace engine
