#pragma once
// The headless renderer: draws nothing and has no pixels, but keeps a size so that screen-space
// layout and camera projections answer the same as in a window of that size.
#include "engine/render/Renderer.h"

namespace engine {

class NullRenderer : public Renderer {
public:
  static constexpr glm::ivec2 DefaultSize{540, 960};

  explicit NullRenderer(glm::ivec2 size = DefaultSize) : _size(size) {}

  std::string_view Name() const override { return "null"; }
  glm::ivec2 Size() const override { return _size; }
  void SetSize(glm::ivec2 size) { _size = size; }

  bool Draws() const override { return false; }
  void Render(const RenderRegistry&, const std::vector<UiDrawCommand>&) override { ++_frames; }
  bool Screenshot(const std::filesystem::path& path, std::string* error) override;
  void SetTexture(const std::string&, int, int, std::span<const uint8_t>) override {}

  uint64_t FramesRendered() const { return _frames; }

private:
  glm::ivec2 _size;
  uint64_t _frames = 0;
};

} // namespace engine
