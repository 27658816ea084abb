// Path maths of the camera rig: a Catmull-Rom curve through waypoints, its
// arc-length table (length, distance <-> curve parameter), the three kinds of
// position units a cart may count in, and the pose at a distance. Plain
// structs and free functions; SmoothPath and DollyCart wrap them.
#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace sniper {

// Waypoints in the path's own space. An open curve runs from the first to
// the last waypoint; a looped one also closes the last back to the first.
struct PathCurve {
  std::vector<Vec3> points;
  bool looped = false;
};

// Curve segments: between consecutive waypoints (plus the closing one).
int segmentCount(const PathCurve& curve);
// Point and tangent at curve parameter u (0 .. segmentCount; the integer
// values are the waypoints). u is clamped, or wrapped on a looped curve.
Vec3 curvePoint(const PathCurve& curve, float u);
Vec3 curveTangent(const PathCurve& curve, float u);

// Samples of curve parameter against distance from the start, for turning
// distances into parameters and back. Always holds at least one sample.
struct ArcLengthTable {
  std::vector<float> units;      // curve parameter, rising from 0
  std::vector<float> distances;  // distance along the curve at that parameter
  float length() const { return distances.empty() ? 0.f : distances.back(); }
  float maxUnit() const { return units.empty() ? 0.f : units.back(); }
};

ArcLengthTable measureCurve(const PathCurve& curve, int stepsPerSegment = 32);
// Both clamp to the table's range.
float unitAtDistance(const ArcLengthTable& table, float distance);
float distanceAtUnit(const ArcLengthTable& table, float unit);

// How a cart counts its position along a path: world distance along the
// curve, the fraction 0..1 of the length, or the waypoint parameter.
enum class PathUnits { Distance, Normalized, Waypoints };

float toDistance(const ArcLengthTable& table, float value, PathUnits units);
float fromDistance(const ArcLengthTable& table, float distance, PathUnits units);
// A distance put back on the curve: clamped to 0..length on an open curve,
// wrapped into 0..length on a looped one.
float standardizeDistance(const ArcLengthTable& table, bool looped, float distance);

// Position on the curve and the orientation facing along it (up stays +Y;
// a curve with no direction, e.g. one waypoint, faces +Z).
struct PathPose {
  Vec3 position{0.f};
  Quat rotation{1.f, 0.f, 0.f, 0.f};
};
PathPose poseAtDistance(const PathCurve& curve, const ArcLengthTable& table, float distance);

}  // namespace sniper
