// The drawing of every sprite and icon the UI names, as vector shapes:
// rounded panels and buttons, the lock sign, the coin, the tick, the
// achievement and control icons, the painted menu backdrop, the mission's
// fight cues (hit and kill markers, the red edge, the hurt arrows). One table maps
// a sprite name to its drawing, so adding a sprite is one entry. Drawings
// paint onto a SpriteCanvas (the window's UiPainter, or a recorder in the
// tests) and never a plain rectangle. Header-only and free of GL, so the
// tests walk the table.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/ui/UiLayout.h"

namespace sniper {

// What a drawing paints with. Coordinates are screen pixels, origin at the
// bottom left.
class SpriteCanvas {
 public:
  virtual ~SpriteCanvas() = default;
  virtual void rect(const ScreenRect& r, Color c) = 0;
  // A vertical gradient, `bottom` colour to `top` colour.
  virtual void gradient(const ScreenRect& r, Color bottom, Color top) = 0;
  virtual void disc(Vec2 centre, float radius, Color c) = 0;
  virtual void ring(Vec2 centre, float radius, float thickness, Color c) = 0;
  // The quarter of a disc (or of a ring, when `thickness` > 0) towards the
  // corner (sx, sy), each ±1: (1, 1) is the upper right quarter.
  virtual void quarter(Vec2 centre, float radius, int sx, int sy, Color c, float thickness = 0.f) = 0;
  virtual void triangle(Vec2 a, Vec2 b, Vec2 c, Color col) = 0;
};

namespace spriteart {

// What one drawing is given: its box, its tint (the widget's colour) and,
// for a filled bar, how full it is (0..1).
struct Brush {
  SpriteCanvas& canvas;
  ScreenRect box;
  Color tint;
  float fill = 1.f;
};

using Drawing = void (*)(const Brush&);

// --- Shape helpers ---------------------------------------------------------------

inline Color mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
inline Color alpha(Color c, float a) { return {c.r, c.g, c.b, a}; }
inline Color shade(Color c, float towardsBlack) { return mix(c, Color{0.f, 0.f, 0.f, c.a}, towardsBlack); }
inline Color light(Color c, float towardsWhite) { return mix(c, Color{1.f, 1.f, 1.f, c.a}, towardsWhite); }

inline float cornerRadius(const ScreenRect& r, float share = 0.16f) {
  return std::clamp(std::min(r.w, r.h) * share, 1.f, 26.f);
}

// A filled rectangle with rounded corners; no two parts overlap, so a
// translucent colour stays even.
inline void roundedRect(SpriteCanvas& k, const ScreenRect& r, float radius, Color c) {
  if (r.w <= 0.f || r.h <= 0.f) return;
  const float rad = std::min({radius, r.w * 0.5f, r.h * 0.5f});
  k.rect({r.x + rad, r.y, r.w - 2.f * rad, r.h}, c);
  k.rect({r.x, r.y + rad, rad, r.h - 2.f * rad}, c);
  k.rect({r.x + r.w - rad, r.y + rad, rad, r.h - 2.f * rad}, c);
  k.quarter({r.x + rad, r.y + rad}, rad, -1, -1, c);
  k.quarter({r.x + r.w - rad, r.y + rad}, rad, 1, -1, c);
  k.quarter({r.x + rad, r.y + r.h - rad}, rad, -1, 1, c);
  k.quarter({r.x + r.w - rad, r.y + r.h - rad}, rad, 1, 1, c);
}

// The outline of a rounded rectangle, `t` thick, inside `r`.
inline void roundedFrame(SpriteCanvas& k, const ScreenRect& r, float radius, float t, Color c) {
  if (r.w <= 0.f || r.h <= 0.f || t <= 0.f) return;
  const float rad = std::max(std::min({radius, r.w * 0.5f, r.h * 0.5f}), t);
  k.rect({r.x + rad, r.y, r.w - 2.f * rad, t}, c);
  k.rect({r.x + rad, r.y + r.h - t, r.w - 2.f * rad, t}, c);
  k.rect({r.x, r.y + rad, t, r.h - 2.f * rad}, c);
  k.rect({r.x + r.w - t, r.y + rad, t, r.h - 2.f * rad}, c);
  k.quarter({r.x + rad, r.y + rad}, rad, -1, -1, c, t);
  k.quarter({r.x + r.w - rad, r.y + rad}, rad, 1, -1, c, t);
  k.quarter({r.x + rad, r.y + r.h - rad}, rad, -1, 1, c, t);
  k.quarter({r.x + r.w - rad, r.y + r.h - rad}, rad, 1, 1, c, t);
}

// A straight stroke from a to b, `width` wide.
inline void line(SpriteCanvas& k, Vec2 a, Vec2 b, float width, Color c) {
  Vec2 d = b - a;
  const float len = std::sqrt(d.x * d.x + d.y * d.y);
  if (len <= 0.f) return;
  const Vec2 n = Vec2(-d.y, d.x) * (width * 0.5f / len);
  k.triangle(a + n, b + n, b - n, c);
  k.triangle(a + n, b - n, a - n, c);
}

// A stroke with round ends.
inline void stroke(SpriteCanvas& k, Vec2 a, Vec2 b, float width, Color c) {
  line(k, a, b, width, c);
  k.disc(a, width * 0.5f, c);
  k.disc(b, width * 0.5f, c);
}

// A regular star of `points` points.
inline void star(SpriteCanvas& k, Vec2 centre, float outer, float inner, int points, Color c) {
  constexpr float kPi = 3.14159265f;
  for (int i = 0; i < points * 2; ++i) {
    const float a0 = kPi * 0.5f + static_cast<float>(i) * kPi / static_cast<float>(points);
    const float a1 = a0 + kPi / static_cast<float>(points);
    const float r0 = i % 2 == 0 ? outer : inner, r1 = i % 2 == 0 ? inner : outer;
    k.triangle(centre, centre + Vec2(std::cos(a0), std::sin(a0)) * r0,
               centre + Vec2(std::cos(a1), std::sin(a1)) * r1, c);
  }
}

// The square of side `share` × the box's shorter side, centred in it.
inline ScreenRect iconSquare(const ScreenRect& r, float share = 1.f) {
  const float s = std::min(r.w, r.h) * share;
  const Vec2 c = r.centre();
  return {c.x - s * 0.5f, c.y - s * 0.5f, s, s};
}

// A padlock filling square `q`.
inline void padlock(SpriteCanvas& k, const ScreenRect& q, Color body, Color hole) {
  const float s = q.w;
  const Vec2 c = q.centre();
  const float t = s * 0.1f;
  const float shackleR = s * 0.22f;
  const Vec2 top{c.x, c.y + s * 0.08f};
  k.quarter(top, shackleR, -1, 1, body, t);
  k.quarter(top, shackleR, 1, 1, body, t);
  k.rect({top.x - shackleR, top.y - s * 0.12f, t, s * 0.12f}, body);
  k.rect({top.x + shackleR - t, top.y - s * 0.12f, t, s * 0.12f}, body);
  const ScreenRect box{c.x - s * 0.32f, q.y + s * 0.1f, s * 0.64f, s * 0.46f};
  roundedRect(k, box, s * 0.07f, body);
  const Vec2 key{c.x, box.y + box.h * 0.58f};
  k.disc(key, s * 0.06f, hole);
  k.triangle({key.x - s * 0.035f, key.y}, {key.x + s * 0.035f, key.y}, {key.x, box.y + box.h * 0.2f}, hole);
}

// A check mark in square `q`.
inline void checkMark(SpriteCanvas& k, const ScreenRect& q, float width, Color c) {
  const Vec2 a{q.x + q.w * 0.22f, q.y + q.h * 0.52f};
  const Vec2 b{q.x + q.w * 0.42f, q.y + q.h * 0.3f};
  const Vec2 e{q.x + q.w * 0.8f, q.y + q.h * 0.72f};
  stroke(k, a, b, width, c);
  stroke(k, b, e, width, c);
}

// --- The drawings -----------------------------------------------------------------

inline void panel(const Brush& b) {
  const float rad = cornerRadius(b.box, 0.08f);
  roundedRect(b.canvas, b.box, rad, b.tint);
  // A fine lighter rim gives the panel an edge against what lies behind.
  roundedFrame(b.canvas, b.box, rad, std::max(1.f, std::min(b.box.w, b.box.h) * 0.006f),
               alpha(light(b.tint, 0.35f), 0.6f * b.tint.a));
}

inline void button(const Brush& b) {
  const float rad = cornerRadius(b.box);
  const float rim = std::clamp(std::min(b.box.w, b.box.h) * 0.04f, 1.f, 4.f);
  roundedRect(b.canvas, b.box, rad, alpha(shade(b.tint, 0.55f), b.tint.a * 0.92f));
  // Lit from above: the upper half a shade lighter.
  const ScreenRect upper{b.box.x + rim, b.box.y + b.box.h * 0.5f, b.box.w - 2.f * rim, b.box.h * 0.5f - rim};
  roundedRect(b.canvas, upper, std::max(rad - rim, 1.f), alpha(light(b.tint, 0.4f), 0.12f * b.tint.a));
  roundedFrame(b.canvas, b.box, rad, rim, b.tint);
}

inline void buttonSelected(const Brush& b) {
  button(b);
  // The chosen option wears a gold frame just outside its button.
  const float gap = std::clamp(std::min(b.box.w, b.box.h) * 0.06f, 2.f, 8.f);
  const ScreenRect outer{b.box.x - gap, b.box.y - gap, b.box.w + 2.f * gap, b.box.h + 2.f * gap};
  roundedFrame(b.canvas, outer, cornerRadius(b.box) + gap, gap * 0.75f, Color{1.f, 0.8f, 0.2f, b.tint.a});
}

// A round-ended pill (the SKIP prompt's back).
inline void pill(const Brush& b) { roundedRect(b.canvas, b.box, b.box.h * 0.5f, b.tint); }

// A draining or filling bar: a rounded track and its rounded fill.
inline void bar(const Brush& b) {
  const float rad = b.box.h * 0.5f;
  roundedRect(b.canvas, b.box, rad, alpha(shade(b.tint, 0.7f), b.tint.a * 0.6f));
  const float f = std::clamp(b.fill, 0.f, 1.f);
  if (f <= 0.f) return;
  roundedRect(b.canvas, {b.box.x, b.box.y, std::max(b.box.w * f, b.box.h), b.box.h}, rad, b.tint);
}

// A locked item: a dark veil in the tint over the whole box and a padlock.
inline void lock(const Brush& b) {
  roundedRect(b.canvas, b.box, cornerRadius(b.box), b.tint);
  const Color metal{0.93f, 0.86f, 0.62f, std::min(1.f, b.tint.a * 1.4f)};
  padlock(b.canvas, iconSquare(b.box, 0.5f), metal, alpha(shade(metal, 0.8f), metal.a));
}

// A locked mission tile: the veil of `lock`, the padlock in the top right
// corner clear of the tile's number.
inline void levelLocked(const Brush& b) {
  roundedRect(b.canvas, b.box, cornerRadius(b.box), b.tint);
  const Color metal{0.93f, 0.86f, 0.62f, std::min(1.f, b.tint.a * 1.4f)};
  const float s = std::min(b.box.w, b.box.h) * 0.3f;
  padlock(b.canvas, {b.box.x + b.box.w - s * 1.1f, b.box.y + b.box.h - s * 1.1f, s, s}, metal,
          alpha(shade(metal, 0.8f), metal.a));
}

inline void tick(const Brush& b) {
  const ScreenRect q = iconSquare(b.box);
  b.canvas.disc(q.centre(), q.w * 0.5f, b.tint);
  checkMark(b.canvas, iconSquare(b.box, 0.8f), q.w * 0.12f, Color{1.f, 1.f, 1.f, b.tint.a});
}

inline void coin(const Brush& b) {
  const ScreenRect q = iconSquare(b.box);
  const Vec2 c = q.centre();
  const float r = q.w * 0.5f;
  b.canvas.disc(c, r, shade(b.tint, 0.35f));
  b.canvas.disc(c + Vec2(0.f, r * 0.06f), r * 0.9f, b.tint);
  b.canvas.ring(c + Vec2(0.f, r * 0.06f), r * 0.72f, r * 0.08f, shade(b.tint, 0.25f));
  star(b.canvas, c + Vec2(0.f, r * 0.06f), r * 0.45f, r * 0.2f, 5, light(b.tint, 0.45f));
}

// A sniper's reticle: a ring, four posts and a centre dot.
inline void reticle(const Brush& b) {
  const ScreenRect q = iconSquare(b.box);
  const Vec2 c = q.centre();
  const float r = q.w * 0.5f;
  const float t = std::max(1.5f, r * 0.07f);
  b.canvas.ring(c, r * 0.7f, t, b.tint);
  b.canvas.rect({c.x - r, c.y - t * 0.5f, r * 0.55f, t}, b.tint);
  b.canvas.rect({c.x + r * 0.45f, c.y - t * 0.5f, r * 0.55f, t}, b.tint);
  b.canvas.rect({c.x - t * 0.5f, c.y - r, t, r * 0.55f}, b.tint);
  b.canvas.rect({c.x - t * 0.5f, c.y + r * 0.45f, t, r * 0.55f}, b.tint);
  b.canvas.disc(c, t, b.tint);
}

// An open-sight crosshair: four strokes round a gap, and a dot.
inline void crosshair(const Brush& b) {
  const ScreenRect q = iconSquare(b.box);
  const Vec2 c = q.centre();
  const float r = q.w * 0.5f;
  const float t = std::max(1.5f, r * 0.1f);
  for (Vec2 d : {Vec2(1.f, 0.f), Vec2(-1.f, 0.f), Vec2(0.f, 1.f), Vec2(0.f, -1.f)})
    stroke(b.canvas, c + d * (r * 0.35f), c + d * (r * 0.95f), t, b.tint);
  b.canvas.disc(c, t * 0.8f, b.tint);
}

// Fast forward: two arrow heads and a bar.
inline void iconSkip(const Brush& b) {
  const ScreenRect q = iconSquare(b.box, 0.9f);
  const float x = q.x, y = q.y, s = q.w;
  b.canvas.triangle({x, y + s * 0.15f}, {x + s * 0.42f, y + s * 0.5f}, {x, y + s * 0.85f}, b.tint);
  b.canvas.triangle({x + s * 0.38f, y + s * 0.15f}, {x + s * 0.8f, y + s * 0.5f}, {x + s * 0.38f, y + s * 0.85f}, b.tint);
  b.canvas.rect({x + s * 0.84f, y + s * 0.15f, s * 0.14f, s * 0.7f}, b.tint);
}

// Achievement medallions: a disc in the tint with a symbol for what it
// rewards.
inline void medallion(const Brush& b, ScreenRect& inner, Color& ink) {
  const ScreenRect q = iconSquare(b.box);
  b.canvas.disc(q.centre(), q.w * 0.5f, shade(b.tint, 0.3f));
  b.canvas.disc(q.centre(), q.w * 0.44f, b.tint);
  inner = iconSquare(b.box, 0.62f);
  ink = Color{0.12f, 0.1f, 0.08f, b.tint.a};
}

inline void achKill(const Brush& b) {
  ScreenRect q;
  Color ink;
  medallion(b, q, ink);
  Brush sight{b.canvas, q, ink};
  reticle(sight);
}

inline void achMission(const Brush& b) {
  ScreenRect q;
  Color ink;
  medallion(b, q, ink);
  const float s = q.w;
  b.canvas.rect({q.x + s * 0.2f, q.y, s * 0.09f, s}, ink);  // the pole
  b.canvas.triangle({q.x + s * 0.29f, q.y + s}, {q.x + s * 0.95f, q.y + s * 0.78f}, {q.x + s * 0.29f, q.y + s * 0.52f}, ink);
}

inline void achFinalShot(const Brush& b) {
  ScreenRect q;
  Color ink;
  medallion(b, q, ink);
  const float s = q.w;
  const Vec2 c = q.centre();
  // A round in flight: casing, ogive, and three speed lines.
  b.canvas.rect({c.x - s * 0.2f, c.y - s * 0.12f, s * 0.38f, s * 0.24f}, ink);
  b.canvas.triangle({c.x + s * 0.18f, c.y - s * 0.12f}, {c.x + s * 0.5f, c.y}, {c.x + s * 0.18f, c.y + s * 0.12f}, ink);
  for (int i = -1; i <= 1; ++i)
    stroke(b.canvas, {c.x - s * 0.5f, c.y + s * 0.22f * static_cast<float>(i)},
           {c.x - s * 0.3f, c.y + s * 0.22f * static_cast<float>(i)}, s * 0.06f, ink);
}

inline void achShop(const Brush& b) {
  ScreenRect q;
  Color ink;
  medallion(b, q, ink);
  const float s = q.w;
  // A shopping bag with its handle.
  roundedRect(b.canvas, {q.x + s * 0.15f, q.y + s * 0.05f, s * 0.7f, s * 0.6f}, s * 0.08f, ink);
  b.canvas.quarter({q.x + s * 0.5f, q.y + s * 0.65f}, s * 0.2f, -1, 1, ink, s * 0.07f);
  b.canvas.quarter({q.x + s * 0.5f, q.y + s * 0.65f}, s * 0.2f, 1, 1, ink, s * 0.07f);
}

inline void achDaily(const Brush& b) {
  ScreenRect q;
  Color ink;
  medallion(b, q, ink);
  const float s = q.w;
  // A calendar leaf with rings and a marked day.
  roundedFrame(b.canvas, {q.x + s * 0.08f, q.y + s * 0.05f, s * 0.84f, s * 0.75f}, s * 0.08f, s * 0.07f, ink);
  b.canvas.rect({q.x + s * 0.08f, q.y + s * 0.6f, s * 0.84f, s * 0.2f}, ink);
  b.canvas.rect({q.x + s * 0.25f, q.y + s * 0.75f, s * 0.08f, s * 0.2f}, ink);
  b.canvas.rect({q.x + s * 0.67f, q.y + s * 0.75f, s * 0.08f, s * 0.2f}, ink);
  checkMark(b.canvas, {q.x + s * 0.25f, q.y + s * 0.1f, s * 0.5f, s * 0.5f}, s * 0.08f, ink);
}

inline void achStreak(const Brush& b) {
  ScreenRect q;
  Color ink;
  medallion(b, q, ink);
  star(b.canvas, q.centre(), q.w * 0.5f, q.w * 0.22f, 7, ink);
}

inline void achTimed(const Brush& b) {
  ScreenRect q;
  Color ink;
  medallion(b, q, ink);
  const Vec2 c = q.centre();
  const float s = q.w;
  b.canvas.ring(c, s * 0.48f, s * 0.09f, ink);
  stroke(b.canvas, c, c + Vec2(0.f, s * 0.3f), s * 0.08f, ink);
  stroke(b.canvas, c, c + Vec2(s * 0.22f, -s * 0.1f), s * 0.08f, ink);
}

inline void achievementLocked(const Brush& b) {
  const ScreenRect q = iconSquare(b.box);
  b.canvas.disc(q.centre(), q.w * 0.5f, shade(b.tint, 0.3f));
  b.canvas.disc(q.centre(), q.w * 0.44f, b.tint);
  padlock(b.canvas, iconSquare(b.box, 0.55f), shade(b.tint, 0.6f), light(b.tint, 0.3f));
}

// Daily reward tiles: claimed (with a tick), due (with a glow), to come.
inline void rewardClaimed(const Brush& b) {
  roundedRect(b.canvas, b.box, cornerRadius(b.box), b.tint);
  const float s = std::min(b.box.w, b.box.h) * 0.3f;
  const ScreenRect corner{b.box.x + b.box.w - s * 1.1f, b.box.y + b.box.h - s * 1.1f, s, s};
  b.canvas.disc(corner.centre(), s * 0.5f, Color{1.f, 1.f, 1.f, b.tint.a});
  checkMark(b.canvas, corner, s * 0.14f, shade(b.tint, 0.3f));
}

inline void rewardDue(const Brush& b) {
  const float rad = cornerRadius(b.box);
  roundedRect(b.canvas, b.box, rad, b.tint);
  roundedFrame(b.canvas, b.box, rad, std::max(2.f, std::min(b.box.w, b.box.h) * 0.05f),
               Color{1.f, 0.85f, 0.3f, b.tint.a});
}

inline void rewardLocked(const Brush& b) {
  roundedRect(b.canvas, b.box, cornerRadius(b.box), b.tint);
  const float s = std::min(b.box.w, b.box.h) * 0.26f;
  padlock(b.canvas, {b.box.x + b.box.w - s * 1.15f, b.box.y + b.box.h - s * 1.15f, s, s},
          alpha(light(b.tint, 0.5f), b.tint.a * 0.8f), shade(b.tint, 0.4f));
}

// The dim behind a dialog: darker towards the edges.
inline void scrim(const Brush& b) {
  const ScreenRect& r = b.box;
  b.canvas.gradient({r.x, r.y, r.w, r.h * 0.5f}, b.tint, alpha(b.tint, b.tint.a * 0.8f));
  b.canvas.gradient({r.x, r.y + r.h * 0.5f, r.w, r.h * 0.5f}, alpha(b.tint, b.tint.a * 0.8f), b.tint);
}

// The painted backdrop of the menus: a dusk sky over far hills and the
// silhouetted skyline of a town, the sun low between them. The tint
// colours the sky's top.
inline void backdrop(const Brush& b) {
  const ScreenRect& r = b.box;
  const Color top = b.tint;
  // Kept dusky, so the menus' text reads over it.
  const Color glow{0.62f, 0.34f, 0.22f, 1.f};
  const Color haze{0.32f, 0.18f, 0.22f, 1.f};
  b.canvas.gradient({r.x, r.y + r.h * 0.45f, r.w, r.h * 0.55f}, glow, top);
  b.canvas.gradient({r.x, r.y, r.w, r.h * 0.45f}, haze, glow);
  b.canvas.disc({r.x + r.w * 0.68f, r.y + r.h * 0.42f}, r.h * 0.08f, Color{0.95f, 0.7f, 0.42f, 1.f});
  // Far hills: wide, low, overlapping slopes.
  const Color hills{0.22f, 0.12f, 0.18f, 1.f};
  const float base = r.y + r.h * 0.2f;
  b.canvas.rect({r.x, r.y, r.w, base - r.y + 1.f}, hills);
  for (int i = 0; i < 7; ++i) {
    const float cx = r.x + r.w * (static_cast<float>(i) + 0.1f) / 6.f;
    const float h = r.h * (0.07f + 0.035f * static_cast<float>((i * 5) % 3));
    const float left = std::max(r.x, cx - r.w * 0.22f), right = std::min(r.x + r.w, cx + r.w * 0.22f);
    b.canvas.triangle({left, base}, {cx, base + h}, {right, base}, hills);
  }
  // The town: blocks of varied height side by side, some with a roof
  // point or a mast.
  const Color town{0.08f, 0.05f, 0.08f, 1.f};
  const float ground = r.y + r.h * 0.1f;
  b.canvas.rect({r.x, r.y, r.w, ground - r.y + 1.f}, town);
  constexpr int kBlocks = 40;
  float x = r.x;
  for (int i = 0; i < kBlocks && x < r.x + r.w; ++i) {
    const unsigned hash = (static_cast<unsigned>(i) + 11u) * 2654435761u;
    const float w = r.w * (0.022f + 0.012f * static_cast<float>((hash >> 8) % 4));
    const float h = r.h * (0.04f + 0.03f * static_cast<float>((hash >> 12) % 6));
    b.canvas.rect({x - 0.5f, ground, w + 1.f, h}, town);
    if ((hash >> 16) % 4 == 0)
      b.canvas.triangle({x, ground + h}, {x + w * 0.5f, ground + h + w * 0.45f}, {x + w, ground + h}, town);
    else if ((hash >> 16) % 4 == 1)
      b.canvas.rect({x + w * 0.45f, ground + h, std::max(1.f, w * 0.08f), h * 0.4f}, town);
    x += w;
  }
}

// --- The mission's fight cues ------------------------------------------------------

// Four strokes pointing at the centre, clear of it, on a dark edge: a hit.
inline void crossMarker(const Brush& b, float thickness) {
  const ScreenRect q = iconSquare(b.box);
  const Vec2 c = q.centre();
  const float r = q.w * 0.5f, t = std::max(2.f, r * thickness);
  for (Vec2 d : {Vec2(1.f, 1.f), Vec2(-1.f, 1.f), Vec2(1.f, -1.f), Vec2(-1.f, -1.f)}) {
    const Vec2 u = d * 0.7071f;
    line(b.canvas, c + u * (r * 0.35f), c + u * r, t * 1.8f, Color{0.f, 0.f, 0.f, b.tint.a * 0.45f});
    line(b.canvas, c + u * (r * 0.35f), c + u * r, t, b.tint);
  }
}
inline void hitMarker(const Brush& b) { crossMarker(b, 0.1f); }
// A kill: the same cross, thicker, with a ring round it.
inline void killMarker(const Brush& b) {
  crossMarker(b, 0.16f);
  const ScreenRect q = iconSquare(b.box);
  b.canvas.ring(q.centre(), q.w * 0.36f, std::max(1.5f, q.w * 0.05f), b.tint);
}

// The tint strongest at the box's edges, fading inwards in mitred bands.
inline void edgeTint(const Brush& b) {
  const ScreenRect& r = b.box;
  constexpr int kBands = 20;
  const float band = std::min(r.w, r.h) * 0.22f / kBands;
  for (int i = 0; i < kBands; ++i) {
    const float a = b.tint.a * (1.f - static_cast<float>(i) / kBands) * (1.f - static_cast<float>(i) / kBands);
    const Color c = alpha(b.tint, a);
    const float o = band * static_cast<float>(i), n = o + band;
    const Vec2 bl0{r.x + o, r.y + o}, br0{r.x + r.w - o, r.y + o}, tr0{r.x + r.w - o, r.y + r.h - o},
        tl0{r.x + o, r.y + r.h - o};
    const Vec2 bl1{r.x + n, r.y + n}, br1{r.x + r.w - n, r.y + n}, tr1{r.x + r.w - n, r.y + r.h - n},
        tl1{r.x + n, r.y + r.h - n};
    for (auto [p0, p1, q1, q0] : {std::array{bl0, br0, br1, bl1}, std::array{br0, tr0, tr1, br1},
                                  std::array{tr0, tl0, tl1, tr1}, std::array{tl0, bl0, bl1, tl1}}) {
      b.canvas.triangle(p0, p1, q1, c);
      b.canvas.triangle(p0, q1, q0, c);
    }
  }
}

// A wedge pointing out from the screen's middle, toward (dx, dy): where a
// shot at the player came from.
template <int Dx, int Dy>
inline void hurtArrow(const Brush& b) {
  const ScreenRect q = iconSquare(b.box);
  const Vec2 m = q.centre();
  const float len = std::sqrt(static_cast<float>(Dx * Dx + Dy * Dy));
  const Vec2 d{static_cast<float>(Dx) / len, static_cast<float>(Dy) / len};
  const Vec2 side{-d.y, d.x};
  const float r = q.w * 0.5f;
  const Vec2 tip = m + d * r, back = m - d * (r * 0.6f), notch = m - d * (r * 0.2f);
  b.canvas.triangle(tip, back + side * (r * 0.9f), notch, b.tint);
  b.canvas.triangle(tip, notch, back - side * (r * 0.9f), b.tint);
}

// What shows for a name nobody drew: a magenta cross, loud on purpose.
inline void missing(const Brush& b) {
  const Color m{1.f, 0.f, 1.f, 1.f};
  const float t = std::max(2.f, std::min(b.box.w, b.box.h) * 0.08f);
  line(b.canvas, {b.box.x, b.box.y}, {b.box.x + b.box.w, b.box.y + b.box.h}, t, m);
  line(b.canvas, {b.box.x, b.box.y + b.box.h}, {b.box.x + b.box.w, b.box.y}, t, m);
}

struct Entry {
  std::string_view name;
  Drawing draw;
};

// Every sprite the UI may name. Keep sorted by name.
inline constexpr std::array kDrawings{
    Entry{"ach_daily", achDaily},
    Entry{"ach_finalshot", achFinalShot},
    Entry{"ach_kill", achKill},
    Entry{"ach_mission", achMission},
    Entry{"ach_shop", achShop},
    Entry{"ach_streak", achStreak},
    Entry{"ach_timed", achTimed},
    Entry{"achievement_locked", achievementLocked},
    Entry{"backdrop", backdrop},
    Entry{"bar", bar},
    Entry{"button", button},
    Entry{"button_selected", buttonSelected},
    Entry{"button_unselected", button},
    Entry{"coin", coin},
    Entry{"crosshair", crosshair},
    Entry{"edgetint", edgeTint},
    Entry{"hitmarker", hitMarker},
    Entry{"hurtarrow_e", hurtArrow<1, 0>},
    Entry{"hurtarrow_n", hurtArrow<0, 1>},
    Entry{"hurtarrow_ne", hurtArrow<1, 1>},
    Entry{"hurtarrow_nw", hurtArrow<-1, 1>},
    Entry{"hurtarrow_s", hurtArrow<0, -1>},
    Entry{"hurtarrow_se", hurtArrow<1, -1>},
    Entry{"hurtarrow_sw", hurtArrow<-1, -1>},
    Entry{"hurtarrow_w", hurtArrow<-1, 0>},
    Entry{"icon_skip", iconSkip},
    Entry{"killmarker", killMarker},
    Entry{"level_locked", levelLocked},
    Entry{"lock", lock},
    Entry{"missing", missing},
    Entry{"panel", panel},
    Entry{"pill", pill},
    Entry{"reticle", reticle},
    Entry{"reward_claimed", rewardClaimed},
    Entry{"reward_due", rewardDue},
    Entry{"reward_locked", rewardLocked},
    Entry{"scrim", scrim},
    Entry{"tick", tick},
};

// Sprites drawn over the whole screen wherever their widget sits (their
// widget's rect only says where it catches presses).
inline constexpr std::array<std::string_view, 1> kFillTheScreen{"backdrop"};

// Sprites the window draws itself rather than from this table (the rifle
// scope, whose black mask the painter cuts).
inline constexpr std::array<std::string_view, 1> kDrawnByTheWindow{"scope"};

// The drawing of `sprite`, or null when the UI names a sprite nobody drew.
inline Drawing find(std::string_view sprite) {
  auto it = std::lower_bound(kDrawings.begin(), kDrawings.end(), sprite,
                             [](const Entry& e, std::string_view n) { return e.name < n; });
  return it != kDrawings.end() && it->name == sprite ? it->draw : nullptr;
}

}  // namespace spriteart
}  // namespace sniper
