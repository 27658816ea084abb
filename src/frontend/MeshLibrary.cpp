// Procedural meshes: primitives and scenery built from boxes, cylinders,
// cones and spheres, and their upload into vertex buffers.
#include "frontend/MeshLibrary.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <cctype>
#include <cmath>
#include <functional>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/services/Log.h"

namespace sniper {
namespace {

constexpr float kPi = 3.14159265f;
// White with alpha 0 leaves the renderer's colour unchanged; fixed() sets alpha 1 to keep the
// mesh's own colour instead. Shades passed to tint() may exceed 1, such as 1.3 for the scarf, to
// brighten a part.
const Vec4 kTint{1.f, 1.f, 1.f, 0.f};
Vec4 tint(float shade) { return {shade, shade, shade, 0.f}; }
Vec4 fixed(float r, float g, float b) { return {r, g, b, 1.f}; }

// Collects triangles under a current placement. Every triangle is wound so
// that, seen from the side its normal points to, it runs clockwise on screen
// in our left-handed view (the renderer culls the other side).
class Builder {
 public:
  // Applied to vertices as triangle() takes them in, so a change affects later triangles and not
  // those already in `out`. with() is the way to change it for a while.
  glm::mat4 placement{1.f};

  void triangle(MeshVertex a, MeshVertex b, MeshVertex c) {
    // The inverse transpose keeps normals perpendicular to their surface when the placement scales
    // the axes unevenly. It needs an invertible placement, so a scale of 0 on any axis is not
    // allowed.
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(placement)));
    for (MeshVertex* v : {&a, &b, &c}) {
      v->position = Vec3(placement * Vec4(v->position, 1.f));
      v->normal = glm::normalize(normalMatrix * v->normal);
    }
    Vec3 faceNormal = a.normal + b.normal + c.normal;
    // Callers may pass corners in either direction, but their normals must point outwards, because
    // the summed normals decide the winding. For the plane's first triangle the edges (1,0,0) and
    // (1,0,1) have the cross product (0,-1,0), against a normal of +Y, so b and c change places. A
    // triangle of zero area gives 0 and stays as it is.
    if (glm::dot(glm::cross(b.position - a.position, c.position - a.position), faceNormal) < 0.f)
      std::swap(b, c);
    out.vertices.push_back(a);
    out.vertices.push_back(b);
    out.vertices.push_back(c);
  }

  // Splits along the diagonal p0 to p2, so the corners must follow the outline in order, in either
  // direction. One flat normal serves all four.
  void quad(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, Vec3 n, Vec4 color) {
    triangle({p0, n, color}, {p1, n, color}, {p2, n, color});
    triangle({p0, n, color}, {p2, n, color}, {p3, n, color});
  }

