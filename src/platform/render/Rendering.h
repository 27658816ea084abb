// Rendering settings and cameras as state the scripts set and the window
// draws: the scene's sky and ambient light, graphics quality levels, target
// frame rate, screen sleep time-out and the current screen resolution
// (RenderSettings, an Engine service), and Camera components with field of
// view, orthographic view size and a priority.
#pragma once

#include <string>
#include <vector>

#include "platform/core/AssetNames.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace sniper {

class Engine;

struct QualityLevel {
  std::string name;
  float resolutionScale;
  float drawDistance;
  bool shadows;
};

class RenderSettings {
 public:
  static constexpr int kNeverSleep = -1;

  explicit RenderSettings(Engine&) {}

  std::string skybox = "default";
  Color ambientLight{0.5f, 0.5f, 0.5f, 1.f};
  int targetFrameRate = -1;  // -1: the platform's default
  int sleepTimeout = 0;      // seconds; kNeverSleep keeps the screen on
  int screenWidth = 1920;
  int screenHeight = 1080;
  // Night vision: the view drawn as amplified green light, rimmed meshes
  // (living figures) glowing in it.
  bool nightVision = false;

  const std::vector<QualityLevel>& qualityLevels() const { return levels_; }
  int qualityLevel() const { return quality_; }
  // Out-of-range levels are clamped to the list.
  void setQualityLevel(int level);

 private:
  std::vector<QualityLevel> levels_{{"Low", 0.5f, 250.f, false},
                                    {"Medium", 0.75f, 600.f, false},
                                    {"High", 1.f, 1500.f, true}};
  int quality_ = 2;
};

// What the window draws for an object: a mesh by name, scaled by the
// object's transform, in a flat colour. Built-in meshes: "cube", "sphere",
// "capsule", "cylinder", "plane" (1 x 1 unit, centred); the window may add
// named procedural meshes ("rifle", "tree", ...) and falls back to a cube.
// Shared materials are named; emitter and effect code switches renderers off.
class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::string meshName, Color c) : mesh(std::move(meshName)), color(c) {}
  std::string mesh = "cube";
  Color color;
  std::string material = "default";
  bool castShadows = true;
  void listAssets(AssetNames& out) const override { out.mesh(mesh); }
  // Share of its colour the mesh gives off by itself (1: a flash, unlit and
  // through the haze).
  float emission = 0.f;
  // A rim of light round the silhouette, so a figure stands out from his
  // ground; night vision makes rimmed meshes glow.
  float rim = 0.f;
};

class Camera : public Component {
 public:
  float fieldOfView = 60.f;  // vertical, degrees
  bool orthographic = false;
  float orthographicSize = 5.f;
  float nearClip = 0.1f;
  float farClip = 2000.f;
  // Among active cameras the highest priority is the one the screen shows.
  int priority = 0;
  bool isMain = false;  // tagged as the main camera
};

}  // namespace sniper
