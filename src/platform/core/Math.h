// Vector maths shared by the platform and the scripts, on glm.
// Conventions: Y up, +Z forward, +X right (left-handed), angles in degrees,
// Euler angles applied Z, then X, then Y (q = qY * qX * qZ).
#pragma once

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace sniper {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;

inline constexpr Vec3 kForward{0.f, 0.f, 1.f};
inline constexpr Vec3 kUp{0.f, 1.f, 0.f};
inline constexpr Vec3 kRight{1.f, 0.f, 0.f};

inline Quat identityQuat() { return Quat(1.f, 0.f, 0.f, 0.f); }

// Rotation from Euler angles in degrees (x = pitch, y = yaw, z = roll).
Quat eulerToQuat(const Vec3& degrees);
// Euler angles in degrees, each in [0, 360), decomposed in the same order.
Vec3 quatToEuler(const Quat& q);
Quat angleAxis(float degrees, const Vec3& axis);
// Orientation whose forward axis points along `forward` with `up` as up.
// A zero direction leaves the identity (the caller keeps its orientation).
Quat lookRotation(const Vec3& forward, const Vec3& up = kUp);

inline float length(const Vec3& v) { return glm::length(v); }
inline float distance(const Vec3& a, const Vec3& b) { return glm::length(a - b); }
// Unit vector, or zero for a (near) zero vector instead of NaNs.
inline Vec3 normalizedOrZero(const Vec3& v) {
  float len = glm::length(v);
  return len > 1e-20f ? v / len : Vec3(0.f);
}

// Distance from `p` to the nearest point of the segment from `a` to `b`;
// for a = b exactly distance(p, b).
inline float distanceToSegment(const Vec3& p, const Vec3& a, const Vec3& b) {
  const Vec3 ab = b - a;
  const float lengthSquared = glm::dot(ab, ab);
  if (!(lengthSquared > 0.f)) return distance(p, b);
  const float t = std::clamp(glm::dot(p - a, ab) / lengthSquared, 0.f, 1.f);
  return distance(p, a + ab * t);
}

// `current` moved towards `target` by at most `maxStep` (never past it).
inline float moveTowards(float current, float target, float maxStep) {
  const float diff = target - current;
  return std::abs(diff) <= maxStep ? target : current + std::copysign(maxStep, diff);
}

// RGBA colour, floats 0..1.
struct Color {
  float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
  friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace sniper
