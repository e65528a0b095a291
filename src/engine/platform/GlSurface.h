#pragma once
// Something with an OpenGL context to draw into: the desktop window, or a hidden context for
// headless rendering. The renderer draws into its own frame buffer and, when the surface
// presents, copies the frame to the surface's.
#include <glm/glm.hpp>

#include <memory>

namespace engine {

class GlSurface {
public:
  GlSurface() = default;
  GlSurface(const GlSurface&) = delete;
  GlSurface& operator=(const GlSurface&) = delete;
  virtual ~GlSurface() = default;

  // Pixels the frame should have.
  virtual glm::ivec2 DrawableSize() const = 0;
  virtual void MakeCurrent() = 0;
  // False when there is no screen to copy the frame to.
  virtual bool Presents() const = 0;

  // Expires when the context is destroyed, taking every object made in it along.
  std::weak_ptr<const void> Lifetime() const { return _lifetime; }

protected:
  // Derived destructors call it before destroying the context.
  void EndLifetime() { _lifetime.reset(); }

private:
  std::shared_ptr<const void> _lifetime = std::make_shared<int>(0);
};

} // namespace engine
