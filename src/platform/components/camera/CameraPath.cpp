// Catmull-Rom evaluation and arc-length measurement of camera paths.
#include "platform/components/camera/CameraPath.h"

#include <algorithm>
#include <cmath>

namespace sniper {

namespace {

// The four control points around segment `seg`; open ends are extended by
// mirroring the neighbour so the curve starts and ends on its waypoints.
void controlPoints(const PathCurve& c, int seg, Vec3 (&p)[4]) {
  const int n = static_cast<int>(c.points.size());
  auto at = [&](int i) -> Vec3 {
    // The second modulo handles negative indices, since % keeps the sign: with 4 points, index -1
    // gives (-1 + 4) % 4 = 3, the last waypoint.
    if (c.looped) return c.points[static_cast<std::size_t>(((i % n) + n) % n)];
    // With first waypoints at 0 and 10 the mirrored point is -10, so the curve leaves the first
    // waypoint heading straight for the second. The min keeps the index valid for a single point.
    if (i < 0) return 2.f * c.points[0] - c.points[std::min(1, n - 1)];
    if (i >= n) return 2.f * c.points[n - 1] - c.points[std::max(n - 2, 0)];
    return c.points[static_cast<std::size_t>(i)];
  };
  for (int k = 0; k < 4; ++k) p[k] = at(seg - 1 + k);
}

// Splits u into a segment and the parameter 0..1 inside it.
void locate(const PathCurve& c, float u, int& seg, float& t) {
  // Callers must rule out a curve without segments first: fmod by zero gives NaN, and seg would
  // become -1.
  const int segs = segmentCount(c);
  if (c.looped) {
    u = std::fmod(u, static_cast<float>(segs));
    if (u < 0.f) u += static_cast<float>(segs);
  } else {
    u = std::clamp(u, 0.f, static_cast<float>(segs));
  }
  // The end of an open path belongs to its last segment: with 3 segments, u = 3 gives seg 2 and t
  // 1, not a segment 3.
  seg = std::min(static_cast<int>(std::floor(u)), segs - 1);
  t = u - static_cast<float>(seg);
}

}  // namespace

int segmentCount(const PathCurve& curve) {
  const int n = static_cast<int>(curve.points.size());
  if (n < 2) return 0;
  // A loop has one more segment, from the last waypoint back to the first: 4 points give 4
  // segments looped, 3 open.
  return curve.looped ? n : n - 1;
}

Vec3 curvePoint(const PathCurve& curve, float u) {
  if (curve.points.empty()) return Vec3(0.f);
  if (segmentCount(curve) == 0) return curve.points.front();
  int seg;
  float t;
  locate(curve, u, seg, t);
  Vec3 p[4];
  controlPoints(curve, seg, p);
  const float t2 = t * t, t3 = t2 * t;
  // At t = 0 this reduces to p[1] and at t = 1 to p[2], so neighbouring segments meet exactly on
  // the waypoint they share.
  return 0.5f * ((2.f * p[1]) + (-p[0] + p[2]) * t +
                 (2.f * p[0] - 5.f * p[1] + 4.f * p[2] - p[3]) * t2 +
                 (-p[0] + 3.f * p[1] - 3.f * p[2] + p[3]) * t3);
}

Vec3 curveTangent(const PathCurve& curve, float u) {
  if (segmentCount(curve) == 0) return Vec3(0.f);
  int seg;
  float t;
  locate(curve, u, seg, t);
  Vec3 p[4];
  controlPoints(curve, seg, p);
  // The derivative of curvePoint's polynomial by t. Its length varies with the waypoint spacing,
  // so callers that want a direction must normalise it.
  return 0.5f * ((-p[0] + p[2]) + 2.f * (2.f * p[0] - 5.f * p[1] + 4.f * p[2] - p[3]) * t +
                 3.f * (-p[0] + 3.f * p[1] - 3.f * p[2] + p[3]) * t * t);
}

ArcLengthTable measureCurve(const PathCurve& curve, int stepsPerSegment) {
  ArcLengthTable table;
  // This first row keeps the table non-empty, so a curve without segments measures as length 0.
  table.units.push_back(0.f);
  table.distances.push_back(0.f);
  const int segs = segmentCount(curve);
  const int steps = std::max(1, stepsPerSegment);
  Vec3 prev = curvePoint(curve, 0.f);
  for (int s = 0; s < segs; ++s) {
    for (int k = 1; k <= steps; ++k) {
      // Computed from the counters rather than summed up, so each segment's last sample lands
      // exactly on a whole unit. On a loop the final sample wraps to the first waypoint and closes
      // the lap.
      const float u = static_cast<float>(s) + static_cast<float>(k) / static_cast<float>(steps);
      const Vec3 p = curvePoint(curve, u);
      table.units.push_back(u);
      table.distances.push_back(table.distances.back() + glm::length(p - prev));
      prev = p;
    }
  }
  return table;
}

namespace {
// Linear interpolation in a rising sample list: x in `xs` -> value in `ys`.
float lookup(const std::vector<float>& xs, const std::vector<float>& ys, float x) {
  if (xs.empty()) return 0.f;
  if (x <= xs.front()) return ys.front();
  if (x >= xs.back()) return ys.back();
  // The range checks above guarantee a sample on both sides of x. For xs 0, 2, 6 and ys 0, 0.5, 1,
  // x = 3 gives hi = 2, lo = 1, f = 0.25 and the result 0.625.
  auto it = std::upper_bound(xs.begin(), xs.end(), x);
  const std::size_t hi = static_cast<std::size_t>(it - xs.begin());
  const std::size_t lo = hi - 1;
  const float span = xs[hi] - xs[lo];
  const float f = span > 0.f ? (x - xs[lo]) / span : 0.f;
  return ys[lo] + (ys[hi] - ys[lo]) * f;
}
}  // namespace

float unitAtDistance(const ArcLengthTable& table, float distance) {
  return lookup(table.distances, table.units, distance);
}

float distanceAtUnit(const ArcLengthTable& table, float unit) {
  return lookup(table.units, table.distances, unit);
}

float toDistance(const ArcLengthTable& table, float value, PathUnits units) {
  switch (units) {
    case PathUnits::Distance: return value;
    case PathUnits::Normalized: return value * table.length();
    case PathUnits::Waypoints: {
      // Whole laps of a looped path count beyond the table's one lap.
      const float lap = table.maxUnit();
      if (lap <= 0.f) return 0.f;
      // With a lap of 4 units and 20 long, value 9 is 2 laps plus unit 1, so 40 plus the distance
      // at unit 1. Floor also suits negative values: -1 becomes -20 plus the distance at unit 3.
      const float laps = std::floor(value / lap);
      return laps * table.length() + distanceAtUnit(table, value - laps * lap);
    }
  }
  return value;
}

float fromDistance(const ArcLengthTable& table, float distance, PathUnits units) {
  switch (units) {
    case PathUnits::Distance: return distance;
    case PathUnits::Normalized: return table.length() > 0.f ? distance / table.length() : 0.f;
    // The lookup stops at the table's ends, so a distance beyond one lap gives the last unit; laps
    // are not counted here.
    case PathUnits::Waypoints: return unitAtDistance(table, distance);
  }
  return distance;
}

float standardizeDistance(const ArcLengthTable& table, bool looped, float distance) {
  const float len = table.length();
  if (len <= 0.f) return 0.f;
  if (!looped) return std::clamp(distance, 0.f, len);
  float d = std::fmod(distance, len);
  // fmod keeps the sign of the distance: on a loop 20 long, -5 stays -5 and becomes 15 here, while
  // 45 is already 5.
  if (d < 0.f) d += len;
  return d;
}

PathPose poseAtDistance(const PathCurve& curve, const ArcLengthTable& table, float distance) {
  // The table must have been measured from this same curve. Wrapping comes before the lookup,
  // which would otherwise hold a looped path at its end after the first lap.
  const float u = unitAtDistance(table, standardizeDistance(table, curve.looped, distance));
  PathPose pose;
  pose.position = curvePoint(curve, u);
  pose.rotation = lookRotation(normalizedOrZero(curveTangent(curve, u)));
  return pose;
}

}  // namespace sniper