  // `size` holds full edge lengths. For each axis and sign, u and v span the face along the other
  // two axes: for axis 0 they run along y and z, and c lies half the x size from the centre. Six
  // faces make 36 vertices, with corners repeated so that each face keeps its own normal.
  void box(Vec3 centre, Vec3 size, Vec4 color) {
    Vec3 h = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis)
      for (float sign : {-1.f, 1.f}) {
        Vec3 n(0.f);
        n[axis] = sign;
        Vec3 u(0.f), v(0.f);
        u[(axis + 1) % 3] = h[(axis + 1) % 3];
        v[(axis + 2) % 3] = h[(axis + 2) % 3];
        Vec3 c = centre + n * h[axis];
        quad(c - u - v, c + u - v, c + u + v, c - u + v, n, color);
      }
  }

  // Along +Y from `base`; `topRadius` 0 makes a cone.
  void frustum(Vec3 base, float radius, float topRadius, float height, int segments, Vec4 color,
               bool caps = true) {
    // Tilts the side normals up by the amount the wall leans in: radius 0.32, top 0 and height
    // 0.45 give about 0.71, while equal radii give 0 and level normals. `height` must not be 0, as
    // it is the divisor.
    float slope = (radius - topRadius) / height;
    for (int i = 0; i < segments; ++i) {
      float a0 = 2.f * kPi * i / segments, a1 = 2.f * kPi * (i + 1) / segments;
      Vec3 d0(std::cos(a0), 0.f, std::sin(a0)), d1(std::cos(a1), 0.f, std::sin(a1));
      Vec3 n0 = glm::normalize(d0 + Vec3(0.f, slope, 0.f));
      Vec3 n1 = glm::normalize(d1 + Vec3(0.f, slope, 0.f));
      Vec3 top(0.f, height, 0.f);
      Vec3 b0 = base + d0 * radius, b1 = base + d1 * radius;
      Vec3 t0 = base + top + d0 * topRadius, t1 = base + top + d1 * topRadius;
      triangle({b0, n0, color}, {b1, n1, color}, {t1, n1, color});
      // With a top radius of 0, t0 and t1 are the same point, so this second triangle would have
      // no area and is left out. The top cap below is skipped for the same reason.
      if (topRadius > 0.f) triangle({b0, n0, color}, {t1, n1, color}, {t0, n0, color});
      if (caps) {
        Vec3 down(0.f, -1.f, 0.f), up(0.f, 1.f, 0.f);
        triangle({base, down, color}, {b0, down, color}, {b1, down, color});
        if (topRadius > 0.f) triangle({base + top, up, color}, {t0, up, color}, {t1, up, color});
      }
    }
  }

  // Part of a sphere between two latitudes (radians from -pi/2 to pi/2).
  void sphere(Vec3 centre, float radius, int rings, int segments, Vec4 color,
              float latFrom = -kPi / 2, float latTo = kPi / 2, float stretchY = 1.f) {
    // A unit direction from the centre, used both as the normal and, scaled by the radius, as the
    // offset of the vertex.
    auto point = [&](float lat, float lon) {
      return Vec3(std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon));
    };
    for (int r = 0; r < rings; ++r) {
      // Latitudes are spread evenly over the requested range: 3 rings from 0 to pi/2 make bands of
      // 30 degrees. Starting at 0 gives an open upper half, which the hats and the capsule ends
      // rely on.
      float l0 = latFrom + (latTo - latFrom) * r / rings;
      float l1 = latFrom + (latTo - latFrom) * (r + 1) / rings;
      for (int s = 0; s < segments; ++s) {
        float o0 = 2.f * kPi * s / segments, o1 = 2.f * kPi * (s + 1) / segments;
        Vec3 n[4] = {point(l0, o0), point(l0, o1), point(l1, o1), point(l1, o0)};
        Vec3 p[4];
        for (int k = 0; k < 4; ++k) p[k] = centre + n[k] * radius * Vec3(1.f, stretchY, 1.f);
        // Quads at a pole collapse to one real triangle and one of zero area.
        triangle({p[0], n[0], color}, {p[1], n[1], color}, {p[2], n[2], color});
        triangle({p[0], n[0], color}, {p[2], n[2], color}, {p[3], n[3], color});
      }
    }
  }

  // Along +Y, centred on `centre`, `height` from end to end.
  void capsule(Vec3 centre, float radius, float height, Vec4 color) {
    // The straight part is what remains between the two round ends. When `height` is below the
    // diameter it becomes 0 and the result is a ball: the scarf's radius 0.045 and height 0.04
    // give a shape 0.09 tall.
    float body = std::max(height - 2.f * radius, 0.f);
    // The small minimum height keeps frustum() from dividing by zero when there is no straight
    // part. Caps are off because the half spheres cover both ends.
    frustum(centre - Vec3(0.f, body * 0.5f, 0.f), radius, radius, std::max(body, 1e-4f), 16,
            color, false);
    sphere(centre + Vec3(0.f, body * 0.5f, 0.f), radius, 4, 16, color, 0.f, kPi / 2);
    sphere(centre - Vec3(0.f, body * 0.5f, 0.f), radius, 4, 16, color, -kPi / 2, 0.f);
  }

  // Runs `f` with the placement moved by `m`.
  void with(const glm::mat4& m, const std::function<void()>& f) {
    // `m` is multiplied on the right, so it acts in the local space of the current placement and
    // nested calls combine. The saved matrix is put back after `f`, so siblings do not inherit the
    // move.
    glm::mat4 saved = placement;
    placement = placement * m;
    f();
    placement = saved;
  }

  // Grows with each triangle. Its radius stays 0 until MeshLibrary::build has measured the
  // finished vertices.
  MeshData out;
};

// A quarter turn about X takes +Y to +Z, so that frustum(), which builds upwards, can make parts
// that lie along Z. Callers multiply it to the right of a translation, so the turn happens first.
glm::mat4 alongZ() { return glm::rotate(glm::mat4(1.f), kPi / 2, Vec3(1.f, 0.f, 0.f)); }

