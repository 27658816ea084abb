// The optics of a rifle scope as plain maths: magnification against the
// unzoomed view, the field of view for a magnification, and a weapon's
// checked magnification range (its widest zoomed view and its narrowest).
// Bad values (a zero, negative or non-finite field of view, a range that
// is missing or runs the wrong way) come back clamped to usable ones with
// a description of what was wrong, so no division by zero or NaN ever
// reaches a camera. Pure functions: no state, callable from anywhere.
#pragma once

#include <string>

namespace sniper::optics {

// The widest zoomed view: the scope overlay shows at 50 degrees or less.
inline constexpr float kWidestZoomFov = 50.f;
// Narrower than this the view is all noise; no rifle goes past it.
inline constexpr float kNarrowestFov = 1.f;
inline constexpr float kDefaultBaseFov = 60.f;
inline constexpr float kDefaultZoomFov = 40.f;

// How many times larger things look at `fov` than at `baseFov` (degrees).
float magnificationOf(float fov, float baseFov);
// The field of view at which things look `magnification` times larger.
float fovForMagnification(float magnification, float baseFov);

struct ScopeRange {
  float baseFov = kDefaultBaseFov;   // the unzoomed view
  float widestFov = kDefaultZoomFov;  // the scope's lowest magnification
  float narrowestFov = kDefaultZoomFov;
  float minMagnification() const { return magnificationOf(widestFov, baseFov); }
  float maxMagnification() const { return magnificationOf(narrowestFov, baseFov); }
  // `magnification` held inside the range.
  float clamp(float magnification) const;
  // Field of view of a magnification inside the range.
  float fovAt(float magnification) const { return fovForMagnification(clamp(magnification), baseFov); }
};

// A weapon's scope: `zoomFov` its widest zoomed view, `maxMagnification`
// its narrowest step (0: no range given), against the unzoomed
// `baseFov`. `problem`, when given, is set to what had to be mended, or
// cleared when nothing had.
ScopeRange checkedScopeRange(float zoomFov, float maxMagnification, float baseFov,
                             std::string* problem = nullptr);

// A short text of the range for the shop: "SCOPE 2.2x - 4x".
std::string rangeText(const ScopeRange& range);

}  // namespace sniper::optics
