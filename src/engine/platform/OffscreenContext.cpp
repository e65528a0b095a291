#include "engine/platform/OffscreenContext.h"

#include "engine/platform/SdlGlContext.h"

#include <SDL.h>

namespace engine {

namespace {
// Contexts that set the driver hint; the last one gone hands the choice back to the environment.
int g_hintHolders = 0;
} // namespace

std::unique_ptr<OffscreenContext> OffscreenContext::Create(glm::ivec2 size, std::string* error) {
  if (size.x <= 0 || size.y <= 0) {
    if (error) *error = "offscreen context: the size must be positive";
    return nullptr;
  }
  // Stronger than SDL_VIDEODRIVER in the environment: a headless run must never open a display.
  const bool setsHint = SDL_WasInit(SDL_INIT_VIDEO) == 0;
  if (setsHint) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    ++g_hintHolders;
  }
  // The frame lives in the renderer's own buffer; the window only carries the context.
  auto gl = SdlGlContext::Create("Acrefield (offscreen)", {16, 16}, SDL_WINDOW_HIDDEN, error);
  std::unique_ptr<OffscreenContext> context;
  if (gl) context.reset(new OffscreenContext(std::move(gl), size));
  if (context)
    context->_holdsHint = setsHint;
  else if (setsHint)
    ReleaseHint();
  return context;
}

void OffscreenContext::ReleaseHint() {
  if (--g_hintHolders == 0) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}

OffscreenContext::OffscreenContext(std::unique_ptr<SdlGlContext> gl, glm::ivec2 size)
    : _gl(std::move(gl)), _size(size) {}

OffscreenContext::~OffscreenContext() {
  EndLifetime();
  _gl.reset();
  if (_holdsHint) ReleaseHint();
}

void OffscreenContext::MakeCurrent() { _gl->MakeCurrent(); }
const std::string& OffscreenContext::ContextKind() const { return _gl->Kind(); }

} // namespace engine
