#include "app/CaptureRenderer.h"

#include <cassert>

namespace app {

CaptureRenderer::CaptureRenderer(std::unique_ptr<engine::GlRenderer> gl) : _gl(std::move(gl)) {
  assert(_gl && "a capture renderer draws through an OpenGL renderer");
}

void CaptureRenderer::Render(const engine::RenderRegistry& registry, const std::vector<engine::UiDrawCommand>& ui) {
  if (!_capture) return;
  _capture = false;
  ++_framesDrawn;
  _gl->Render(registry, ui);
  // No window swaps the offscreen context's buffers, so nothing else makes the driver run what
  // was queued: left alone, the software renderer keeps every frame's work (about 1 MB a frame).
  _gl->Finish();
}

bool CaptureRenderer::Screenshot(const std::filesystem::path& path, std::string* error) {
  return _gl->Screenshot(path, error);
}

void CaptureRenderer::SetTexture(const std::string& name, int width, int height, std::span<const uint8_t> rgba) {
  _gl->SetTexture(name, width, height, rgba);
}

} // namespace app