// Smooth noise in 0..1 for terrain and rocks.
float hash(int x, int y) {
  // Unsigned arithmetic wraps by definition, so large products and negative coordinates are well
  // defined. The same x and y give the same value, which makes the generated shapes repeatable and
  // lets neighbouring cells agree on shared corners.
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>(h & 0xffffu) / 65535.f;
}
float valueNoise(float x, float y) {
  // floor, not a plain cast, because a cast rounds towards zero and would fold the cells on both
  // sides of 0 together. For x = -0.3 the cell is -1 and fx is 0.7. Terrain samples negative
  // coordinates, so this matters there.
  int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  float fx = x - ix, fy = y - iy;
  // Eases the fraction so that its slope is 0 at the cell borders and no creases show there: 0.25
  // becomes about 0.156 and 0.5 stays 0.5.
  fx = fx * fx * (3.f - 2.f * fx);
  fy = fy * fy * (3.f - 2.f * fy);
  float a = hash(ix, iy), b = hash(ix + 1, iy), c = hash(ix, iy + 1), d = hash(ix + 1, iy + 1);
  return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

// 1 x 1 unit, heights 0..1: a flat middle where the action is and rolling
// hills towards the edges. Scale the object's y for the hills' height.
void terrain(Builder& b) {
  constexpr int n = 48;
  auto height = [](float x, float z) {
    // Distance from the middle, doubled: 1 at the midpoint of an edge and about 1.41 at a corner.
    // The hills are absent up to 0.45 and reach full height at 0.95; at 0.7 they stand at half
    // strength.
    float r = std::sqrt(x * x + z * z) * 2.f;
    float rim = std::clamp((r - 0.45f) / 0.5f, 0.f, 1.f);
    rim = rim * rim * (3.f - 2.f * rim);
    float hills = 0.6f * valueNoise(x * 6.f + 10.f, z * 6.f) + 0.4f * valueNoise(x * 14.f, z * 14.f + 5.f);
    // The small second term is not multiplied by `rim`, so even the flat middle has ripples up to
    // 0.015 high.
    return rim * hills + 0.015f * valueNoise(x * 30.f, z * 30.f);
  };
  auto pos = [&](int i, int j) {
    float x = static_cast<float>(i) / n - 0.5f, z = static_cast<float>(j) / n - 0.5f;
    return Vec3(x, height(x, z), z);
  };
  auto normal = [&](int i, int j) {
    // Slopes come from the neighbours on either side. pos() also accepts indices just outside the
    // grid, so border vertices need no special case. The order cross(dz, dx) points up; reversed,
    // triangle() would wind the ground to be seen from below.
    Vec3 dx = pos(i + 1, j) - pos(i - 1, j), dz = pos(i, j + 1) - pos(i, j - 1);
    return glm::normalize(glm::cross(dz, dx));
  };
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      // Higher ground is lighter and drier.
      auto vertex = [&](int a, int c) {
        Vec3 p = pos(a, c);
        // Runs from 0.85 to 1.23. The height part stops rising at y = 0.5; at y = 0.25 the shade
        // is 1.0 before the noise is added.
        float shade = 0.85f + 0.3f * std::min(p.y * 2.f, 1.f) + 0.08f * valueNoise(a * 0.7f, c * 0.7f);
        return MeshVertex{p, normal(a, c), tint(shade)};
      };
      b.triangle(vertex(i, j), vertex(i + 1, j), vertex(i + 1, j + 1));
      b.triangle(vertex(i, j), vertex(i + 1, j + 1), vertex(i, j + 1));
    }
}

void tree(Builder& b) {
  // Each cone starts below the tip of the one under it (0.22 to 0.67, 0.45 to 0.85, 0.66 to 1.0),
  // so the trunk does not show between them and the tree ends exactly at height 1.
  b.frustum({0.f, 0.f, 0.f}, 0.06f, 0.04f, 0.35f, 8, fixed(0.36f, 0.25f, 0.15f));
  b.frustum({0.f, 0.22f, 0.f}, 0.32f, 0.f, 0.45f, 10, tint(0.8f));
  b.frustum({0.f, 0.45f, 0.f}, 0.25f, 0.f, 0.4f, 10, tint(0.95f));
  b.frustum({0.f, 0.66f, 0.f}, 0.17f, 0.f, 0.34f, 10, tint(1.1f));
}

void rock(Builder& b) {
  // The rock is shaped in a builder of its own, with no placement, and then passed through `b`.
  // That way b's placement is applied once, after the reshaping.
  Builder r;
  r.sphere({0.f, 0.f, 0.f}, 0.5f, 5, 9, kTint);
  for (auto& v : r.out.vertices) {
    Vec3 d = glm::normalize(v.position);
    // The bump, between 0.75 and 1.15, depends on the direction alone, so triangles meeting at a
    // corner move it alike and the surface stays closed. The vertex is then flattened to 0.7 of
    // its height and lifted by 0.3.
    float bump = 0.75f + 0.4f * valueNoise(d.x * 3.f + 7.f, d.z * 3.f + d.y * 2.f);
    v.position = d * 0.5f * bump * Vec3(1.f, 0.7f, 1.f) + Vec3(0.f, 0.3f, 0.f);
  }
  // Faceted look: flat normals per triangle.
  for (std::size_t i = 0; i + 2 < r.out.vertices.size(); i += 3) {
    auto& a = r.out.vertices[i];
    auto& c1 = r.out.vertices[i + 1];
    auto& c2 = r.out.vertices[i + 2];
    Vec3 n = glm::normalize(glm::cross(c1.position - a.position, c2.position - a.position));
    // The sign of the cross product depends on the winding, so the normal is turned away from the
    // rock's centre at (0, 0.3, 0). The sum of three corners is compared with three times that
    // centre, hence 0.9.
    if (glm::dot(n, a.position + c1.position + c2.position - Vec3(0.f, 0.9f, 0.f)) < 0.f) n = -n;
    a.normal = c1.normal = c2.normal = n;
  }
  // triangle() winds again from the new flat normals, so this must come after they are set.
  for (std::size_t i = 0; i + 2 < r.out.vertices.size(); i += 3)
    b.triangle(r.out.vertices[i], r.out.vertices[i + 1], r.out.vertices[i + 2]);
}

