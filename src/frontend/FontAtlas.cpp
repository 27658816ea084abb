// Signed-distance glyph atlas drawn glyph by glyph with stb_truetype
// (compiled in here).
#include "frontend/FontAtlas.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace sniper {
namespace {

// The 1024 by 1024 texels are filled once and nothing is evicted, so together with the bake size
// and the padding they limit how many glyphs fit.
constexpr int kAtlasWidth = 1024;
constexpr int kAtlasHeight = 1024;
constexpr int kPadding = 5;
constexpr unsigned char kOnEdge = 128;
// A texel loses 25.6 for each pixel outside the outline: 128 on the edge, 0 at 5 pixels out, where
// the padding ends. Inside, it saturates at 255.
constexpr float kDistanceScale = 128.f / kPadding;

std::vector<char32_t> charset() {
  std::vector<char32_t> cs;
  for (char32_t c = 32; c < 127; ++c) cs.push_back(c);
  for (char32_t c = 160; c < 384; ++c) cs.push_back(c);
  for (char32_t c : {U'\u2022', U'\u2013', U'\u2014', U'\u2018', U'\u2019', U'\u201c', U'\u201d',
                     U'\u2026', U'\u20ac', U'\u2190', U'\u2192', U'\u2605'})
    cs.push_back(c);
  return cs;
}

}  // namespace

// info keeps pointing into the bytes of ttf, so the two live and die together and ttf must not
// change once the font is initialised.
struct FontAtlas::Face {
  std::vector<unsigned char> ttf;
  stbtt_fontinfo info;
};

// Defined here, where Face is complete, because the unique_ptr member cannot destroy an incomplete
// type.
FontAtlas::FontAtlas() = default;

FontAtlas::~FontAtlas() {
  stopWorker();
  if (texture_) glDeleteTextures(1, &texture_);
}

// The worker uses this object's members, so it must be joined before they go. It checks the flag
// between glyphs, so the wait is at most the glyph in hand; without a worker there is nothing to
// join.
void FontAtlas::stopWorker() {
  stopAhead_ = true;
  if (aheadWorker_.joinable()) aheadWorker_.join();
}

std::vector<char32_t> FontAtlas::decodeUtf8(std::string_view s) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < s.size();) {
    auto b = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the number of continuation bytes: 0xC3 one, 0xE2 two, 0xF0
    // three. A stray continuation byte such as 0x82 gives -1.
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
      out.push_back(U'?');
      ++i;
      continue;
    }
    // Keeps the lead byte's payload, then appends six bits per continuation byte: E2 82 AC goes
    // 0x2, 0x82, 0x20AC, the euro sign.
    char32_t c = extra == 0 ? b : (b & (0x3f >> extra));
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      auto cont = static_cast<unsigned char>(s[i + k]);
      if ((cont & 0xc0) != 0x80) ok = false;
      c = (c << 6) | (cont & 0x3f);
    }
    out.push_back(ok ? c : U'?');
    // A broken sequence uses up one byte, so a good character after it survives: C3 41 decodes to
    // '?' and 'A'.
    i += ok ? static_cast<std::size_t>(extra) + 1 : 1;
  }
  return out;
}

bool FontAtlas::load(const std::vector<std::string>& files, std::string* error) {
  if (!face_ && !loadFace(files, error)) return false;
  // A cleared texture: the one-texel gaps between glyphs stay empty, so
  // filtering at a glyph's edge never picks up its neighbour.
  const std::vector<unsigned char> pixels(static_cast<std::size_t>(kAtlasWidth) * kAtlasHeight, 0);
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasWidth, kAtlasHeight, 0, GL_RED, GL_UNSIGNED_BYTE,
               pixels.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return true;
}

bool FontAtlas::loadFace(const std::vector<std::string>& files, std::string* error) {
  if (face_) return true;
  auto face = std::make_unique<Face>();
  std::vector<unsigned char>& ttf = face->ttf;
  std::string used;
  for (const auto& f : files) {
    std::ifstream in(f, std::ios::binary);
    if (!in) continue;
    // Missing and empty files are passed over. The first file with content is final: if it is no
    // font, loading fails without trying the next.
    ttf.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!ttf.empty()) {
      used = f;
      break;
    }
  }
  if (ttf.empty()) {
    if (error) *error = "no font file found (install fonts-dejavu-core or set SNIPER_FONT)";
    return false;
  }
  stbtt_fontinfo& font = face->info;
  if (!stbtt_InitFont(&font, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
    if (error) *error = "font file " + used + " is not a TrueType font";
    return false;
  }
  scale_ = stbtt_ScaleForPixelHeight(&font, kBakePx);
  int asc = 0, desc = 0, gap = 0;
  stbtt_GetFontVMetrics(&font, &asc, &desc, &gap);
  ascent_ = asc * scale_;
  // desc is negative below the baseline, so subtracting it adds. With asc 1900, desc -500 and gap
  // 100 the scale is 48 / 2400 = 0.02, the ascent 38 and the line height 50.
  lineHeight_ = (asc - desc + gap) * scale_;

  // Advances for every character now (cheap); pixels when first laid out.
  for (char32_t c : charset()) {
    // Characters the font lacks stay out of the map, which is what makes glyph() fall back to '?'.
    if (c != U' ' && stbtt_FindGlyphIndex(&font, static_cast<int>(c)) == 0) continue;
    Glyph g;
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&font, static_cast<int>(c), &advance, &bearing);
    g.advance = advance * scale_;
    glyphs_[c] = g;
  }
  // Set only on success, so a failed call can be repeated, and before the thread starts, since the
  // worker reads face_.
  face_ = std::move(face);
