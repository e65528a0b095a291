#pragma once
// The desktop window: an SDL window with an OpenGL context, resizable, 540 × 960 (portrait, as a
// phone) unless told otherwise, with vsync off (the runner paces frames). PumpEvents turns the
// platform's events into engine input and notices between frames:
//   - the left mouse button and the first finger on a touch screen are the one pointer;
//   - keys and typed text go to Input;
//   - focus changes notify focus, minimising and restoring notify pause;
//   - closing the window quits the engine;
//   - a change of the window's size (SDL_WINDOWEVENT_SIZE_CHANGED) is read once, there: the
//     renderer's frame and viewport and the screen canvases follow it at the next frame.
// A desktop runner is: open a Window, make a GlRenderer on it, engine.SetRenderer(...), then
// loop { window.PumpEvents(engine.Input(), engine); engine.RunFrame(dt); window.SwapBuffers(); } until
// engine.HasQuit(). Drop the renderer (SetRenderer(nullptr) or the engine) before the window.
#include "engine/platform/ApplicationNotices.h"
#include "engine/platform/GlSurface.h"

#include <cstdint>
#include <memory>
#include <string>

union SDL_Event;

namespace engine {

class Input;
class SdlGlContext;

struct WindowSettings {
  std::string Title = "Acrefield";
  glm::ivec2 Size{540, 960};
  bool Resizable = true;
  bool Hidden = false;
};

class Window : public GlSurface {
public:
  // Null, with the reason in *error, when no window or OpenGL context can be made.
  static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string* error);
  ~Window() override;

  // Everything that arrived since the last call: pointer and keys to the input, the rest as notices.
  void PumpEvents(Input& input, ApplicationNotices& notices);
  void SwapBuffers();

  glm::ivec2 DrawableSize() const override;
  // Window units: pointer events come in these and are scaled to drawable pixels.
  glm::ivec2 WindowSize() const;
  void MakeCurrent() override;
  bool Presents() const override { return true; }
  bool CloseRequested() const { return _closeRequested; }
  // "OpenGL 3.3 core" or "OpenGL ES 3.0".
  const std::string& ContextKind() const;

private:
  explicit Window(std::unique_ptr<SdlGlContext> gl);
  // The one place platform events become engine calls.
  void MapEvent(const SDL_Event& event, Input& input, ApplicationNotices& notices);

  // Re-reads the window's and the drawable's sizes from the platform.
  void ReadSizes();

  std::unique_ptr<SdlGlContext> _gl;
  glm::ivec2 _windowSize{0};
  glm::ivec2 _drawableSize{0};
  // The touch that acts as the pointer, while one is down.
  int64_t _finger = -1;
  bool _minimised = false;
  bool _closeRequested = false;
};

} // namespace engine
