// A linked GLSL ES 3.00 program with its uniform locations looked up by name
// and cached. Owns the GL program object; made and used on the GL thread.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "frontend/Gl.h"

namespace sniper {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // Compiles and links; on failure returns false with the compiler's log.
  // `attributes` binds vertex attribute names to locations before linking,
  // for shaders that do not fix their own locations.
  bool build(const std::string& vertexSource, const std::string& fragmentSource,
             std::string* error,
             const std::vector<std::pair<GLuint, const char*>>& attributes = {});
  // Names of the program's sampler uniforms, in declaration order.
  std::vector<std::string> samplers() const;
  void use() const { glUseProgram(program_); }
  GLint uniform(const char* name);
  GLuint id() const { return program_; }

 private:
  GLuint program_ = 0;
  std::map<std::string, GLint, std::less<>> uniforms_;
};

}  // namespace sniper
