// Shaders (GLSL ES 3.00 code constants registered by name by the layer that
// owns them, compiled by the window), interned shader property names, and the
// per-engine shared materials the content defines (a shader, a colour and
// float uniforms). Renderers name their material (MeshRenderer::material);
// a name the registry does not know draws with the window's default.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace sniper {

class Engine;

struct ShaderPass {
  std::string vertexSource;
  std::string fragmentSource;
};

struct Shader {
  std::string name;
  std::vector<ShaderPass> passes;
};

// Process-wide table of the shaders compiled into the game.
class Shaders {
 public:
  static void add(Shader shader);
  static const Shader* find(std::string_view name);
  static std::vector<std::string> names();
};

// Interned shader property names: a stable integer per name for the run, so
// command buffers can name render textures and globals by number.
class ShaderProperty {
 public:
  static int toId(std::string_view name);
  // The name behind an id; empty for ids never handed out.
  static const std::string& name(int id);
};

struct Material {
  std::string name;
  std::string shader;
  Color color;
  std::map<std::string, float, std::less<>> floats;
};

// The engine's shared materials. References stay valid for the engine's life.
class Materials {
 public:
  explicit Materials(Engine&) {}
  // Defines (or redefines the shader of) the named material.
  Material& define(std::string name, std::string shader);
  const Material* find(std::string_view name) const;

 private:
  std::map<std::string, Material, std::less<>> materials_;
};

}  // namespace sniper