#ifndef __EMSCRIPTEN__
  // stb_truetype only reads the face, so the worker shares it with the
  // metrics and the glyphs outside ASCII made on this thread.
  aheadPromises_.resize(kAheadLast - kAheadFirst + 1);
  // Every future is taken before the worker starts; afterwards neither vector changes size, so
  // each thread can index its own.
  for (auto& p : aheadPromises_) ahead_.push_back(p.get_future());
  aheadWorker_ = std::thread([this] {
    for (char32_t c = kAheadFirst; c <= kAheadLast && !stopAhead_; ++c) {
      Bitmap b;
      unsigned char* sdf = stbtt_GetCodepointSDF(&face_->info, scale_, static_cast<int>(c), kPadding,
                                                 kOnEdge, kDistanceScale, &b.w, &b.h, &b.xoff, &b.yoff);
      if (sdf) {
        b.pixels.assign(sdf, sdf + static_cast<std::size_t>(b.w) * static_cast<std::size_t>(b.h));
        stbtt_FreeSDF(sdf, nullptr);
      }
      // Blanks are delivered too, as an empty bitmap; otherwise draw() would wait forever for
      // them.
      aheadPromises_[c - kAheadFirst].set_value(std::move(b));
    }
  });
#endif
  return true;
}

void FontAtlas::draw(char32_t c, Glyph& g) const {
  // Set before anything can return early, so a blank or a glyph that found no room is not tried
  // again.
  g.drawn = true;
  Bitmap made;
  if (c >= kAheadFirst && c <= kAheadLast && ahead_.size() > c - kAheadFirst &&
      ahead_[c - kAheadFirst].valid()) {
    // Waits if the worker has not reached this character yet. get() also uses the future up, so
    // valid() is false from then on.
    made = ahead_[c - kAheadFirst].get();
  } else {
    unsigned char* sdf = stbtt_GetCodepointSDF(&face_->info, scale_, static_cast<int>(c), kPadding,
                                               kOnEdge, kDistanceScale, &made.w, &made.h, &made.xoff,
                                               &made.yoff);
    if (sdf) {
      made.pixels.assign(sdf, sdf + static_cast<std::size_t>(made.w) * static_cast<std::size_t>(made.h));
      stbtt_FreeSDF(sdf, nullptr);
    }
  }
  if (made.pixels.empty()) return;  // a blank: advance only
  const int w = made.w, h = made.h, xoff = made.xoff, yoff = made.yoff;
  // Starts a new shelf below the tallest glyph of this one: at penX_ 1000 a glyph 30 wide would
  // need 1031 texels, so it moves to x 1.
  if (penX_ + w + 1 > kAtlasWidth) {
    penX_ = 1;
    penY_ += rowHeight_ + 1;
    rowHeight_ = 0;
  }
  if (penY_ + h + 1 > kAtlasHeight) return;  // full: the glyph stays blank
  GLint bound = 0;
  // Layout can reach this between a caller's own texture calls, so the caller's binding is put
  // back afterwards.
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // Rows are w single bytes with no filling; the default alignment of 4 would skew glyphs whose
  // width is not a multiple of 4.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, penX_, penY_, w, h, GL_RED, GL_UNSIGNED_BYTE, made.pixels.data());
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
  g.xoff = static_cast<float>(xoff);
  g.yoff = static_cast<float>(yoff);
  g.w = static_cast<float>(w);
  g.h = static_cast<float>(h);
  g.u0 = static_cast<float>(penX_) / kAtlasWidth;
  g.v0 = static_cast<float>(penY_) / kAtlasHeight;
  g.u1 = static_cast<float>(penX_ + w) / kAtlasWidth;
  g.v1 = static_cast<float>(penY_ + h) / kAtlasHeight;
  penX_ += w + 1;
  rowHeight_ = std::max(rowHeight_, h);
}

const FontAtlas::Glyph& FontAtlas::glyph(char32_t c, bool withPixels) const {
  auto it = glyphs_.find(c);
  if (it == glyphs_.end()) it = glyphs_.find(U'?');
  if (it == glyphs_.end()) {
    static const Glyph kNone;
    return kNone;
  }
  // Passes the found key, not c, so a missing character draws the '?' glyph and shares its place
  // in the texture.
  if (withPixels && !it->second.drawn && face_) draw(it->first, it->second);
  return it->second;
}

float FontAtlas::measure(std::string_view utf8, float px) const {
  float w = 0.f;
  // Sums the same advances layout() moves by, without kerning, so both agree on width; no pixels
  // are made, so no GL is needed.
  for (char32_t c : decodeUtf8(utf8)) w += glyph(c, false).advance;
  return w * px / kBakePx;
}

void FontAtlas::layout(std::string_view utf8, float x, float baseline, float px,
                       const std::function<void(const Quad*, char32_t)>& emit) const {
  float s = px / kBakePx;
  for (char32_t c : decodeUtf8(utf8)) {
    const Glyph& g = glyph(c, true);
    if (g.w > 0.f) {
      float x0 = x + g.xoff * s;
      float top = baseline - g.yoff * s;
      // Screen y goes up but bitmap rows go down, so the lower edge takes v1. At 24 px (s 0.5),
      // baseline 100, yoff -40 and h 50 give a top of 120 and a bottom of 95.
      Quad q{x0, top - g.h * s, x0 + g.w * s, top, g.u0, g.v1, g.u1, g.v0};
      emit(&q, c);
    } else {
      emit(nullptr, c);
    }
    x += g.advance * s;
  }
}

}  // namespace sniper