void bush(Builder& b) {
  b.sphere({0.f, 0.35f, 0.f}, 0.35f, 5, 10, tint(0.9f));
  b.sphere({0.25f, 0.28f, 0.1f}, 0.25f, 5, 10, tint(1.05f));
  b.sphere({-0.22f, 0.25f, -0.08f}, 0.26f, 5, 10, tint(0.8f));
}

// What tells the player characters apart: headgear, gear on the body.
enum class Headgear { Helmet, Beret, Cap, Boonie, Hood, Balaclava, Bandana, Ghillie };
// soldierShaped() builds the same body for every look and adds what these fields ask for, so a new
// character needs a row in kSniperLooks and an entry in kMeshes.
struct SniperLook {
  Headgear head;
  bool vest, backpack, scarf;
};

// A standing figure 1 unit tall facing +Z: uniform in the renderer's
// colour, skin-coloured head and hands, dark boots, and the look's
// headgear and gear.
void soldierShaped(Builder& b, const SniperLook& look) {
  const Vec4 skin = fixed(0.85f, 0.66f, 0.52f), boots = fixed(0.12f, 0.1f, 0.08f);
  const Vec4 gear = fixed(0.2f, 0.19f, 0.15f), cloth = fixed(0.1f, 0.1f, 0.11f);
  b.box({-0.055f, 0.03f, 0.02f}, {0.08f, 0.06f, 0.14f}, boots);
  b.box({0.055f, 0.03f, 0.02f}, {0.08f, 0.06f, 0.14f}, boots);
  // Parts overlap so that no gaps open at the joints: the legs span 0.05 to 0.49, while the boots
  // reach up to 0.06 and the torso starts at 0.46.
  b.capsule({-0.055f, 0.27f, 0.f}, 0.045f, 0.44f, tint(0.75f));
  b.capsule({0.055f, 0.27f, 0.f}, 0.045f, 0.44f, tint(0.75f));
  b.box({0.f, 0.62f, 0.f}, {0.24f, 0.32f, 0.14f}, kTint);
  // Slightly wider and deeper than the torso box, so its faces lie 0.005 outside. Faces in the
  // same plane would flicker against each other.
  if (look.vest) b.box({0.f, 0.64f, 0.f}, {0.25f, 0.2f, 0.15f}, tint(0.55f));
  if (look.backpack) b.box({0.f, 0.63f, -0.11f}, {0.18f, 0.24f, 0.08f}, gear);
  if (look.scarf) b.capsule({0.f, 0.775f, 0.f}, 0.045f, 0.04f, tint(1.3f));
  b.capsule({-0.155f, 0.6f, 0.f}, 0.035f, 0.34f, tint(0.9f));
  b.capsule({0.155f, 0.6f, 0.f}, 0.035f, 0.34f, tint(0.9f));
  b.sphere({-0.155f, 0.42f, 0.f}, 0.035f, 3, 6, skin);
  b.sphere({0.155f, 0.42f, 0.f}, 0.035f, 3, 6, skin);
  b.capsule({0.f, 0.8f, 0.f}, 0.03f, 0.06f, skin);
  // These two looks cover the face, so the head sphere itself is dark cloth. The balaclava then
  // adds a strip of skin for the eyes.
  const bool masked = look.head == Headgear::Balaclava || look.head == Headgear::Ghillie;
  b.sphere({0.f, 0.89f, 0.f}, 0.07f, 5, 10, masked ? cloth : skin);
  switch (look.head) {
    // Hats are partial spheres a little larger than the head's 0.07 and centred above its middle,
    // so they enclose the crown and leave the face free.
    case Headgear::Helmet: b.sphere({0.f, 0.915f, 0.f}, 0.078f, 3, 10, tint(0.6f), 0.f, kPi / 2); break;
    case Headgear::Beret: b.sphere({0.015f, 0.945f, 0.f}, 0.072f, 3, 10, fixed(0.5f, 0.1f, 0.12f), 0.f, kPi / 3); break;
    case Headgear::Cap:
      b.sphere({0.f, 0.925f, 0.f}, 0.073f, 3, 10, tint(0.7f), 0.f, kPi / 2);
      b.box({0.f, 0.93f, 0.07f}, {0.1f, 0.01f, 0.07f}, tint(0.7f));
      break;
    case Headgear::Boonie:
      b.sphere({0.f, 0.925f, 0.f}, 0.074f, 3, 10, tint(0.8f), 0.f, kPi / 2);
      b.frustum({0.f, 0.915f, 0.f}, 0.13f, 0.13f, 0.01f, 12, tint(0.8f));
      break;
    // Reaches below its own centre to cover the neck side, and sits 0.03 back: its front is at z =
    // 0.062 while the face comes to about 0.07 and stays visible.
    case Headgear::Hood: b.sphere({0.f, 0.9f, -0.03f}, 0.092f, 5, 10, tint(1.1f), -0.3f, kPi / 2); break;
    case Headgear::Balaclava: b.box({0.f, 0.895f, 0.06f}, {0.09f, 0.018f, 0.02f}, skin); break;  // the eye slit
    case Headgear::Bandana: b.sphere({0.f, 0.92f, 0.f}, 0.074f, 3, 10, fixed(0.15f, 0.2f, 0.45f), 0.f, kPi / 2); break;
    case Headgear::Ghillie:
      // Tufts of the ghillie suit over head and shoulders.
      for (Vec3 p : {Vec3(0.f, 0.96f, 0.f), Vec3(-0.1f, 0.8f, 0.f), Vec3(0.1f, 0.8f, 0.f), Vec3(0.f, 0.82f, -0.08f),
                     Vec3(-0.06f, 0.92f, -0.04f), Vec3(0.06f, 0.92f, -0.04f)})
        b.sphere(p, 0.06f, 3, 6, tint(0.9f));
      break;
  }
}

