// Reading the asset manifest and checking a loaded scene's names against it.
#include "platform/services/AssetManifest.h"

#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/render/Rendering.h"
#include "platform/services/Settings.h"

namespace sniper {

namespace {

using Json = nlohmann::json;

// Reads optional property `key` of `entry` into `out`; false (with `error`)
// when it is there with the wrong type.
template <class T>
bool read(const Json& entry, const char* key, T& out, const std::string& where, std::string& error) {
  // An absent key leaves `out` untouched, so the defaults in the asset structs serve as the
  // manifest's defaults. A key that is present but null is not absent: the conversion throws and
  // it is reported as a wrong type.
  auto it = entry.find(key);
  if (it == entry.end()) return true;
  try {
    out = it->get<T>();
    return true;
  } catch (const Json::exception&) {
    error = where + ": '" + key + "' has the wrong type (" + it->dump() + ")";
    return false;
  }
}

// Builds the colour in a local array and assigns `out` only once every element has passed, so a
// rejected tint leaves the old colour in place. Alpha starts at 1, so [1, 0.5, 0] gives {1, 0.5,
// 0, 1}. Values are not checked for range.
bool readColor(const Json& entry, Color& out, const std::string& where, std::string& error) {
  auto it = entry.find("tint");
  if (it == entry.end()) return true;
  if (!it->is_array() || (it->size() != 3 && it->size() != 4)) {
    error = where + ": 'tint' must be [r, g, b] or [r, g, b, a], got " + it->dump();
    return false;
  }
  float c[4] = {1.f, 1.f, 1.f, 1.f};
  for (std::size_t i = 0; i < it->size(); ++i) {
    if (!(*it)[i].is_number()) {
      error = where + ": 'tint' must hold numbers, got " + it->dump();
      return false;
    }
    c[i] = (*it)[i].get<float>();
  }
  out = {c[0], c[1], c[2], c[3]};
  return true;
}

// The checks short-circuit, so `error` keeps the first problem found. The empty test covers both a
// missing 'drawing' and one given as "".
bool readSprite(const Json& entry, SpriteAsset& s, const std::string& where, std::string& error) {
  if (!read(entry, "drawing", s.drawing, where, error) || !readColor(entry, s.tint, where, error)) return false;
  if (s.drawing.empty()) {
    error = where + ": needs a 'drawing'";
    return false;
  }
  return true;
}

// The maps compare with std::less<>, which lets find take a string_view without building a
// std::string. The pointer returned refers to the map's own entry, so it must not outlive the
// manifest; an unknown name gives nullptr.
template <class Map>
const typename Map::mapped_type* lookup(const Map& map, std::string_view name) {
  auto it = map.find(name);
  return it == map.end() ? nullptr : &it->second;
}

// std::map iterates in key order, which is what makes the public name lists sorted.
template <class Map>
std::vector<std::string> keys(const Map& map) {
  std::vector<std::string> out;
  for (const auto& [name, asset] : map) out.push_back(name);
  return out;
}

// Walks depth first: an object's own components come before those of its children, and recursion
// goes as deep as the hierarchy.
void collect(const GameObject& o, AssetNames& out) {
  for (const auto& c : o.components()) c->listAssets(out);
  for (const GameObject* child : o.children()) collect(*child, out);
}

}  // namespace

std::filesystem::path AssetManifest::defaultPath() { return Settings::dataDir() / "assets.json"; }

// A file that cannot be read or parsed is logged, not thrown, and leaves all five maps empty; each
// lookup then returns nullptr. `path_` is set first because the error messages here and in
// sceneLoaded print it.
AssetManifest::AssetManifest(Engine& engine) : engine_(&engine) {
  path_ = engine.options().assetsPath.empty() ? defaultPath() : engine.options().assetsPath;
  std::ifstream in(path_);
  if (!in) {
    engine.log().error("asset manifest: cannot read " + path_.string());
    return;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  auto parsed = parse(text.str(), error);
  if (!parsed) {
    engine.log().error("asset manifest " + path_.string() + ": " + error);
    return;
  }
  // Only the maps are taken over. The parsed manifest has a null `engine_` and an empty `path_`,
  // so assigning it whole would wipe both here. A new kind of asset needs its own move in this
  // list.
  meshes_ = std::move(parsed->meshes_);
  sprites_ = std::move(parsed->sprites_);
  icons_ = std::move(parsed->icons_);
  clips_ = std::move(parsed->clips_);
  skies_ = std::move(parsed->skies_);
}

std::optional<AssetManifest> AssetManifest::parse(std::string_view json, std::string& error) {
  // The last argument turns off exceptions, so bad syntax comes back as a discarded value. Empty
  // text ends up here too.
  Json root = Json::parse(json.begin(), json.end(), nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  AssetManifest m;
  // The first bad section or entry ends the parse, and the partly filled `m` is dropped, so
  // callers get a complete manifest or none.
  for (const auto& [section, body] : root.items()) {
    if (section != "meshes" && section != "sprites" && section != "icons" && section != "clips" &&
        section != "skies") {
      error = "unknown section '" + section + "' (meshes, sprites, icons, clips, skies)";
      return std::nullopt;
    }
    if (!body.is_object()) {
      error = "'" + section + "' must map names to entries";
      return std::nullopt;
    }
    for (const auto& [name, entry] : body.items()) {
      // Prefix for each message about this entry, as in "meshes 'tree': needs a 'generator'".
      const std::string where = section + " '" + name + "'";
      if (!entry.is_object()) {
        error = where + ": must be an object";
        return std::nullopt;
      }
      if (section == "meshes") {
        MeshAsset a;
        if (!read(entry, "generator", a.generator, where, error) ||
            !read(entry, "castsShadows", a.castsShadows, where, error) ||
            !read(entry, "terrain", a.terrain, where, error) || !readColor(entry, a.tint, where, error))
          return std::nullopt;
        if (a.generator.empty()) {
          error = where + ": needs a 'generator'";
          return std::nullopt;
        }
        m.meshes_.emplace(name, std::move(a));
      } else if (section == "clips") {
        ClipAsset a;
        if (!read(entry, "generator", a.generator, where, error) || !read(entry, "loops", a.loops, where, error))
          return std::nullopt;
        if (a.generator.empty()) {
          error = where + ": needs a 'generator'";
          return std::nullopt;
        }
        m.clips_.emplace(name, std::move(a));
      } else if (section == "skies") {
        SkyAsset a;
        if (!read(entry, "look", a.look, where, error)) return std::nullopt;
        if (a.look.empty()) {
          error = where + ": needs a 'look'";
          return std::nullopt;
        }
        m.skies_.emplace(name, std::move(a));
      } else {
        // The section check above leaves only sprites and icons for this branch. A section name
        // allowed there without a branch of its own would be read as a sprite and stored among the
        // icons.
        SpriteAsset a;
        if (!readSprite(entry, a, where, error)) return std::nullopt;
        (section == "sprites" ? m.sprites_ : m.icons_).emplace(name, a);
      }
    }
  }
  return m;
}

const MeshAsset* AssetManifest::mesh(std::string_view name) const { return lookup(meshes_, name); }
const SpriteAsset* AssetManifest::sprite(std::string_view name) const { return lookup(sprites_, name); }
const SpriteAsset* AssetManifest::icon(std::string_view name) const { return lookup(icons_, name); }
const ClipAsset* AssetManifest::clip(std::string_view name) const { return lookup(clips_, name); }
const SkyAsset* AssetManifest::sky(std::string_view name) const { return lookup(skies_, name); }

bool AssetManifest::has(const AssetName& asset) const {
  switch (asset.kind) {
    case AssetKind::Mesh: return mesh(asset.name) != nullptr;
    case AssetKind::Sprite: return sprite(asset.name) != nullptr;
    case AssetKind::Icon: return icon(asset.name) != nullptr;
    case AssetKind::Clip: return clip(asset.name) != nullptr;
    case AssetKind::Sky: return sky(asset.name) != nullptr;
  }
  // Reached only when `kind` holds a value outside the listed cases; such an asset counts as
  // missing.
  return false;
}

AssetNames AssetManifest::namesIn(const World& world) {
  AssetNames out;
  for (const GameObject* root : world.roots()) collect(*root, out);
  return out;
}

// The sky is held by the render settings, not by a component, so the walk over the world cannot
// find it and it is added here.
AssetNames AssetManifest::namesIn(Engine& engine) {
  AssetNames out = namesIn(engine.world());
  out.sky(engine.service<RenderSettings>().skybox);
  return out;
}

// Keeps the order of first mention. Duplicates are judged by kind and name together: if mesh "a"
// is listed twice and sprite "a" once, and the manifest has neither, the result holds two entries.
std::vector<AssetName> AssetManifest::missing(const AssetNames& names) const {
  std::vector<AssetName> out;
  std::set<std::pair<AssetKind, std::string>> seen;
  for (const AssetName& a : names.all())
    if (!has(a) && seen.emplace(a.kind, a.name).second) out.push_back(a);
  return out;
}

std::vector<std::string> AssetManifest::meshNames() const { return keys(meshes_); }
std::vector<std::string> AssetManifest::spriteNames() const { return keys(sprites_); }
std::vector<std::string> AssetManifest::iconNames() const { return keys(icons_); }
std::vector<std::string> AssetManifest::clipNames() const { return keys(clips_); }
std::vector<std::string> AssetManifest::skyNames() const { return keys(skies_); }

// Manifests made by parse or the default constructor have no engine, hence the early return.
// Missing names are only logged and the scene stays loaded; after a failed manifest load, each
// distinct name in the scene is reported.
void AssetManifest::sceneLoaded() {
  if (!engine_) return;
  World& world = engine_->world();
  for (const AssetName& a : missing(namesIn(*engine_)))
    engine_->log().error("asset manifest: " + std::string(assetKindName(a.kind)) + " '" + a.name +
                         "' named in scene '" + world.activeSceneName() + "' is not in " +
                         path_.string());
}

}  // namespace sniper
