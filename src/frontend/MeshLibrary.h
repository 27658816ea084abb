// The meshes the window draws, made in code and uploaded once on first use.
// A mesh name is looked up in the asset manifest, whose entry names the
// generator: the built-in primitives ("cube", "sphere", "capsule",
// "cylinder", "plane", "quad", "cone") centred on the origin, and procedural
// scenery and props ("terrain", "tree", "rock", "bush", "soldier", "rifle",
// "bullet", "house", "barrel", "sandbag") standing on the origin, one unit
// tall or long. A name the manifest lacks logs one error and draws as a
// cube. Owns the GL buffers; used on the GL thread only.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/Gl.h"
#include "platform/core/Math.h"
#include "platform/services/AssetManifest.h"

namespace sniper {

// One vertex: position, normal and colour. A colour with alpha 0 tints the
// renderer's colour by its rgb (white: the renderer's colour as it is); alpha
// 1 is a fixed colour of the mesh (a tree's trunk, a rifle's barrel).
struct MeshVertex {
  Vec3 position;
  Vec3 normal;
  Vec4 color;
};

struct MeshData {
  std::vector<MeshVertex> vertices;  // triangle list
  float radius = 0.f;                // bounding sphere about the origin
};

// The same triangles as positions only, each distinct position once, and
// three indices a triangle: what a depth-only pass reads, with each corner
// shaded once instead of once for every triangle that shares it.
struct IndexedPositions {
  std::vector<Vec3> positions;
  std::vector<GLuint> indices;
};
IndexedPositions indexPositions(const MeshData& mesh);

struct GpuMesh {
  GLuint vao = 0;
  GLuint vbo = 0;
  GLsizei count = 0;
  float radius = 0.f;
  // Positions only, drawn with glDrawElements (GL_UNSIGNED_INT indices).
  GLuint depthVao = 0;
  GLuint depthVbo = 0;
  GLuint depthIbo = 0;
};

class Log;

class MeshLibrary {
 public:
  MeshLibrary() = default;
  ~MeshLibrary();
  MeshLibrary(const MeshLibrary&) = delete;
  MeshLibrary& operator=(const MeshLibrary&) = delete;

  // Where mesh names are looked up, and where an unknown one is reported.
  void useManifest(const AssetManifest& manifest, Log& log);
  const GpuMesh& get(std::string_view name);
  // The manifest entry of `name` (an unknown name: a cube, reported once).
  const MeshAsset& asset(std::string_view name);
  // The CPU side of a generator's mesh; an unknown generator makes a cube.
  static MeshData build(std::string_view generator);
  // Every generator's name.
  static const std::vector<std::string>& names();

 private:
  const AssetManifest* manifest_ = nullptr;
  Log* log_ = nullptr;
  std::map<std::string, GpuMesh, std::less<>> byRequest_;
  std::map<std::string, GpuMesh, std::less<>> byMesh_;
  std::map<std::string, bool, std::less<>> reported_;
};

}  // namespace sniper