// The eight player characters, in the character shop's order.
constexpr SniperLook kSniperLooks[] = {
    {Headgear::Helmet, false, false, false},  {Headgear::Boonie, true, false, false},
    {Headgear::Balaclava, true, false, false}, {Headgear::Hood, false, true, true},
    {Headgear::Cap, true, true, false},        {Headgear::Bandana, false, true, true},
    {Headgear::Ghillie, false, false, false},  {Headgear::Beret, true, true, true},
};

void soldier(Builder& b) { soldierShaped(b, kSniperLooks[0]); }
// The mesh table holds plain function pointers, which cannot carry an index, so the look is a
// template argument. K counts from 0 and must stay within kSniperLooks: "sniper1" is K = 0.
template <int K>
void sniperNumber(Builder& b) { soldierShaped(b, kSniperLooks[K]); }

// The proportions that tell the shop's rifles apart.
struct RifleShape {
  // All measures are in the model's own units, with the muzzle fixed at z = 0.5.
  float stockLength, stockDepth;  // the stock behind the receiver
  float barrelLength, barrelRadius;
  float scopeLength, scopeRadius;
  float magazineDepth;
  bool muzzleBrake, bipod, cheekRest;
};

// Along +Z, one unit from the butt of the stock to the muzzle, centred:
// stock, receiver, magazine, grip, barrel and scope in the given shape.
void rifleShaped(Builder& b, const RifleShape& r) {
  const Vec4 metal = fixed(0.12f, 0.12f, 0.13f), lens = fixed(0.05f, 0.08f, 0.12f);
  // The back face of the receiver box, which is 0.28 long around z = -0.08. The stock grows
  // backwards from here, so changing the receiver means changing this value too.
  const float receiverBack = -0.22f;
  b.box({0.f, -0.02f, receiverBack - r.stockLength * 0.5f}, {0.045f, r.stockDepth, r.stockLength}, kTint);
  if (r.cheekRest) b.box({0.f, 0.045f, receiverBack - r.stockLength * 0.45f}, {0.04f, 0.03f, r.stockLength * 0.5f}, tint(0.7f));
  b.box({0.f, 0.f, -0.08f}, {0.05f, 0.07f, 0.28f}, tint(0.8f));         // receiver
  b.box({0.f, -0.04f - r.magazineDepth * 0.5f, -0.04f}, {0.03f, r.magazineDepth, 0.06f}, metal);
  b.box({0.f, -0.06f, -0.17f}, {0.03f, 0.08f, 0.04f}, kTint);            // grip
  const float muzzle = 0.5f;
  // The muzzle stays put and a longer barrel starts further back: length 0.6 starts at z = -0.1,
  // inside the receiver. Within the block, lengths run along local +Y, so the brake occupies the
  // last 0.05 before the muzzle.
  b.with(glm::translate(glm::mat4(1.f), Vec3(0.f, 0.01f, muzzle - r.barrelLength)) * alongZ(), [&] {
    b.frustum({0.f, 0.f, 0.f}, r.barrelRadius, r.barrelRadius * 0.85f, r.barrelLength, 8, metal);
    if (r.muzzleBrake)
      b.frustum({0.f, r.barrelLength - 0.05f, 0.f}, r.barrelRadius * 1.9f, r.barrelRadius * 1.9f, 0.05f, 8, metal);
  });
  // Turning a leg by about half a circle around Z makes it point down. The 0.08 pi short of or
  // beyond that, about 14 degrees, spreads the left leg to -x and the right one to +x.
  if (r.bipod)
    for (float x : {-0.03f, 0.03f})
      b.with(glm::translate(glm::mat4(1.f), Vec3(x, -0.01f, 0.22f)) *
                 glm::rotate(glm::mat4(1.f), kPi * (x < 0.f ? 0.92f : 1.08f), Vec3(0.f, 0.f, 1.f)),
             [&] { b.frustum({0.f, 0.f, 0.f}, 0.007f, 0.006f, 0.14f, 6, metal); });
  // The scope is centred on z = -0.1 whatever its length, and its height rises with its radius, so
  // a thicker tube still clears the receiver.
  b.with(glm::translate(glm::mat4(1.f), Vec3(0.f, 0.04f + r.scopeRadius * 1.4f, -0.1f - r.scopeLength * 0.5f)) * alongZ(), [&] {
    b.frustum({0.f, 0.f, 0.f}, r.scopeRadius, r.scopeRadius * 0.8f, r.scopeLength, 10, metal);
    b.frustum({0.f, r.scopeLength, 0.f}, r.scopeRadius * 1.2f, r.scopeRadius * 1.2f, 0.02f, 10, lens);
  });
  b.box({0.f, 0.04f + r.scopeRadius * 0.6f, -0.1f}, {0.02f, r.scopeRadius * 1.2f, 0.04f}, metal);  // scope mount
}

