// Object layers as the physics queries see them. A layer mask has bit
// (1 << layer) set for every layer a query may hit. Layer 2 is reserved for
// objects that ray casts, sweeps and overlaps skip unless a mask names it.
#pragma once

#include <cstdint>

namespace sniper {

using LayerMask = std::uint32_t;

namespace layers {
inline constexpr int Default = 0;
inline constexpr int TransparentFX = 1;
inline constexpr int IgnoreRaycast = 2;
inline constexpr int Water = 4;
inline constexpr int UI = 5;
// The first-person player's own collider (its rifle's ray skips it).
inline constexpr int Player = 11;
// Enemy body parts, alive or ragdolled (their own sight rays skip them).
inline constexpr int Npc = 13;

inline constexpr LayerMask bit(int layer) { return LayerMask{1} << layer; }
inline constexpr LayerMask All = ~LayerMask{0};
// What every query hits unless told otherwise: all but IgnoreRaycast.
inline constexpr LayerMask DefaultQuery = All & ~bit(IgnoreRaycast);
}  // namespace layers

}  // namespace sniper
