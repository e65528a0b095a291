#pragma once
// Draws the frame: every enabled camera's view of the drawable components (meshes, particles),
// then the interface's draw commands on top. The engine calls Render once at the very end of
// each frame. Renderers are made on the thread that runs the frame and used only there.
#include "engine/ui/UiDrawCommand.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct RenderRegistry;

class Renderer {
public:
  Renderer() = default;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;
  virtual ~Renderer() = default;

  virtual std::string_view Name() const = 0;
  // Pixels of the frame: what screen-space interface commands and camera screen points use.
  virtual glm::ivec2 Size() const = 0;

  // False for a renderer that draws nothing, so the frame can skip gathering what to draw.
  virtual bool Draws() const { return true; }
  // Draws what the registry lists (one engine's drawables), then the interface.
  virtual void Render(const RenderRegistry& registry, const std::vector<UiDrawCommand>& ui) = 0;
  // Writes the last frame drawn as a PNG; false with the reason in *error when it cannot.
  virtual bool Screenshot(const std::filesystem::path& path, std::string* error) = 0;

  // Gives a texture a name materials and sprites can use: width × height RGBA pixels, top row
  // first. A name given again replaces the pixels.
  virtual void SetTexture(const std::string& name, int width, int height, std::span<const uint8_t> rgba) = 0;
};

} // namespace engine
