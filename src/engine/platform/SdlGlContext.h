#pragma once
// An SDL window with an OpenGL context made current on it: OpenGL 3.3 core where the driver has
// it, else OpenGL ES 3.0. Holds SDL's video subsystem while it lives.
#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

class SdlGlContext {
public:
  // windowFlags are SDL_WindowFlags beside SDL_WINDOW_OPENGL. Null, with the reason in *error,
  // when no window or context can be made.
  static std::unique_ptr<SdlGlContext> Create(const std::string& title, glm::ivec2 size, uint32_t windowFlags,
                                              std::string* error);
  ~SdlGlContext();
  SdlGlContext(const SdlGlContext&) = delete;
  SdlGlContext& operator=(const SdlGlContext&) = delete;

  SDL_Window* Window() const { return _window; }
  void MakeCurrent();
  glm::ivec2 DrawableSize() const;
  glm::ivec2 WindowSize() const;
  // "OpenGL 3.3 core" or "OpenGL ES 3.0": what the context was made as.
  const std::string& Kind() const { return _kind; }

private:
  SdlGlContext() = default;
  SDL_Window* _window = nullptr;
  void* _context = nullptr;
  std::string _kind;
};

} // namespace engine
