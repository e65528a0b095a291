#pragma once
// The headless run's renderer once a picture has been asked for: an OpenGL renderer that draws
// only the frames it is told to capture. Every other frame costs nothing (the software renderer
// takes tens of milliseconds a frame), while textures given to it still reach the GPU, so a later
// capture shows them.
#include "engine/render/GlRenderer.h"

#include <memory>

namespace app {

class CaptureRenderer final : public engine::Renderer {
public:
  explicit CaptureRenderer(std::unique_ptr<engine::GlRenderer> gl);

  // The next Render draws; the ones after it do not, until asked again.
  void CaptureNextFrame() { _capture = true; }
  // Frames drawn since it was made.
  uint64_t FramesDrawn() const { return _framesDrawn; }

  std::string_view Name() const override { return _gl->Name(); }
  glm::ivec2 Size() const override { return _gl->Size(); }
  bool Draws() const override { return _capture; }
  void Render(const engine::RenderRegistry& registry, const std::vector<engine::UiDrawCommand>& ui) override;
  bool Screenshot(const std::filesystem::path& path, std::string* error) override;
  void SetTexture(const std::string& name, int width, int height, std::span<const uint8_t> rgba) override;

private:
  std::unique_ptr<engine::GlRenderer> _gl;
  bool _capture = false;
  uint64_t _framesDrawn = 0;
};

} // namespace app
