// Shader table, property name interning and the material registry.
#include "platform/render/Materials.h"

#include <deque>

namespace sniper {

namespace {
// A function-local static is built on first use, so a shader added during static initialisation
// still finds a constructed table.
std::map<std::string, Shader, std::less<>>& shaderTable() {
  static std::map<std::string, Shader, std::less<>> table;
  return table;
}

struct PropertyNames {
  std::map<std::string, int, std::less<>> ids;
  std::deque<std::string> names;  // deque: names handed out stay put
};
PropertyNames& propertyNames() {
  static PropertyNames table;
  return table;
}
}  // namespace

void Shaders::add(Shader shader) {
  std::string name = shader.name;
  // Adding a name again overwrites the entry in place, so pointers returned by find() then show
  // the new shader.
  shaderTable()[std::move(name)] = std::move(shader);
}

const Shader* Shaders::find(std::string_view name) {
  auto& t = shaderTable();
  auto it = t.find(name);
  return it == t.end() ? nullptr : &it->second;
}

std::vector<std::string> Shaders::names() {
  std::vector<std::string> out;
  for (const auto& [name, s] : shaderTable()) out.push_back(name);
  return out;
}

int ShaderProperty::toId(std::string_view name) {
  auto& t = propertyNames();
  if (auto it = t.ids.find(name); it != t.ids.end()) return it->second;
  // The id is the name's index in `names`, read before the append: the first name gets 0, the
  // second 1. Entries must never be removed or reordered, or ids already handed out would point at
  // other names.
  int id = static_cast<int>(t.names.size());
  t.names.emplace_back(name);
  t.ids.emplace(std::string(name), id);
  return id;
}

const std::string& ShaderProperty::name(int id) {
  static const std::string none;
  auto& t = propertyNames();
  if (id < 0 || id >= static_cast<int>(t.names.size())) return none;
  return t.names[static_cast<std::size_t>(id)];
}

Material& Materials::define(std::string name, std::string shader) {
  auto it = materials_.find(name);
  if (it == materials_.end()) {
    Material m;
    m.name = name;
    it = materials_.emplace(std::move(name), std::move(m)).first;
  }
  // Runs for new and existing materials alike; a redefinition replaces only the shader and keeps
  // the colour and floats.
  it->second.shader = std::move(shader);
  return it->second;
}

const Material* Materials::find(std::string_view name) const {
  auto it = materials_.find(name);
  return it == materials_.end() ? nullptr : &it->second;
}

}  // namespace sniper
