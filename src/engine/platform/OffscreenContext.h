#pragma once
// An OpenGL context with no display for headless rendering (tests, benchmarks, screenshots of
// headless runs). It picks SDL's "offscreen" video driver (Mesa's software OpenGL through EGL),
// so no X server is needed, and makes a hidden window's context current. The driver can only be
// picked while SDL's video is not running: made beside an open Window, it shares that window's
// driver.
#include "engine/platform/GlSurface.h"

#include <memory>
#include <string>

namespace engine {

class SdlGlContext;

class OffscreenContext : public GlSurface {
public:
  // Null, with the reason in *error, when no context can be made.
  static std::unique_ptr<OffscreenContext> Create(glm::ivec2 size, std::string* error);
  ~OffscreenContext() override;

  glm::ivec2 DrawableSize() const override { return _size; }
  void SetSize(glm::ivec2 size) { _size = size; }
  void MakeCurrent() override;
  bool Presents() const override { return false; }
  // "OpenGL 3.3 core" or "OpenGL ES 3.0".
  const std::string& ContextKind() const;

private:
  OffscreenContext(std::unique_ptr<SdlGlContext> gl, glm::ivec2 size);
  static void ReleaseHint();

  std::unique_ptr<SdlGlContext> _gl;
  glm::ivec2 _size;
  bool _holdsHint = false;
};

} // namespace engine
