/*
 * Reports every screenshot as failed, with a reason if asked for.
 */
#include "engine/render/NullRenderer.h"

namespace engine {

bool NullRenderer::Screenshot(const std::filesystem::path&, std::string* error) {
  if (error) *error = "no renderer";
  return false;
}

} // namespace engine
