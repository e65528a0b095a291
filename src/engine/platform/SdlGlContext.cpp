/*
 * Brings up SDL video, then tries each OpenGL kind in turn: attributes first, then a window, then
 * a context, because SDL reads the attributes while making the other two. The first pair that
 * works is returned; otherwise the reasons of both attempts go into one error. The object exists
 * as soon as video is up, so its destructor cleans up after success and failure alike.
 */
#include "engine/platform/SdlGlContext.h"

#include <SDL.h>

namespace engine {

namespace {
void AskFor(int profile, int major, int minor) {
  // Attributes are global to SDL and outlast an attempt; without the reset, the forward-compatible
  // flag of the core attempt would carry over to the ES one.
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, profile);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, major);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, minor);
  if (profile == SDL_GL_CONTEXT_PROFILE_CORE)
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // The renderer draws into its own frame buffer with its own depth buffer.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
}
} // namespace

std::unique_ptr<SdlGlContext> SdlGlContext::Create(const std::string& title, glm::ivec2 size, uint32_t windowFlags,
                                                   std::string* error) {
  auto fail = [error](std::string why) {
    if (error) *error = std::move(why);
    return std::unique_ptr<SdlGlContext>();
  };
  // Fails before the object exists, so the destructor does not give back a subsystem that was
  // never taken.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(std::string("SDL video: ") + SDL_GetError());
  std::unique_ptr<SdlGlContext> gl(new SdlGlContext());

  struct Attempt {
    int Profile, Major, Minor;
    const char* Kind;
  };
  // In order of preference: ES is tried only when core fails.
  const Attempt attempts[] = {{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, "OpenGL 3.3 core"},
                              {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, "OpenGL ES 3.0"}};
  std::string reasons;
  for (const Attempt& attempt : attempts) {
    AskFor(attempt.Profile, attempt.Major, attempt.Minor);
    // The pixel format can depend on the attributes, so each attempt gets a window of its own.
    gl->_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                   SDL_WINDOW_OPENGL | windowFlags);
    if (gl->_window == nullptr) {
      reasons += std::string(attempt.Kind) + ": no window (" + SDL_GetError() + "); ";
      continue;
    }
    // SDL also makes the new context current, which setting the swap interval relies on.
    gl->_context = SDL_GL_CreateContext(gl->_window);
    if (gl->_context != nullptr) {
      gl->_kind = attempt.Kind;
      // Frames are paced by the runner, not by the display.
      SDL_GL_SetSwapInterval(0);
      return gl;
    }
    // The error is read before the window is destroyed, as later SDL calls may overwrite it.
    reasons += std::string(attempt.Kind) + ": " + SDL_GetError() + "; ";
    SDL_DestroyWindow(gl->_window);
    // Keeps the destructor from destroying the same window again if this was the last attempt.
    gl->_window = nullptr;
  }
  // Drops the trailing separator: "a; b; " becomes "a; b".
  if (reasons.size() >= 2) reasons.resize(reasons.size() - 2);
  return fail("no OpenGL context on SDL's '" +
              std::string(SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?") + "' video driver (" +
              reasons + ")");
}

SdlGlContext::~SdlGlContext() {
  // The context goes before its window and video goes last. SDL counts the subsystem's users, so
  // other contexts keep it running.
  if (_context) SDL_GL_DeleteContext(_context);
  if (_window) SDL_DestroyWindow(_window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlGlContext::MakeCurrent() { SDL_GL_MakeCurrent(_window, _context); }

glm::ivec2 SdlGlContext::DrawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(_window, &w, &h);
  return {w, h};
}

glm::ivec2 SdlGlContext::WindowSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(_window, &w, &h);
  return {w, h};
}

} // namespace engine
