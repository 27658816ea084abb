// Camera path maths: waypoints on the curve, length, pose at a distance,
// open ends, looped wrap, position units; and a path object carried by a
// moving parent.
#include "platform/components/camera/CameraPath.h"

#include <gtest/gtest.h>

#include "platform/components/camera/SmoothPath.h"
#include "support/SceneFixture.h"

namespace sniper {
namespace {

// Checks each axis without stopping at the first miss, so a failure shows which of the three are
// off.
void expectNear(const Vec3& a, const Vec3& b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

PathCurve straight() { return {{Vec3(0, 0, 0), Vec3(0, 0, 10), Vec3(0, 0, 20)}, false}; }
// Segments of unequal length that turn in all three axes, so waypoint number and distance are not
// in proportion, unlike in straight().
PathCurve bent() { return {{Vec3(0, 0, 0), Vec3(5, 0, 5), Vec3(5, 3, 12), Vec3(-2, 1, 15)}, false}; }

TEST(CameraPath, StraightPathHasExactLengthAndPoses) {
  const PathCurve c = straight();
  const ArcLengthTable t = measureCurve(c);
  EXPECT_NEAR(t.length(), 20.f, 1e-3f);
  struct Case { float distance; Vec3 expected; };
  // 13 lies 3 units into the second segment, so the lookup has to cross a waypoint; -4 and 35
  // clamp to 0 and 20.
  for (const Case& k : {Case{0.f, {0, 0, 0}}, Case{5.f, {0, 0, 5}}, Case{13.f, {0, 0, 13}},
                        Case{20.f, {0, 0, 20}},
                        // Open ends stay on the ends.
                        Case{-4.f, {0, 0, 0}}, Case{35.f, {0, 0, 20}}}) {
    SCOPED_TRACE(k.distance);
    const PathPose pose = poseAtDistance(c, t, k.distance);
    expectNear(pose.position, k.expected);
    expectNear(pose.rotation * kForward, kForward);
  }
}

TEST(CameraPath, CurvePassesThroughEveryWaypointAtItsDistance) {
  const PathCurve c = bent();
  const ArcLengthTable t = measureCurve(c);
  float chords = 0.f;
  for (std::size_t i = 0; i < c.points.size(); ++i) {
    expectNear(curvePoint(c, static_cast<float>(i)), c.points[i]);
    // Going from waypoint number to distance and back to a position uses the table both ways,
    // hence a wider tolerance than for curvePoint alone.
    const float d = distanceAtUnit(t, static_cast<float>(i));
    expectNear(poseAtDistance(c, t, d).position, c.points[i], 2e-3f);
    if (i > 0) chords += distance(c.points[i - 1], c.points[i]);
  }
  // A curve through the points is at least as long as the straight chords,
  // and the table agrees with a much finer measurement.
  EXPECT_GE(t.length(), chords);
  EXPECT_NEAR(t.length(), measureCurve(c, 4000).length(), t.length() * 1e-3f);
  // Facing along the curve: a little further on lies ahead.
  const PathPose mid = poseAtDistance(c, t, 7.f);
  // The chords alone add up to more than 22 units, so 7.1 is not clamped and normalize gets a
  // vector with length.
  const Vec3 ahead = poseAtDistance(c, t, 7.1f).position - mid.position;
  EXPECT_GT(glm::dot(glm::normalize(ahead), mid.rotation * kForward), 0.99f);
}

TEST(CameraPath, LoopedPathWrapsAndClosesOnItself) {
  // A square of side 10. The loop adds a fourth segment from the last point to the first, so the
  // chords sum to 40 and the rounded curve must be longer.
  const PathCurve c{{Vec3(0, 0, 0), Vec3(10, 0, 0), Vec3(10, 0, 10), Vec3(0, 0, 10)}, true};
  const ArcLengthTable t = measureCurve(c);
  EXPECT_EQ(segmentCount(c), 4);
  EXPECT_GT(t.length(), 40.f);
  expectNear(poseAtDistance(c, t, t.length()).position, Vec3(0, 0, 0));
  expectNear(poseAtDistance(c, t, t.length() + 3.f).position, poseAtDistance(c, t, 3.f).position);
  expectNear(poseAtDistance(c, t, -3.f).position, poseAtDistance(c, t, t.length() - 3.f).position);
  // Two and a half laps reduce to half a lap.
  EXPECT_NEAR(standardizeDistance(t, true, t.length() * 2.5f), t.length() * 0.5f, 1e-2f);
}

TEST(CameraPath, PositionUnitsConvertBothWays) {
  const ArcLengthTable t = measureCurve(straight());
  struct Case { PathUnits units; float value; float distance; };
  // On the 20-unit path a quarter is 5, and waypoint 1.5 is midway between 10 and 20.
  for (const Case& k : {Case{PathUnits::Distance, 7.f, 7.f}, Case{PathUnits::Normalized, 0.25f, 5.f},
                        Case{PathUnits::Waypoints, 1.5f, 15.f}}) {
    EXPECT_NEAR(toDistance(t, k.value, k.units), k.distance, 1e-3f);
    EXPECT_NEAR(fromDistance(t, k.distance, k.units), k.value, 1e-3f);
  }
}

TEST(CameraPath, DegeneratePathsStayPut) {
  const PathCurve one{{Vec3(1, 2, 3)}, false};
  const ArcLengthTable t1 = measureCurve(one);
  EXPECT_EQ(t1.length(), 0.f);
  expectNear(poseAtDistance(one, t1, 5.f).position, Vec3(1, 2, 3));
  const PathCurve none;
  const ArcLengthTable t0 = measureCurve(none);
  expectNear(poseAtDistance(none, t0, 1.f).position, Vec3(0.f));
  // A fraction of a zero length has no finite value, so the result has to be 0.
  EXPECT_EQ(fromDistance(t0, 3.f, PathUnits::Normalized), 0.f);
}

class SmoothPathTest : public test::SceneFixture {};

TEST_F(SmoothPathTest, WaypointsAreLocalSoThePathTravelsWithItsParent) {
  GameObject& bullet = spawn("Bullet");
  GameObject& track = spawn("Track", &bullet);
  auto& path = track.add<SmoothPath>(std::vector<Vec3>{Vec3(0, 1, -4), Vec3(0, 1, 0), Vec3(0, 1, 4)});
  EXPECT_NEAR(path.length(), 8.f, 1e-3f);
  bullet.setPosition(Vec3(100, 0, 50));
  // The path was built before this move, so its points must be transformed at query time. The turn
  // takes local (0, 1, -4) to (-4, 1, 0), and adding (100, 0, 50) gives (96, 1, 50).
  bullet.setRotation(angleAxis(90.f, kUp));  // bullet forward = +X
  expectNear(path.positionAt(0.f), Vec3(96, 1, 50));
  expectNear(path.positionAt(8.f), Vec3(104, 1, 50));
  expectNear(path.rotationAt(4.f) * kForward, kRight);
}

}  // namespace
}  // namespace sniper
