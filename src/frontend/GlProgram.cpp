// Shader compilation and uniform lookup.
#include "frontend/GlProgram.h"

#include <vector>

namespace sniper {
namespace {

// Turns GLSL source text into a linked program and answers queries about its uniforms. build()
// compiles the two stages through compile(), which hands back 0 and the driver's log on failure,
// then links them and keeps the result in program_. samplers() and uniform() read that program, so
// they are useful only after build() has returned true. A failed first build leaves program_ at 0
// and frees the shader objects it made.
GLuint compile(GLenum type, const std::string& source, std::string* error) {
  GLuint shader = glCreateShader(type);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    if (error)
      *error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") +
               " shader failed to compile: " + log.data();
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlProgram::~GlProgram() {
  if (program_) glDeleteProgram(program_);
}

bool GlProgram::build(const std::string& vertexSource, const std::string& fragmentSource,
                      std::string* error,
                      const std::vector<std::pair<GLuint, const char*>>& attributes) {
  GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, error);
  if (!vs) return false;
  GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  // Bindings take effect at link time, so they must be made before glLinkProgram.
  for (const auto& [location, name] : attributes) glBindAttribLocation(program_, location, name);
  glLinkProgram(program_);
  // The shaders are still attached, so this only marks them; GL frees them when the program is
  // deleted.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
    // At least one zero byte, so data() is a valid empty string even when the driver reports no
    // log.
    std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetProgramInfoLog(program_, length, nullptr, log.data());
    if (error) *error = std::string("shader program failed to link: ") + log.data();
    glDeleteProgram(program_);
    program_ = 0;
    return false;
  }
  return true;
}

std::vector<std::string> GlProgram::samplers() const {
  std::vector<std::string> out;
  GLint count = 0;
  glGetProgramiv(program_, GL_ACTIVE_UNIFORMS, &count);
  for (GLint i = 0; i < count; ++i) {
    char name[128];
    GLsizei length = 0;
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(program_, static_cast<GLuint>(i), sizeof(name), &length, &size, &type, name);
    if (type == GL_SAMPLER_2D || type == GL_SAMPLER_2D_SHADOW) out.emplace_back(name, static_cast<std::size_t>(length));
  }
  return out;
}

// Caches the answer by name, including -1 for a uniform the program does not have, so a missing
// name is asked of GL only once.
GLint GlProgram::uniform(const char* name) {
  auto it = uniforms_.find(name);
  if (it != uniforms_.end()) return it->second;
  GLint loc = glGetUniformLocation(program_, name);
  uniforms_.emplace(name, loc);
  return loc;
}

}  // namespace sniper
