// Vector3Extentions: one component replaced, the others kept.
#include "level/bullettime/Vector3Extentions.h"

namespace sniper {

Vec3 Vector3Extentions::WithX(const Vec3& v, float x) { return {x, v.y, v.z}; }
Vec3 Vector3Extentions::WithY(const Vec3& v, float y) { return {v.x, y, v.z}; }
Vec3 Vector3Extentions::WithZ(const Vec3& v, float z) { return {v.x, v.y, z}; }

}  // namespace sniper
