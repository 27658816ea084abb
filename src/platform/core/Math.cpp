// Euler angle conversions and look rotations in the game's axis conventions.
#include "platform/core/Math.h"

#include <cmath>

namespace sniper {

namespace {
float wrap360(float deg) {
  float r = std::fmod(deg, 360.f);
  if (r < 0.f) r += 360.f;
  if (r >= 360.f) r -= 360.f;
  return r;
}
}  // namespace

Quat angleAxis(float degrees, const Vec3& axis) {
  return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

Quat eulerToQuat(const Vec3& d) {
  return angleAxis(d.y, kUp) * angleAxis(d.x, kRight) * angleAxis(d.z, kForward);
}

Vec3 quatToEuler(const Quat& qIn) {
  // R = Ry * Rx * Rz. With c = column-major glm matrix m[col][row]:
  // m[2][1] = -sin(x); m[2][0] = sin(y)cos(x); m[2][2] = cos(y)cos(x);
  // m[0][1] = cos(x)sin(z); m[1][1] = cos(x)cos(z).
  glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
  float sx = -m[2][1];
  sx = std::fmax(-1.f, std::fmin(1.f, sx));
  float x = std::asin(sx);
  float y, z;
  if (std::fabs(sx) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: fold roll into yaw.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.f;
  }
  return Vec3(wrap360(glm::degrees(x)), wrap360(glm::degrees(y)),
              wrap360(glm::degrees(z)));
}

Quat lookRotation(const Vec3& forward, const Vec3& up) {
  float len = glm::length(forward);
  if (len < 1e-12f) return identityQuat();
  Vec3 f = forward / len;
  Vec3 r = glm::cross(up, f);
  if (glm::length(r) < 1e-6f) {
    // Looking straight along `up`: pick any right axis.
    r = glm::cross(std::fabs(f.x) < 0.9f ? kRight : kForward, f);
  }
  r = glm::normalize(r);
  Vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns: local X, Y, Z in world space
  return glm::normalize(glm::quat_cast(m));
}

}  // namespace sniper
