// The positions-only copy of a mesh that depth passes draw: indexed, it must
// give back every triangle corner exactly, in order.
#ifdef SNIPER_HAS_WINDOW
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "frontend/MeshLibrary.h"

namespace sniper {
namespace {

bool sameBits(const Vec3& a, const Vec3& b) { return std::memcmp(&a, &b, sizeof(Vec3)) == 0; }

TEST(MeshLibraryTest, IndexedPositionsGiveBackEveryCornerOfEveryGenerator) {
  for (const std::string& name : MeshLibrary::names()) {
    const MeshData mesh = MeshLibrary::build(name);
    const IndexedPositions indexed = indexPositions(mesh);
    ASSERT_EQ(indexed.indices.size(), mesh.vertices.size()) << name;
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
      ASSERT_LT(indexed.indices[i], indexed.positions.size()) << name;
      ASSERT_TRUE(sameBits(indexed.positions[indexed.indices[i]], mesh.vertices[i].position)) << name << " " << i;
    }
    EXPECT_LE(indexed.positions.size(), mesh.vertices.size()) << name;
  }
}

TEST(MeshLibraryTest, CornersSharedByTrianglesAreStoredOnce) {
  // A cube's 12 triangles share its 8 corners; normals and colours, which
  // differ between faces, play no part.
  const IndexedPositions cube = indexPositions(MeshLibrary::build("cube"));
  EXPECT_EQ(cube.positions.size(), 8u);
  EXPECT_EQ(cube.indices.size(), 36u);
  // Positions that differ only in the sign of zero are different bits and
  // stay apart, so no corner moves.
  MeshData zeros;
  zeros.vertices = {{Vec3(0.f), Vec3(0.f, 1.f, 0.f), Vec4(1.f)}, {Vec3(-0.f, 0.f, 0.f), Vec3(1.f, 0.f, 0.f), Vec4(0.f)},
                    {Vec3(0.f), Vec3(0.f, 0.f, 1.f), Vec4(0.5f)}};
  const IndexedPositions z = indexPositions(zeros);
  EXPECT_EQ(z.positions.size(), 2u);
  EXPECT_EQ(z.indices[0], z.indices[2]);
  EXPECT_NE(z.indices[0], z.indices[1]);
}

}  // namespace
}  // namespace sniper
#endif