// The five rifles of the shop, light scout to heavy anti-materiel.
constexpr RifleShape kRifleShapes[] = {
    {0.2f, 0.09f, 0.42f, 0.011f, 0.2f, 0.018f, 0.06f, false, false, false},
    {0.22f, 0.1f, 0.48f, 0.012f, 0.24f, 0.021f, 0.07f, false, false, true},
    {0.19f, 0.08f, 0.5f, 0.012f, 0.26f, 0.023f, 0.09f, true, false, true},
    {0.24f, 0.11f, 0.56f, 0.013f, 0.3f, 0.026f, 0.08f, false, true, true},
    {0.22f, 0.12f, 0.6f, 0.018f, 0.32f, 0.03f, 0.11f, true, true, true},
};

void rifle(Builder& b) { rifleShaped(b, kRifleShapes[0]); }
template <int K>
void rifleNumber(Builder& b) { rifleShaped(b, kRifleShapes[K]); }

// Along +Z, one unit long, centred: a brass body with a copper tip.
void bullet(Builder& b) {
  // Built from 0 to 1 and moved back by half: the body spans -0.5 to 0.1 and the tip 0.1 to 0.5.
  // The body takes the renderer's colour; the tip has its own.
  b.with(glm::translate(glm::mat4(1.f), Vec3(0.f, 0.f, -0.5f)) * alongZ(), [&] {
    b.frustum({0.f, 0.f, 0.f}, 0.12f, 0.12f, 0.6f, 10, kTint);
    b.frustum({0.f, 0.6f, 0.f}, 0.12f, 0.f, 0.4f, 10, fixed(0.72f, 0.42f, 0.25f));
  });
}

void house(Builder& b) {
  b.box({0.f, 0.3f, 0.f}, {1.f, 0.6f, 0.8f}, kTint);
  // Roof: two sloped quads and the gable ends.
  const Vec4 roof = fixed(0.45f, 0.2f, 0.15f);
  // The roof reaches 0.05 beyond the walls on all four sides.
  Vec3 ridgeL(-0.55f, 0.95f, 0.f), ridgeR(0.55f, 0.95f, 0.f);
  Vec3 eaveFL(-0.55f, 0.6f, -0.45f), eaveFR(0.55f, 0.6f, -0.45f);
  Vec3 eaveBL(-0.55f, 0.6f, 0.45f), eaveBR(0.55f, 0.6f, 0.45f);
  // Perpendicular to the slope, which rises 0.35 over a depth of 0.45: swapping the two numbers
  // and one sign gives (0.45, -0.35) for the front. Moving the ridge or eaves means updating
  // these.
  Vec3 nFront = glm::normalize(Vec3(0.f, 0.45f, -0.35f)), nBack = glm::normalize(Vec3(0.f, 0.45f, 0.35f));
  b.quad(eaveFL, eaveFR, ridgeR, ridgeL, nFront, roof);
  b.quad(eaveBL, eaveBR, ridgeR, ridgeL, nBack, roof);
  for (float x : {-0.5f, 0.5f}) {
    Vec3 n(x > 0 ? 1.f : -1.f, 0.f, 0.f);
    b.triangle({{x, 0.6f, -0.4f}, n, kTint}, {{x, 0.6f, 0.4f}, n, kTint}, {{x, 0.95f, 0.f}, n, kTint});
  }
  const Vec4 glass = fixed(0.15f, 0.2f, 0.28f);
  // Door and windows stand 0.006 in front of the wall at z = -0.4, so they do not flicker against
  // it.
  b.box({0.f, 0.2f, -0.401f}, {0.16f, 0.4f, 0.01f}, fixed(0.3f, 0.2f, 0.12f));
  for (float x : {-0.3f, 0.3f}) b.box({x, 0.35f, -0.401f}, {0.16f, 0.14f, 0.01f}, glass);
}

