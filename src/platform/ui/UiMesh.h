// UI graphic meshes and the hook that lets components modify them vertex by
// vertex: UiMesh (quads of position and 8-bit colour, and their triangle
// list), MeshModifier, and UiMeshCache, the Engine service that builds a
// graphic's mesh, runs its modifiers and keeps the result until it changes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/System.h"

namespace sniper {

class Engine;
class Text;
class Widget;

// RGBA, 8 bits per channel.
struct Color32 {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  friend bool operator==(const Color32&, const Color32&) = default;
};
// Rounds each 0..1 channel to the nearest of 0..255.
Color32 toColor32(const Color& c);

struct UiVertex {
  Vec3 position{0.f};
  Color32 color;
};

// Four vertices per quad, positions in reference pixels relative to the
// centre of the widget's rect (x right, y up), and the triangle list that
// draws them, six indices per quad. Texts get one quad per visible
// character, images one quad (cut to the fill amount when filled), every
// other widget one quad over its rect.
class UiMesh {
 public:
  std::size_t vertexCount() const { return vertices_.size(); }
  const UiVertex& vertex(std::size_t i) const { return vertices_.at(i); }
  void setVertex(std::size_t i, const UiVertex& v) { vertices_.at(i) = v; }
  const std::vector<UiVertex>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }

  void addVertex(const UiVertex& v) { vertices_.push_back(v); }
  // Ignored when an index names no vertex.
  void addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
  // Corners bottom-left, top-left, top-right, bottom-right; drawn as the
  // triangles 0-1-2 and 2-3-0.
  void addQuad(const UiVertex& bottomLeft, const UiVertex& topLeft, const UiVertex& topRight,
               const UiVertex& bottomRight);
  // Every drawn vertex in triangle-list order (the indices expanded).
  std::vector<UiVertex> triangleStream() const;
  void clear();

  // For text meshes: the character each quad shows, quad by quad.
  std::vector<char32_t> glyphs;

 private:
  std::vector<UiVertex> vertices_;
  std::vector<std::uint32_t> indices_;
};

// A component that reshapes or recolours the mesh of the graphic on its
// object whenever that mesh is rebuilt. Every modifier on the object runs,
// in component order; each decides for itself whether it is active.
class MeshModifier : public Component {
 public:
  virtual void modifyMesh(UiMesh& mesh) = 0;
  // Changes whenever a setting that shapes the result changes, so cached
  // meshes are rebuilt after a script edits the modifier.
  virtual std::size_t settingsHash() const { return 0; }
};

// The mesh a graphic has before any modifier runs.
UiMesh buildGraphicMesh(const Widget& graphic);

// Owns the built meshes. Each is built when asked for, run through the
// MeshModifier components on the graphic's object in component order, and
// kept until the graphic, its modifiers or their settings change. The
// window reads `engine.service<UiMeshCache>().mesh(widget)` each frame and
// draws those quads, or hands the cache its own text layout (setTextLayout:
// one quad per drawn glyph, same space) and draws its glyphs with the
// modified colours: quad q is vertices 4q..4q+3, UiMesh::glyphs[q] its
// character.
class UiMeshCache : public System {
 public:
  // Fixed advance of the stand-in text layout, as fractions of the font size.
  static constexpr float kAdvance = 0.6f;
  static constexpr float kLineHeight = 1.2f;

  // Builds the quads of a text into an empty mesh (the window's own layout).
  using TextLayout = std::function<void(const Text&, UiMesh&)>;

  explicit UiMeshCache(Engine&) {}

  // Replaces the stand-in fixed-advance layout of texts; cached meshes are
  // dropped so every text is laid out again.
  void setTextLayout(TextLayout layout);
  // The graphic's mesh after its modifiers; rebuilt only when something it
  // depends on changed since the last call. Valid until the next call.
  const UiMesh& mesh(const Widget& graphic);
  // The graphic's mesh as mesh() last built it, without building anything;
  // null when it was never built.
  const UiMesh* built(const Widget& graphic) const;
  // Meshes built so far (tests check that unchanged graphics are not rebuilt).
  std::uint64_t rebuilds() const { return rebuilds_; }
  // Forgets the meshes of widgets that no longer exist.
  void sceneLoaded() override;

 private:
  struct ModifierState {
    std::uint64_t id;
    bool active;
    std::size_t settings;
    friend bool operator==(const ModifierState&, const ModifierState&) = default;
  };
  struct Signature {
    std::string text;
    float fontSize = 0.f;
    std::string sprite;
    float fillAmount = 0.f;
    bool filled = false;
    Vec2 size{0.f};
    Color color;
    std::vector<ModifierState> modifiers;
    friend bool operator==(const Signature&, const Signature&) = default;
  };
  struct Entry {
    Ref<Widget> widget;
    Signature signature;
    UiMesh mesh;
  };
  static Signature signatureOf(const Widget& graphic);

  std::unordered_map<std::uint64_t, Entry> entries_;
  TextLayout textLayout_;
  std::uint64_t rebuilds_ = 0;
};

}  // namespace sniper
