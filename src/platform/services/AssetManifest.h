// The asset manifest (data/assets.json): every mesh, sprite, icon, sound
// clip and sky the content names, mapped to the generator (or file) that
// makes it and its properties. The window looks names up here and nowhere else, so
// adding an asset is one entry in the file, not an edit of the window.
// An Engine service and System: after each scene load it checks every name
// the scene's components list (Component::listAssets), and the sky the
// scene is drawn under, and logs an error naming the asset and the scene
// for each one the manifest lacks.
//
// Format (every property but the generator may be left out):
//   { "meshes":  { "tree":   { "generator": "tree", "castsShadows": true,
//                              "terrain": false, "tint": [1, 1, 1, 1] } },
//     "sprites": { "coin":   { "drawing": "coin", "tint": [1, 1, 1, 1] } },
//     "icons":   { "skip":   { "drawing": "icon_skip" } },
//     "clips":   { "music":  { "generator": "music", "loops": true } },
//     "skies":   { "JungleSky": { "look": "forest" } } }
// A mesh's generator names one of the window's procedural meshes; "terrain"
// meshes are ground (they cast no shadow). A sprite's (or icon's) drawing
// names one of the window's sprite drawings ("scope": the rifle scope the
// window paints itself). A clip's generator names a synthesized sound;
// "loops" makes it repeat seamlessly (music). A sky's look names one of the
// window's sky looks (colours, sun, fog).
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/AssetNames.h"
#include "platform/core/Math.h"
#include "platform/core/System.h"

namespace sniper {

class Engine;
class World;

struct MeshAsset {
  std::string generator;
  bool castsShadows = true;
  bool terrain = false;
  Color tint;  // multiplies the renderer's colour
};

// Sprites and icons share their properties.
struct SpriteAsset {
  std::string drawing;
  Color tint;  // multiplies the widget's colour
};

struct ClipAsset {
  std::string generator;
  bool loops = false;
};

struct SkyAsset {
  std::string look;
};

class AssetManifest : public System {
 public:
  // Loads the manifest from EngineOptions::assetsPath, or data/assets.json.
  explicit AssetManifest(Engine& engine);
  AssetManifest() = default;

  // A manifest from JSON text; on a malformed text, nothing and `error`
  // says what and where.
  static std::optional<AssetManifest> parse(std::string_view json, std::string& error);
  static std::filesystem::path defaultPath();

  const MeshAsset* mesh(std::string_view name) const;
  const SpriteAsset* sprite(std::string_view name) const;
  const SpriteAsset* icon(std::string_view name) const;
  const ClipAsset* clip(std::string_view name) const;
  const SkyAsset* sky(std::string_view name) const;
  bool has(const AssetName& asset) const;

  // Every name the components of `world` list (active or not), in object order.
  static AssetNames namesIn(const World& world);
  // Those and the sky the render settings draw the scene under.
  static AssetNames namesIn(Engine& engine);
  // The listed names the manifest lacks, each once.
  std::vector<AssetName> missing(const AssetNames& names) const;

  // Names of each kind, sorted (tests walk them).
  std::vector<std::string> meshNames() const;
  std::vector<std::string> spriteNames() const;
  std::vector<std::string> iconNames() const;
  std::vector<std::string> clipNames() const;
  std::vector<std::string> skyNames() const;

  void sceneLoaded() override;

 private:
  Engine* engine_ = nullptr;
  std::filesystem::path path_;
  std::map<std::string, MeshAsset, std::less<>> meshes_;
  std::map<std::string, SpriteAsset, std::less<>> sprites_;
  std::map<std::string, SpriteAsset, std::less<>> icons_;
  std::map<std::string, ClipAsset, std::less<>> clips_;
  std::map<std::string, SkyAsset, std::less<>> skies_;
};

}  // namespace sniper