void barrel(Builder& b) {
  b.frustum({0.f, 0.f, 0.f}, 0.3f, 0.3f, 1.f, 14, kTint);
  // Hoops are 0.01 wider than the barrel and need no caps, as their ends would be almost wholly
  // inside it.
  for (float y : {0.2f, 0.8f}) b.frustum({0.f, y, 0.f}, 0.31f, 0.31f, 0.04f, 14, tint(0.6f), false);
}

void sandbags(Builder& b) {
  for (int row = 0; row < 3; ++row)
    for (int i = 0; i < 4 - (row % 2); ++i) {
      // Rows hold 4, 3 and 4 bags, the middle one shifted by half a bag: x starts at -0.375 in row
      // 0 and at -0.25 in row 1. Rows are 0.15 apart for bags 0.16 thick, so they press into each
      // other.
      float x = -0.375f + i * 0.25f + (row % 2) * 0.125f;
      b.with(glm::translate(glm::mat4(1.f), Vec3(x, 0.08f + row * 0.15f, 0.f)) *
                 glm::rotate(glm::mat4(1.f), kPi / 2, Vec3(0.f, 0.f, 1.f)),
             [&] { b.capsule({0.f, 0.f, 0.f}, 0.08f, 0.26f, tint(row % 2 ? 0.9f : 1.f)); });
    }
}

using Generator = void (*)(Builder&);
// One row of the table that both build() and names() read, so adding a row is enough to offer a
// generator. Lambdas used here must not capture, or they would not convert to a function pointer.
struct NamedMesh {
  const char* name;
  Generator make;
};

// Every generator by name; the first (the cube) stands in for an unknown one.
const NamedMesh kMeshes[] = {
    {"cube", [](Builder& b) { b.box({0.f, 0.f, 0.f}, {1.f, 1.f, 1.f}, kTint); }},
    {"sphere", [](Builder& b) { b.sphere({0.f, 0.f, 0.f}, 0.5f, 10, 18, kTint); }},
    {"capsule", [](Builder& b) { b.capsule({0.f, 0.f, 0.f}, 0.5f, 2.f, kTint); }},
    {"cylinder", [](Builder& b) { b.frustum({0.f, -1.f, 0.f}, 0.5f, 0.5f, 2.f, 18, kTint); }},
    {"plane",
     [](Builder& b) {
       b.quad({-0.5f, 0.f, -0.5f}, {0.5f, 0.f, -0.5f}, {0.5f, 0.f, 0.5f}, {-0.5f, 0.f, 0.5f},
              {0.f, 1.f, 0.f}, kTint);
     }},
    {"quad",
     [](Builder& b) {
       b.quad({-0.5f, -0.5f, 0.f}, {0.5f, -0.5f, 0.f}, {0.5f, 0.5f, 0.f}, {-0.5f, 0.5f, 0.f},
              {0.f, 0.f, -1.f}, kTint);
     }},
    {"cone", [](Builder& b) { b.frustum({0.f, -0.5f, 0.f}, 0.5f, 0.f, 1.f, 16, kTint); }},
    {"terrain", terrain},
    {"sandbag", sandbags},
    {"bush", bush},
    {"tree", tree},
    {"rock", rock},
    {"soldier", soldier},
    {"sniper1", sniperNumber<0>},
    {"sniper2", sniperNumber<1>},
    {"sniper3", sniperNumber<2>},
    {"sniper4", sniperNumber<3>},
    {"sniper5", sniperNumber<4>},
    {"sniper6", sniperNumber<5>},
    {"sniper7", sniperNumber<6>},
    {"sniper8", sniperNumber<7>},
    {"rifle", rifle},
    {"rifle1", rifleNumber<0>},
    {"rifle2", rifleNumber<1>},
    {"rifle3", rifleNumber<2>},
    {"rifle4", rifleNumber<3>},
    {"rifle5", rifleNumber<4>},
    {"bullet", bullet},
    {"house", house},
    {"barrel", barrel},
};

}  // namespace

IndexedPositions indexPositions(const MeshData& mesh) {
  IndexedPositions out;
  // Keyed by the position's bits: corners equal to the bit share one entry,
  // so the indexed triangles have exactly the original positions.
  std::map<std::array<std::uint32_t, 3>, GLuint> seen;
  out.indices.reserve(mesh.vertices.size());
  for (const MeshVertex& v : mesh.vertices) {
    // Comparing bits means that 0 and -0 count as different, as do corners that differ by
    // rounding. It also gives the map a strict order for any value. The copy relies on Vec3 being
    // three packed floats.
    std::array<std::uint32_t, 3> key;
    std::memcpy(key.data(), &v.position, sizeof(key));
    // The next free index is offered; if the position is already known, emplace ignores it and
    // returns the earlier entry. Indices keep the vertex order, so a cube's 36 vertices become 8
    // positions and 36 indices.
    auto [it, added] = seen.emplace(key, static_cast<GLuint>(out.positions.size()));
    if (added) out.positions.push_back(v.position);
    out.indices.push_back(it->second);
  }
  return out;
}

