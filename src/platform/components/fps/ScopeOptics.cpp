// Scope maths: magnification, field of view and checked ranges.
#include "platform/components/fps/ScopeOptics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace sniper::optics {
namespace {

// Turns fields of view into magnifications and back through the tangent of half the angle, because
// apparent size follows that tangent and not the angle itself. A checked range stores angles only,
// and its lowest and highest magnification are worked out from them on each call. The range check
// mends its inputs first, then derives the narrow end from the mended wide end, so its steps
// cannot be reordered.
float halfTan(float fovDegrees) { return std::tan(fovDegrees * 0.5f * 3.14159265f / 180.f); }

bool usableFov(float fov) { return std::isfinite(fov) && fov > 0.f && fov < 180.f; }

std::string number(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

std::string magnificationText(float m) {
  char buf[16];
  // Whole steps read as "4x", the rest with one decimal: "2.2x".
  if (std::fabs(m - std::round(m)) < 0.05f) std::snprintf(buf, sizeof buf, "%.0fx", static_cast<double>(m));
  else std::snprintf(buf, sizeof buf, "%.1fx", static_cast<double>(m));
  return buf;
}

}  // namespace

// At 40 degrees against 60 this is tan 30 / tan 20, 0.577 / 0.364, about 1.59. An unusable angle
// on either side gives 1.
float magnificationOf(float fov, float baseFov) {
  if (!usableFov(fov) || !usableFov(baseFov)) return 1.f;
  return halfTan(baseFov) / halfTan(fov);
}

float fovForMagnification(float magnification, float baseFov) {
  if (!usableFov(baseFov)) baseFov = kDefaultBaseFov;
  if (!std::isfinite(magnification) || magnification <= 0.f) magnification = 1.f;
  return 2.f * std::atan(halfTan(baseFov) / magnification) * 180.f / 3.14159265f;
}

float ScopeRange::clamp(float magnification) const {
  const float lo = minMagnification(), hi = maxMagnification();
  if (!std::isfinite(magnification)) return lo;
  // The upper bound is raised to lo because rounding can leave hi a hair below it, and std::clamp
  // needs ordered bounds.
  return std::clamp(magnification, lo, std::max(lo, hi));
}

ScopeRange checkedScopeRange(float zoomFov, float maxMagnification, float baseFov,
                             std::string* problem) {
  std::string what;
  auto note = [&](const std::string& s) { what += (what.empty() ? "" : "; ") + s; };
  ScopeRange r;
  if (usableFov(baseFov)) {
    r.baseFov = baseFov;
  } else {
    note("unzoomed field of view " + number(baseFov) + " is unusable, using " + number(kDefaultBaseFov));
  }
  if (!usableFov(zoomFov)) {
    note("zoomed field of view " + number(zoomFov) + " is unusable, using " + number(kDefaultZoomFov));
    zoomFov = kDefaultZoomFov;
  }
  // Capping at the base view keeps the lowest step from shrinking things: 45 zoomed against a base
  // of 42 becomes 42, magnification 1.
  r.widestFov = std::clamp(zoomFov, kNarrowestFov, std::min(kWidestZoomFov, r.baseFov));
  r.narrowestFov = r.widestFov;
  const float widest = r.minMagnification();
  const float limit = magnificationOf(kNarrowestFov, r.baseFov);
  if (maxMagnification == 0.f) {
    // The 0.999 below lets a maximum equal to the widest step pass despite rounding.
    note("no magnification range, the scope keeps one step " + magnificationText(widest));
  } else if (!std::isfinite(maxMagnification) || maxMagnification < widest * 0.999f) {
    note("magnification range up to " + number(maxMagnification) + "x is below the widest step " +
         magnificationText(widest) + ", the scope keeps one step");
  } else {
    r.narrowestFov = fovForMagnification(std::min(maxMagnification, limit), r.baseFov);
  }
  if (problem) *problem = what;
  return r;
}

std::string rangeText(const ScopeRange& range) {
  const float lo = range.minMagnification(), hi = range.maxMagnification();
  if (hi - lo < 0.05f) return "SCOPE " + magnificationText(lo);
  return "SCOPE " + magnificationText(lo) + " - " + magnificationText(hi);
}

}  // namespace sniper::optics
