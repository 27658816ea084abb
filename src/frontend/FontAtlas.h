// Text glyphs from a TrueType font (DejaVu Sans from the Debian font
// package, or the file named by SNIPER_FONT): printable ASCII and the Latin
// supplements as signed-distance glyphs, so text stays sharp at every size,
// packed into one GL texture. Each glyph is drawn into the texture the first
// time a text lays it out, so start-up pays only for the characters its
// first screen shows (metrics for all are read at load). The distance
// fields of printable ASCII are worked out ahead on a worker thread from
// the moment the font file is read (loadFace(), which needs no GL), so a
// window can read its font while it opens. Measures and lays out UTF-8
// text; characters it lacks show as '?'. GL thread only.
#pragma once

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <thread>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "frontend/Gl.h"

namespace sniper {

class FontAtlas {
 public:
  FontAtlas();
  ~FontAtlas();
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  // Reads the first readable font of `files` and starts working out the
  // ASCII glyphs; no GL needed. False with a reason if none reads.
  bool loadFace(const std::vector<std::string>& files, std::string* error);
  // loadFace() unless done already, then the texture (GL thread).
  bool load(const std::vector<std::string>& files, std::string* error);
  bool loaded() const { return texture_ != 0; }
  GLuint texture() const { return texture_; }

  // Metrics at a pixel height.
  float ascent(float px) const { return ascent_ * px / kBakePx; }
  float lineHeight(float px) const { return lineHeight_ * px / kBakePx; }
  float measure(std::string_view utf8, float px) const;

  // One glyph quad in screen pixels (y up) with its texture coordinates.
  struct Quad {
    float x0, y0, x1, y1;
    float u0, v0, u1, v1;
  };
  // Lays one line out from the pen position on its baseline: one call per
  // character, with its quad or null for a blank.
  void layout(std::string_view utf8, float x, float baseline, float px,
              const std::function<void(const Quad*, char32_t)>& emit) const;

  static std::vector<char32_t> decodeUtf8(std::string_view s);

 private:
  static constexpr float kBakePx = 48.f;
  struct Glyph {
    float advance = 0.f;
    float xoff = 0.f, yoff = 0.f, w = 0.f, h = 0.f;  // bake pixels, y down
    float u0 = 0.f, v0 = 0.f, u1 = 0.f, v1 = 0.f;
    bool drawn = false;  // in the texture (or known to have no pixels)
  };
  // The glyph's metrics; `withPixels` draws it into the texture first.
  const Glyph& glyph(char32_t c, bool withPixels) const;
  void draw(char32_t c, Glyph& g) const;

  struct Face;  // the font file and stb_truetype's view of it
  std::unique_ptr<Face> face_;
  // A glyph's distance field, made ahead.
  struct Bitmap {
    std::vector<unsigned char> pixels;  // empty for a blank
    int w = 0, h = 0, xoff = 0, yoff = 0;
  };
  static constexpr char32_t kAheadFirst = 32, kAheadLast = 126;
  mutable std::vector<std::future<Bitmap>> ahead_;  // per character from kAheadFirst
  std::vector<std::promise<Bitmap>> aheadPromises_;
  std::atomic<bool> stopAhead_{false};
  std::thread aheadWorker_;
  void stopWorker();
  GLuint texture_ = 0;
  float ascent_ = 0.f;
  float lineHeight_ = 0.f;
  float scale_ = 0.f;
  mutable std::unordered_map<char32_t, Glyph> glyphs_;
  // Where the next glyph goes in the texture, shelf by shelf.
  mutable int penX_ = 1, penY_ = 1, rowHeight_ = 0;
};

}  // namespace sniper