MeshLibrary::~MeshLibrary() {
  // byRequest_ holds copies of the same GL names, so deleting from byMesh_ alone frees each object
  // once. The GL context must still be current.
  for (auto& [n, m] : byMesh_) {
    glDeleteBuffers(1, &m.vbo);
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.depthVbo);
    glDeleteBuffers(1, &m.depthIbo);
    glDeleteVertexArrays(1, &m.depthVao);
  }
}

const std::vector<std::string>& MeshLibrary::names() {
  static const std::vector<std::string> all = [] {
    std::vector<std::string> v;
    for (const auto& m : kMeshes) v.emplace_back(m.name);
    return v;
  }();
  return all;
}

void MeshLibrary::useManifest(const AssetManifest& manifest, Log& log) {
  // Both are kept as pointers and must outlive this library. Before this call each name counts as
  // unknown and nothing is logged. Names that get() has already resolved keep their mesh.
  manifest_ = &manifest;
  log_ = &log;
}

const MeshAsset& MeshLibrary::asset(std::string_view name) {
  if (const MeshAsset* a = manifest_ ? manifest_->mesh(name) : nullptr) return *a;
  static const MeshAsset kCube = [] {
    MeshAsset cube;
    cube.generator = "cube";
    return cube;
  }();
  // emplace reports true the first time a name is added, which limits the message to one per name.
  // Without a log the name is not recorded, so it can still be reported later.
  if (log_ && reported_.emplace(std::string(name), true).second)
    log_->error("mesh '" + std::string(name) + "' is not in the asset manifest; drawn as a cube");
  return kCube;
}

MeshData MeshLibrary::build(std::string_view generator) {
  Builder b;
  const auto known = std::find_if(std::begin(kMeshes), std::end(kMeshes),
                                  [&](const auto& m) { return generator == m.name; });
  (known != std::end(kMeshes) ? known->make : kMeshes[0].make)(b);
  // Measured from the origin, not from the middle of the mesh, because culling places the sphere
  // at the model's origin. The unit cube gives about 0.87.
  for (const auto& v : b.out.vertices) b.out.radius = std::max(b.out.radius, glm::length(v.position));
  return std::move(b.out);
}

namespace {

// A whole vector into the buffer bound to `target`, for drawing unchanged.
template <typename T>
void bufferData(GLenum target, const std::vector<T>& items) {
  glBufferData(target, static_cast<GLsizeiptr>(items.size() * sizeof(T)), items.data(), GL_STATIC_DRAW);
}

// Float vertex attribute `index` of `size` components at `offset` in each vertex.
void attribute(GLuint index, GLint size, std::size_t stride, std::size_t offset) {
  glEnableVertexAttribArray(index);
  // The current vertex array records both this layout and the buffer bound to GL_ARRAY_BUFFER, so
  // both must be bound before the call. The offset is in bytes within that buffer, passed as a
  // pointer because the GL interface asks for one.
  glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                        reinterpret_cast<void*>(offset));
}

}  // namespace

const GpuMesh& MeshLibrary::get(std::string_view name) {
  // Two caches: by requested name, and by generator below, so that several names with one
  // generator share a single upload. Unknown names are cached as well.
  if (auto it = byRequest_.find(name); it != byRequest_.end()) return it->second;
  const std::string mesh = asset(name).generator;
  auto found = byMesh_.find(mesh);
  if (found == byMesh_.end()) {
    MeshData data = build(mesh);
    GpuMesh g;
    g.count = static_cast<GLsizei>(data.vertices.size());
    g.radius = data.radius;
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    bufferData(GL_ARRAY_BUFFER, data.vertices);
    // Locations 0, 1 and 2 must match those that PostEffectRunner::program binds for mesh shaders.
    attribute(0, 3, sizeof(MeshVertex), offsetof(MeshVertex, position));
    attribute(1, 3, sizeof(MeshVertex), offsetof(MeshVertex, normal));
    attribute(2, 4, sizeof(MeshVertex), offsetof(MeshVertex, color));
    const IndexedPositions depth = indexPositions(data);
    glGenVertexArrays(1, &g.depthVao);
    glGenBuffers(1, &g.depthVbo);
    glGenBuffers(1, &g.depthIbo);
    glBindVertexArray(g.depthVao);
    glBindBuffer(GL_ARRAY_BUFFER, g.depthVbo);
    bufferData(GL_ARRAY_BUFFER, depth.positions);
    attribute(0, 3, sizeof(Vec3), 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.depthIbo);
    bufferData(GL_ELEMENT_ARRAY_BUFFER, depth.indices);
    // The index buffer binding belongs to the vertex array, so the array is released first.
    // Unbinding the index buffer while depthVao was bound would detach it and break indexed draws.
    glBindVertexArray(0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    found = byMesh_.emplace(mesh, g).first;
  }
  // Entries of a std::map do not move, so the returned reference stays valid while other meshes
  // are added.
  return byRequest_.emplace(std::string(name), found->second).first->second;
}

}  // namespace sniper
