/*
 * Opens the window and turns SDL's events into engine input and application notices. PumpEvents
 * empties the queue through MapEvent, which scales positions to drawable pixels before queuing
 * them. The scaling uses sizes cached by ReadSizes, at construction and again when the window
 * changes size. The finger being followed, the minimised flag and the close request carry over
 * from one event to the next.
 */
#include "engine/platform/Window.h"

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/platform/SdlGlContext.h"

#include <SDL.h>

#include <optional>

namespace engine {

namespace {
// Works on key codes, which follow the keyboard layout, not on physical positions. A key without a
// match gives nullopt, and its event is dropped.
std::optional<Key> KeyOf(SDL_Keycode code) {
  // Mapped by offset, so Key must list A to Z, and likewise Digit0 to Digit9, without gaps and in
  // order: SDLK_c is 2 past SDLK_a and becomes Key::A + 2.
  if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
  if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Digit0) + (code - SDLK_0));
  switch (code) {
  case SDLK_SPACE:
    return Key::Space;
  case SDLK_ESCAPE:
    return Key::Escape;
  case SDLK_RETURN:
    return Key::Return;
  case SDLK_KP_ENTER:
    return Key::Return;
  case SDLK_TAB:
    return Key::Tab;
  case SDLK_BACKSPACE:
    return Key::Backspace;
  case SDLK_LEFT:
    return Key::Left;
  case SDLK_RIGHT:
    return Key::Right;
  case SDLK_UP:
    return Key::Up;
  case SDLK_DOWN:
    return Key::Down;
  default:
    return std::nullopt;
  }
}
} // namespace

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string* error) {
  // Allows more drawable pixels than window units on dense screens, which is why two sizes are
  // kept.
  uint32_t flags = SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.Resizable) flags |= SDL_WINDOW_RESIZABLE;
  flags |= settings.Hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  auto gl = SdlGlContext::Create(settings.Title, settings.Size, flags, error);
  // Create has already filled in the error.
  if (!gl) return nullptr;
  LogInfo("window: {} × {} on SDL's '{}' driver, {}", settings.Size.x, settings.Size.y, SDL_GetCurrentVideoDriver(),
          gl->Kind());
  return std::unique_ptr<Window>(new Window(std::move(gl)));
}

// Read at once, so the sizes are valid before the first event arrives.
Window::Window(std::unique_ptr<SdlGlContext> gl) : _gl(std::move(gl)) { ReadSizes(); }

// This body runs before _gl is destroyed, so holders of Lifetime() see it expired by the time the
// context goes.
Window::~Window() { EndLifetime(); }

void Window::ReadSizes() {
  _windowSize = _gl->WindowSize();
  _drawableSize = _gl->DrawableSize();
}

glm::ivec2 Window::DrawableSize() const { return _drawableSize; }
glm::ivec2 Window::WindowSize() const { return _windowSize; }
void Window::MakeCurrent() { _gl->MakeCurrent(); }
const std::string& Window::ContextKind() const { return _gl->Kind(); }
void Window::SwapBuffers() { SDL_GL_SwapWindow(_gl->Window()); }

// Input is only queued here, but notices are called straight from the loop, so their handlers run
// in the middle of a pump.
void Window::PumpEvents(Input& input, ApplicationNotices& notices) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) MapEvent(event, input, notices);
}

void Window::MapEvent(const SDL_Event& event, Input& input, ApplicationNotices& notices) {
  // Mouse events come in window units; the frame (and so the interface) is in drawable pixels.
  auto toPixels = [this](float x, float y) {
    const glm::vec2 window(WindowSize()), drawable(DrawableSize());
    // A window of 1280 × 720 units with 2560 × 1440 pixels scales by 2, taking (100, 50) to (200,
    // 100). A window without area uses 1, avoiding a division by zero.
    const glm::vec2 scale = window.x > 0 && window.y > 0 ? drawable / window : glm::vec2(1.0f);
    return glm::vec2(x, y) * scale;
  };
  auto pause = [&notices, this](bool paused) {
    // Several events can report one change, so only a real change is passed on: minimising and
    // then entering the background sends a single pause.
    if (_minimised == paused) return;
    _minimised = paused;
    notices.NotifyPause(paused);
  };

  switch (event.type) {
  case SDL_MOUSEBUTTONDOWN:
  case SDL_MOUSEBUTTONUP: {
    // SDL also reports touches as mouse events; the touch events below already carry them.
    if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
    const glm::vec2 p = toPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
    input.QueuePointer(event.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up, p.x, p.y);
    break;
  }
  case SDL_MOUSEMOTION: {
    // Moves are queued whether or not a button is held.
    if (event.motion.which == SDL_TOUCH_MOUSEID) break;
    const glm::vec2 p = toPixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
    input.QueuePointer(PointerPhase::Move, p.x, p.y);
    break;
  }
  case SDL_FINGERDOWN:
  case SDL_FINGERMOTION:
  case SDL_FINGERUP: {
    // Touch positions are fractions of the window; only the first finger down is the pointer.
    const auto finger = static_cast<int64_t>(event.tfinger.fingerId);
    if (event.type == SDL_FINGERDOWN) {
      // A negative _finger means none is followed. If finger 7 is down and 9 lands, all of 9's
      // events are dropped while 7 stays down; once 7 lifts, 9 still does not take over, and the
      // next finger down does.
      if (_finger >= 0) break;
      _finger = finger;
    } else if (finger != _finger) {
      break;
    }
    // Fractions scale directly by the drawable size, without toPixels: 0.5 across 2560 pixels is
    // 1280.
    const glm::vec2 p = glm::vec2(event.tfinger.x, event.tfinger.y) * glm::vec2(DrawableSize());
    const PointerPhase phase = event.type == SDL_FINGERDOWN ? PointerPhase::Down
                               : event.type == SDL_FINGERUP ? PointerPhase::Up
                                                            : PointerPhase::Move;
    input.QueuePointer(phase, p.x, p.y);
    // Only the followed finger's lift gets here, freeing the pointer for the next touch.
    if (event.type == SDL_FINGERUP) _finger = -1;
    break;
  }
  case SDL_KEYDOWN:
  case SDL_KEYUP:
    // Holding a key makes SDL repeat its down event; dropping repeats leaves one down and one up
    // per press.
    if (event.key.repeat != 0) break;
    if (auto key = KeyOf(event.key.keysym.sym)) input.QueueKey(*key, event.type == SDL_KEYDOWN);
    break;
  case SDL_TEXTINPUT:
    // Typed text comes apart from the keys, as UTF-8 with layout and modifiers already applied.
    input.QueueText(event.text.text);
    break;
  case SDL_WINDOWEVENT:
    switch (event.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // Both sizes are refreshed together, or pointer positions would be scaled by an outdated
      // ratio.
      ReadSizes();
      LogInfo("window: resized to {} × {} pixels", _drawableSize.x, _drawableSize.y);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      notices.NotifyFocus(true);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      notices.NotifyFocus(false);
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      pause(true);
      break;
    // A window may leave the minimised state by any of these; pause ignores those that change
    // nothing.
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
      pause(false);
      break;
    default:
      break;
    }
    break;
  // Mobile systems report leaving the screen this way, and it shares the minimised flag.
  case SDL_APP_WILLENTERBACKGROUND:
    pause(true);
    break;
  case SDL_APP_DIDENTERFOREGROUND:
    pause(false);
    break;
  case SDL_QUIT:
    // Set before the call, so whatever Quit runs already finds the request recorded.
    _closeRequested = true;
    notices.Quit();
    break;
  default:
    break;
  }
}

} // namespace engine
