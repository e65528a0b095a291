#pragma once
// A linked shader program. Sources are written once for both OpenGL 3.3 core and OpenGL ES 3.0:
// they start without a #version line and get the one the context takes, plus default precision.
// Holds plain GL names; the renderer releases them while its context lives.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class GlProgram {
public:
  // Compiles and links; false with the shader's log (named) in *error.
  bool Build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource, std::string* error);
  void Release();

  uint32_t Id() const { return _id; }
  // -1 when the program has no such uniform (an unused one may be optimised out).
  int Uniform(const char* name) const;

private:
  uint32_t _id = 0;
};

} // namespace engine
