// The sky looks the window draws: zenith, horizon and ground colours of the
// gradient, the sun's direction and colour, and the fog colour that blends
// distant objects into the horizon. The scenes name their skies (one per
// environment band); the asset manifest's "skies" maps each name to one of
// these looks, and a name it lacks gets the clear day sky. Header-only and
// free of GL, so the tests check the table.
#pragma once

#include <array>
#include <string_view>

#include "platform/core/Math.h"

namespace sniper::skytable {

struct SkyLook {
  std::string_view name;
  Color zenith;
  Color horizon;
  Color ground;
  Color sun;         // light colour times intensity
  Vec3 towardsSun;   // unit vector from the scene to the sun
  Color fog;
  // Silhouettes of hills and a town drawn into the sky along the horizon
  // (the menus' painted backdrop); 0 for none.
  float skyline = 0.f;
};

inline constexpr Vec3 kHighSun{0.35f, 0.8f, -0.45f};

inline constexpr std::array<SkyLook, 9> kSkies{{
    {"skyline", {0.16f, 0.14f, 0.36f, 1}, {0.98f, 0.58f, 0.3f, 1}, {0.1f, 0.06f, 0.1f, 1},
     {1.1f, 0.7f, 0.45f, 1}, {0.5f, 0.35f, -0.8f}, {0.85f, 0.55f, 0.4f, 1}, 1.f},
    {"night", {0.01f, 0.02f, 0.07f, 1}, {0.08f, 0.11f, 0.2f, 1}, {0.03f, 0.03f, 0.05f, 1},
     {0.35f, 0.4f, 0.6f, 1}, {-0.3f, 0.7f, 0.4f}, {0.06f, 0.08f, 0.14f, 1}},
    {"sunset", {0.18f, 0.22f, 0.45f, 1}, {0.98f, 0.55f, 0.28f, 1}, {0.25f, 0.16f, 0.12f, 1},
     {1.1f, 0.65f, 0.4f, 1}, {0.8f, 0.18f, -0.55f}, {0.85f, 0.55f, 0.4f, 1}},
    {"desert", {0.3f, 0.55f, 0.85f, 1}, {0.93f, 0.85f, 0.68f, 1}, {0.62f, 0.5f, 0.34f, 1},
     {1.15f, 1.05f, 0.85f, 1}, {0.3f, 0.85f, -0.4f}, {0.9f, 0.83f, 0.68f, 1}},
    {"snow", {0.55f, 0.62f, 0.72f, 1}, {0.88f, 0.9f, 0.93f, 1}, {0.8f, 0.82f, 0.86f, 1},
     {0.95f, 0.97f, 1.f, 1}, {0.2f, 0.6f, -0.75f}, {0.86f, 0.88f, 0.92f, 1}},
    {"forest", {0.22f, 0.45f, 0.72f, 1}, {0.68f, 0.8f, 0.78f, 1}, {0.2f, 0.28f, 0.18f, 1},
     {1.f, 0.97f, 0.85f, 1}, kHighSun, {0.6f, 0.72f, 0.68f, 1}},
    {"overcast", {0.42f, 0.45f, 0.5f, 1}, {0.66f, 0.68f, 0.7f, 1}, {0.3f, 0.3f, 0.3f, 1},
     {0.7f, 0.72f, 0.75f, 1}, {0.1f, 0.9f, -0.3f}, {0.62f, 0.64f, 0.66f, 1}},
    {"city", {0.3f, 0.42f, 0.6f, 1}, {0.75f, 0.72f, 0.66f, 1}, {0.28f, 0.27f, 0.26f, 1},
     {1.f, 0.93f, 0.82f, 1}, {0.5f, 0.7f, -0.5f}, {0.7f, 0.68f, 0.63f, 1}},
    {"day", {0.16f, 0.4f, 0.82f, 1}, {0.7f, 0.83f, 0.95f, 1}, {0.35f, 0.38f, 0.33f, 1},
     {1.05f, 1.f, 0.9f, 1}, kHighSun, {0.7f, 0.8f, 0.9f, 1}},
}};

// The look of that name; null when there is none. Skies the scenes name
// reach their look through the asset manifest ("skies").
inline const SkyLook* find(std::string_view look) {
  for (const auto& s : kSkies)
    if (s.name == look) return &s;
  return nullptr;
}

// What a sky the manifest lacks is drawn as.
inline const SkyLook& fallback() { return kSkies.back(); }

}  // namespace sniper::skytable
