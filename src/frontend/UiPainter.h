// Immediate 2D drawing for the UI and the on-screen controls: filled and
// outlined rectangles, discs and rings, the scope mask and text, batched
// into one vertex buffer and drawn with a call per run of shapes that share
// a shader (and, for solid ones, whether they cover what lies behind
// them). Coordinates are
// screen pixels with the origin at the bottom left. GL thread only.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/FontAtlas.h"
#include "frontend/GlProgram.h"
#include "frontend/SpriteArt.h"
#include "platform/core/Math.h"
#include "platform/ui/UiLayout.h"

namespace sniper {

enum class TextAlign { Left, Centre };

class UiPainter final : public SpriteCanvas {
 public:
  UiPainter() = default;
  ~UiPainter();
  UiPainter(const UiPainter&) = delete;
  UiPainter& operator=(const UiPainter&) = delete;

  // Starts reading the font (no GL needed), so it is ready by init().
  void preloadFont(const std::vector<std::string>& fontFiles) { font_.loadFace(fontFiles, nullptr); }
  // `fontFiles`: candidates in order; text is skipped (with the reason in
  // `fontError`) when none loads, the rest still draws.
  bool init(const std::vector<std::string>& fontFiles, std::string* error, std::string* fontError);

  void begin(int width, int height);
  void rect(const ScreenRect& r, Color c) override;
  // Corner colours in the order of GlyphColors.
  void rect(const ScreenRect& r, const std::array<Color, 4>& corners);
  void outline(const ScreenRect& r, float thickness, Color c);
  void disc(Vec2 centre, float radius, Color c) override;
  void ring(Vec2 centre, float radius, float thickness, Color c) override;
  void gradient(const ScreenRect& r, Color bottom, Color top) override;
  void quarter(Vec2 centre, float radius, int sx, int sy, Color c, float thickness = 0.f) override;
  void triangle(Vec2 a, Vec2 b, Vec2 c, Color col) override;
  // The sprite's drawing in `r`; false (and nothing drawn) for a name with
  // no drawing.
  bool sprite(std::string_view name, const ScreenRect& r, Color tint, float fill = 1.f);
  // Black outside a circle inside `r`, with a soft dark edge inside it.
  void scopeMask(const ScreenRect& r, Vec2 centre, float radius);
  // Corner colours of one glyph: bottom left, top left, top right, bottom right.
  using GlyphColors = std::array<Color, 4>;
  // Text in `box`: wrapped at spaces to the box width, centred vertically.
  // `glyphColors`, when given, colours the visible characters (all but
  // blanks and line breaks) one by one in text order, `c` the rest.
  void text(std::string_view utf8, const ScreenRect& box, float px, Color c,
            TextAlign align = TextAlign::Centre, bool shadow = true,
            const std::vector<GlyphColors>* glyphColors = nullptr);
  float textWidth(std::string_view utf8, float px) const { return font_.measure(utf8, px); }
  // Draws what was queued.
  void end();

 private:
  enum Mode : int { kSolid = 0, kGlyph = 1, kDisc = 2, kRing = 3, kScope = 4 };
  void quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
            Color c, Mode mode, float param = 0.f);
  void quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
            const GlyphColors& corners, Mode mode, float param = 0.f);
  void vertex(float x, float y, float u, float v, const Color& c, Mode mode, float param);
  void lines(std::string_view utf8, float width, float px, std::vector<std::string>& out) const;

  // Shapes gathered into runs, one draw call each: a run holds the shapes
  // of one shader, and for solid shapes of one opacity (an opaque run is
  // drawn without blending, which gives the same pixels for less work). A
  // shape joins an earlier run of its kind when it overlaps nothing queued
  // after that run, so the picture is the one drawing in order gives, with
  // few draw calls and program switches.
  enum class Shader { Solid, Glyph, Shape };
  struct Box {
    float x0, y0, x1, y1;
  };
  struct Run {
    Shader shader;
    bool opaque;
    Box box;
    std::vector<float> vertices;
  };
  void startRun(Mode mode, bool opaque, Box box);
  GlProgram glyph_, shape_, solid_;
  FontAtlas font_;
  GLuint vao_ = 0, vbo_ = 0;
  GLsizeiptr vboBytes_ = 0;
  int width_ = 1, height_ = 1;
  std::vector<Run> runs_;  // the first runCount_ are this frame's; the rest keep their storage
  std::size_t runCount_ = 0;
  Run* current_ = nullptr;  // the run shapes are being added to
  std::vector<float> vertices_;  // the runs' vertices one after another, as uploaded
};

}  // namespace sniper
