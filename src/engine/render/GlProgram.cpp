/*
 * Compiles a vertex and a fragment shader and links them into one program. Compile puts the
 * prelude that suits the current context before the source, so a context must be current. Build
 * passes the log of the first stage that fails to the caller, and a failed build leaves the id at
 * 0.
 */
#include "engine/render/GlProgram.h"

#include <epoxy/gl.h>

namespace engine {

namespace {
std::string Prelude() {
  // Precision qualifiers are accepted, and ignored, by desktop GLSL 3.30.
  return epoxy_is_desktop_gl() ? "#version 330 core\nprecision highp float;\n"
                               : "#version 300 es\nprecision highp float;\nprecision highp sampler2D;\n";
}

GLuint Compile(GLenum kind, std::string_view source, std::string& log) {
  const std::string text = Prelude() + std::string(source);
  const char* data = text.c_str();
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &data, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // At least one byte, so that there is a buffer to write to even when the driver reports no log.
  log.assign(static_cast<size_t>(length > 0 ? length : 1), '\0');
  glGetShaderInfoLog(shader, length, nullptr, log.data());
  glDeleteShader(shader);
  return 0;
}
} // namespace

bool GlProgram::Build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource,
                      std::string* error) {
  // Frees the program of an earlier Build, whose name would otherwise be lost.
  Release();
  std::string log;
  auto fail = [&](const char* stage) {
    if (error) *error = "shader '" + std::string(name) + "' (" + stage + "): " + log;
    return false;
  };
  const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, log);
  if (vertex == 0) return fail("vertex");
  const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, log);
  if (fragment == 0) {
    // The vertex shader compiled and belongs to no program yet, so it is deleted by hand.
    glDeleteShader(vertex);
    return fail("fragment");
  }
  _id = glCreateProgram();
  glAttachShader(_id, vertex);
  glAttachShader(_id, fragment);
  glLinkProgram(_id);
  // Attached shaders are only marked for deletion; OpenGL frees them together with the program.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(_id, GL_LINK_STATUS, &ok);
  if (ok == GL_TRUE) return true;
  GLint length = 0;
  glGetProgramiv(_id, GL_INFO_LOG_LENGTH, &length);
  log.assign(static_cast<size_t>(length > 0 ? length : 1), '\0');
  glGetProgramInfoLog(_id, length, nullptr, log.data());
  // The log has to be read before the program goes.
  Release();
  return fail("link");
}

void GlProgram::Release() {
  if (_id != 0) glDeleteProgram(_id);
  _id = 0;
}

int GlProgram::Uniform(const char* name) const { return glGetUniformLocation(_id, name); }

} // namespace engine
