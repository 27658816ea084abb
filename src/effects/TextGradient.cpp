// The gradient ramp over a UI mesh.
#include "effects/TextGradient.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

namespace sniper {

namespace {
std::uint8_t mix(std::uint8_t end, std::uint8_t start, float t) {
  float e = end;
  float v = e + (static_cast<float>(start) - e) * t;
  return static_cast<std::uint8_t>(std::clamp(static_cast<int>(v), 0, 255));
}
}  // namespace

void TextGradient::modifyMesh(UiMesh& mesh) {
  if (!isActiveAndEnabled() || mesh.vertexCount() == 0) return;
  int axis;
  switch (GradientType) {
    case Type::Vertical: axis = 1; break;
    case Type::Horizontal: axis = 0; break;
    default: return;
  }

  // The extent is that of what is drawn: the triangle list, not the raw
  // vertices (a vertex no triangle uses does not stretch the ramp).
  const auto drawn = mesh.triangleStream();
  if (drawn.empty()) return;
  float min = drawn[0].position[axis];
  float max = min;
  for (const auto& v : drawn) {
    min = std::min(min, v.position[axis]);
    max = std::max(max, v.position[axis]);
  }
  // A graphic with no extent along the axis sits at the start of the ramp:
  // EndColor, still shifted by Offset.
  float s = 1.f / (max - min);
  if (!std::isfinite(s)) s = 0.f;

  const std::size_t count = mesh.vertexCount();
  for (std::size_t i = 0; i < count; ++i) {
    UiVertex v = mesh.vertex(i);
    float t = s * (v.position[axis] - min) - Offset;
    t = t > 0.f ? (t < 1.f ? t : 1.f) : 0.f;  // also maps NaN to 0
    v.color = {mix(EndColor.r, StartColor.r, t), mix(EndColor.g, StartColor.g, t),
               mix(EndColor.b, StartColor.b, t), mix(EndColor.a, StartColor.a, t)};
    mesh.setVertex(i, v);
  }
}

std::size_t TextGradient::settingsHash() const {
  auto pack = [](Color32 c) {
    return std::uint32_t{c.r} << 24 | std::uint32_t{c.g} << 16 | std::uint32_t{c.b} << 8 | c.a;
  };
  std::uint32_t offsetBits;
  std::memcpy(&offsetBits, &Offset, sizeof offsetBits);
  std::size_t h = static_cast<std::size_t>(GradientType);
  for (std::uint32_t part : {offsetBits, pack(StartColor), pack(EndColor)}) h = h * 1000003u ^ part;
  return h;
}

}  // namespace sniper
