// UI graphic meshes: text and image quads, the triangle list, and the cache
// that runs modifiers in order and rebuilds only on change.
#include "platform/ui/UiMesh.h"

#include <gtest/gtest.h>

#include "platform/ui/Ui.h"
#include "support/SceneFixture.h"

namespace sniper {
namespace {

class UiMeshTest : public test::SceneFixture {};

// Records the order modifiers run in by appending a marker vertex.
class MarkerModifier : public MeshModifier {
 public:
  explicit MarkerModifier(float marker) : marker(marker) {}
  float marker;
  int setting = 0;
  // The vertex belongs to no triangle, so it shows up in the vertex list but draws nothing.
  void modifyMesh(UiMesh& mesh) override { mesh.addVertex({{marker, 0.f, 0.f}, {}}); }
  // Lets the cache notice a changed `setting`. `marker` is not part of the hash, so changing it
  // alone would not show here.
  std::size_t settingsHash() const override { return static_cast<std::size_t>(setting); }
};

TEST_F(UiMeshTest, TextGetsOneQuadPerVisibleCharacterCentredInLines) {
  auto& o = spawn("Label");
  auto& text = o.add<Text>("AB C\nD");
  text.fontSize = 10.f;  // advance 6, line height 12
  text.color = {1.f, 0.5f, 0.f, 1.f};
  UiMesh mesh = buildGraphicMesh(text);

  ASSERT_EQ(mesh.glyphs, (std::vector<char32_t>{U'A', U'B', U'C', U'D'}));
  // Each of the four visible characters takes 4 vertices, and 6 entries in the triangle stream: 16
  // and 24.
  ASSERT_EQ(mesh.vertexCount(), 16u);
  EXPECT_EQ(mesh.triangleStream().size(), 24u);
  // Line one is 4 advances wide (the space advances but has no quad); the
  // block is 10 + 12 high, centred.
  const auto& a = mesh.vertices();
  // Line one is 4 * 6 = 24 wide, so it starts at -12. The block is 22 high, from 11 down to -11,
  // and A fills y 1 to 11. Corners go bottom-left, top-left, top-right, bottom-right.
  EXPECT_FLOAT_EQ(a[0].position.x, -12.f);  // A bottom-left
  EXPECT_FLOAT_EQ(a[0].position.y, 1.f);
  EXPECT_FLOAT_EQ(a[2].position.x, -6.f);   // A top-right
  EXPECT_FLOAT_EQ(a[2].position.y, 11.f);
  EXPECT_FLOAT_EQ(a[8].position.x, 6.f);    // C after the space
  EXPECT_FLOAT_EQ(a[12].position.x, -3.f);  // D, alone on line two
  EXPECT_FLOAT_EQ(a[12].position.y, -11.f);
  // Channels are rounded, not cut: 0.5 * 255 = 127.5 becomes 128.
  EXPECT_EQ(a[5].color, (Color32{255, 128, 0, 255}));
}

TEST_F(UiMeshTest, ImageQuadFollowsTheFillAmount) {
  auto& image = spawn("Bar").add<Image>();
  image.rect.size = {200.f, 20.f};
  image.filled = true;
  image.fillAmount = 0.25f;
  UiMesh mesh = buildGraphicMesh(image);
  ASSERT_EQ(mesh.vertexCount(), 4u);
  EXPECT_FLOAT_EQ(mesh.vertex(0).position.x, -100.f);
  // The fill grows from the left edge: a quarter of 200 is 50, so the right side lands at -100 +
  // 50 = -50. At zero no quad is made at all.
  EXPECT_FLOAT_EQ(mesh.vertex(2).position.x, -50.f);
  image.fillAmount = 0.f;
  EXPECT_EQ(buildGraphicMesh(image).vertexCount(), 0u);
}

TEST_F(UiMeshTest, TriangleStreamExpandsIndicesAndSkipsBadTriangles) {
  UiMesh mesh;
  mesh.addQuad({{0, 0, 0}, {}}, {{0, 1, 0}, {}}, {{1, 1, 0}, {}}, {{1, 0, 0}, {}});
  mesh.addTriangle(0, 1, 9);  // names no vertex
  auto stream = mesh.triangleStream();
  // The quad has vertices 0 to 3, so the triangle naming 9 is dropped whole and just the quad's
  // two remain.
  ASSERT_EQ(stream.size(), 6u);
  const float ys[] = {0, 1, 1, 1, 0, 0};  // 0-1-2, 2-3-0
  for (std::size_t i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(stream[i].position.y, ys[i]) << i;
}

TEST_F(UiMeshTest, CacheRunsModifiersInOrderAndRebuildsOnlyOnChange) {
  auto& o = spawn("Label");
  auto& text = o.add<Text>("X");
  auto& first = o.add<MarkerModifier>(1.f);
  o.add<MarkerModifier>(2.f);
  auto& cache = engine.service<UiMeshCache>();

  const UiMesh& mesh = cache.mesh(text);
  // Four vertices for the X, then one from each modifier in the order they were added, at indices
  // 4 and 5.
  ASSERT_EQ(mesh.vertexCount(), 6u);
  EXPECT_FLOAT_EQ(mesh.vertex(4).position.x, 1.f);
  EXPECT_FLOAT_EQ(mesh.vertex(5).position.x, 2.f);
  const auto built = cache.rebuilds();
  cache.mesh(text);
  EXPECT_EQ(cache.rebuilds(), built);

  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  const Change changes[] = {
      {"text", [&] { text.text = "XY"; }},
      {"colour", [&] { text.color = {0.f, 0.f, 0.f, 1.f}; }},
      {"size", [&] { text.rect.size = {10.f, 10.f}; }},
      {"modifier switched off", [&] { first.setEnabled(false); }},
      {"modifier setting", [&] { first.setting = 7; }},
  };
  // The changes pile up on the same objects. By the last one `first` is already disabled, yet its
  // new setting must still cause a rebuild, so the cache also watches disabled modifiers.
  for (const auto& c : changes) {
    const auto before = cache.rebuilds();
    c.apply();
    cache.mesh(text);
    EXPECT_EQ(cache.rebuilds(), before + 1) << c.what;
  }
}

TEST_F(UiMeshTest, WindowTextLayoutReplacesTheStandInAndStillGetsModified) {
  auto& o = spawn("Label");
  auto& text = o.add<Text>("A B");
  o.add<MarkerModifier>(7.f);
  auto& cache = engine.service<UiMeshCache>();
  cache.mesh(text);
  // The text is already cached and does not change, so setting a layout must itself make the
  // cached mesh stale. The callback fills in the glyph list as well as the quads.
  cache.setTextLayout([](const Text&, UiMesh& mesh) {
    mesh.addQuad({{0, 0, 0}, {}}, {{0, 9, 0}, {}}, {{5, 9, 0}, {}}, {{5, 0, 0}, {}});
    mesh.glyphs.push_back(U'A');
  });
  const UiMesh& mesh = cache.mesh(text);
  // The replacement gives one quad plus the marker, 4 + 1 = 5. The built-in layout would give two
  // quads and the marker, 9.
  ASSERT_EQ(mesh.vertexCount(), 5u);
  EXPECT_FLOAT_EQ(mesh.vertex(1).position.y, 9.f);
  EXPECT_FLOAT_EQ(mesh.vertex(4).position.x, 7.f);
}

}  // namespace
}  // namespace sniper
