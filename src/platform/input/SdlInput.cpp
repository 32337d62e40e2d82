/*
 * Turns SDL events of a window into calls on the active scene's input system. The listener looks
 * up the current input at each event and drops the event when there is none or a script drives it.
 * Mouse and finger positions are converted to bottom-left pixels by two local helpers, while key
 * codes and buttons go through the lookup functions above it.
 */
#include "platform/input/SdlInput.h"

#include <SDL.h>

#include "platform/input/Input.h"
#include "platform/render/Window.h"

namespace engine {
namespace {

// The three range checks work because the matching Key values are declared in the same unbroken
// order as SDL's codes: SDLK_c is 2 past SDLK_a, so it gives Key::A + 2, which is Key::C. Codes
// with no counterpart become Key::None.
Key KeyFromSdl(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN: case SDLK_KP_ENTER: return Key::Enter;
    // Android's back button arrives as SDLK_AC_BACK, so it acts as Escape.
    case SDLK_ESCAPE: case SDLK_AC_BACK: return Key::Escape;
    case SDLK_TAB: return Key::Tab;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_INSERT: return Key::Insert;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_PAGEUP: return Key::PageUp;
    case SDLK_PAGEDOWN: return Key::PageDown;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_LCTRL: return Key::LeftControl;
    case SDLK_RCTRL: return Key::RightControl;
    case SDLK_LALT: return Key::LeftAlt;
    case SDLK_RALT: return Key::RightAlt;
    case SDLK_MINUS: case SDLK_KP_MINUS: return Key::Minus;
    case SDLK_EQUALS: case SDLK_KP_PLUS: return Key::Equals;
    case SDLK_LEFTBRACKET: return Key::LeftBracket;
    case SDLK_RIGHTBRACKET: return Key::RightBracket;
    case SDLK_COMMA: return Key::Comma;
    case SDLK_PERIOD: return Key::Period;
    case SDLK_SLASH: return Key::Slash;
    case SDLK_BACKSLASH: return Key::Backslash;
    case SDLK_SEMICOLON: return Key::Semicolon;
    case SDLK_QUOTE: return Key::Quote;
    case SDLK_BACKQUOTE: return Key::Backquote;
    default: return Key::None;
  }
}

// On false, out is left unwritten, so the caller must test the result before it reads the button.
bool ButtonFromSdl(Uint8 b, MouseButton& out) {
  switch (b) {
    case SDL_BUTTON_LEFT: out = MouseButton::Left; return true;
    case SDL_BUTTON_RIGHT: out = MouseButton::Right; return true;
    case SDL_BUTTON_MIDDLE: out = MouseButton::Middle; return true;
    default: return false;
  }
}

}  // namespace

int ConnectInput(Window& window) {
  // The listener keeps a reference to the window, so it must not be called after the window is
  // gone.
  return window.AddEventListener([&window](const SDL_Event& e) {
    Input* in = Input::Current();
    if (!in || !in->acceptsDevice()) return;
    // SDL speaks window points from the top-left; the game speaks pixels from the bottom-left.
    float scale = window.pixelScale();
    float h = static_cast<float>(window.height());
    // The flip is done in points and the scale applied after it: in a window 600 points high at
    // scale 2, y = 100 becomes (600 - 100) * 2 = 1000 pixels.
    auto mouseAt = [&](int x, int y) { return Vec2{x * scale, (h - static_cast<float>(y)) * scale}; };
    // SDL gives finger positions as fractions of the window, so they scale by the drawable size
    // directly: (0.25, 0.25) on 800 x 400 pixels becomes (200, 300).
    auto fingerAt = [&](float x, float y) {
      return Vec2{x * static_cast<float>(window.drawableWidth()), (1 - y) * static_cast<float>(window.drawableHeight())};
    };
    switch (e.type) {
      case SDL_MOUSEMOTION:
        // SDL can also report a touch as a made-up mouse. Those events are skipped because the
        // finger events below already carry the touch.
        if (e.motion.which != SDL_TOUCH_MOUSEID) in->MouseMove(mouseAt(e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        MouseButton b;
        if (e.button.which != SDL_TOUCH_MOUSEID && ButtonFromSdl(e.button.button, b))
          in->MouseButtonEvent(b, e.type == SDL_MOUSEBUTTONDOWN, mouseAt(e.button.x, e.button.y));
        break;
      }
      case SDL_MOUSEWHEEL: {
        // With flipped ("natural") scrolling SDL reports reversed amounts; the sign undoes that,
        // so the game sees the same direction under either setting.
        float dir = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        in->Wheel({e.wheel.x * dir, e.wheel.y * dir});
        break;
      }
      case SDL_FINGERDOWN: in->FingerDown(static_cast<int64_t>(e.tfinger.fingerId), fingerAt(e.tfinger.x, e.tfinger.y)); break;
      case SDL_FINGERMOTION: in->FingerMove(static_cast<int64_t>(e.tfinger.fingerId), fingerAt(e.tfinger.x, e.tfinger.y)); break;
      case SDL_FINGERUP: in->FingerUp(static_cast<int64_t>(e.tfinger.fingerId), fingerAt(e.tfinger.x, e.tfinger.y)); break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // Auto-repeat is dropped, so holding a key down gives one press and not a stream of them.
        if (!e.key.repeat) in->KeyEvent(KeyFromSdl(e.key.keysym.sym), e.type == SDL_KEYDOWN);
        break;
      case SDL_WINDOWEVENT:
        // Releases that happen while another window has the focus may not arrive here, which would
        // leave keys and buttons stuck down.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) in->ReleaseAll();
        break;
      default: break;
    }
  });
}

}  // namespace engine
