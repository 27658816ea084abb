// The asset names a scene uses: each component lists the meshes, sprites,
// icons, sound clips and skies it shows or plays (Component::listAssets), so the
// asset manifest can check every one when the scene loads. An empty name is
// "none" and is not listed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sniper {

enum class AssetKind { Mesh, Sprite, Icon, Clip, Sky };

// "mesh", "sprite", "icon", "clip", "sky".
inline std::string_view assetKindName(AssetKind kind) {
  switch (kind) {
    case AssetKind::Mesh: return "mesh";
    case AssetKind::Sprite: return "sprite";
    case AssetKind::Icon: return "icon";
    case AssetKind::Clip: return "clip";
    case AssetKind::Sky: return "sky";
  }
  return "asset";
}

struct AssetName {
  AssetKind kind;
  std::string name;
  friend bool operator==(const AssetName&, const AssetName&) = default;
};

class AssetNames {
 public:
  void add(AssetKind kind, std::string_view name) {
    if (!name.empty()) names_.push_back({kind, std::string(name)});
  }
  void mesh(std::string_view name) { add(AssetKind::Mesh, name); }
  void sprite(std::string_view name) { add(AssetKind::Sprite, name); }
  void icon(std::string_view name) { add(AssetKind::Icon, name); }
  void clip(std::string_view name) { add(AssetKind::Clip, name); }
  void sky(std::string_view name) { add(AssetKind::Sky, name); }
  const std::vector<AssetName>& all() const { return names_; }

 private:
  std::vector<AssetName> names_;
};

}  // namespace sniper
