// The text gradient: its ramp and truncation, Offset, the zero-extent
// graphic, the extent read from drawn triangles only, and when it stays out.
#include "effects/TextGradient.h"

#include <gtest/gtest.h>

#include "platform/ui/Ui.h"
#include "support/SceneFixture.h"

namespace sniper {
namespace {

constexpr Color32 kStart{200, 100, 0, 255};
constexpr Color32 kEnd{0, 50, 250, 55};
// The ramp at t = 0.25, 0.5 and 0.75, channels truncated.
constexpr Color32 kQuarter{50, 62, 187, 105};
constexpr Color32 kHalf{100, 75, 125, 155};
constexpr Color32 kThreeQuarters{150, 87, 62, 205};

UiVertex at(float x, float y) { return {{x, y, 0.f}, {9, 9, 9, 9}}; }

// Quad A spans x 0..100, y 0..50; quad B x 100..200, y 25..100.
UiMesh twoQuads() {
  UiMesh m;
  m.addQuad(at(0, 0), at(0, 50), at(100, 50), at(100, 0));
  m.addQuad(at(100, 25), at(100, 100), at(200, 100), at(200, 25));
  return m;
}

std::vector<Color32> colours(const UiMesh& m) {
  std::vector<Color32> out;
  for (const auto& v : m.vertices()) out.push_back(v.color);
  return out;
}

class TextGradientTest : public test::SceneFixture {
 protected:
  TextGradient& gradient(TextGradient::Type type, float offset) {
    auto& g = spawn("Title").add<TextGradient>();
    g.GradientType = type;
    g.Offset = offset;
    g.StartColor = kStart;
    g.EndColor = kEnd;
    return g;
  }
};

TEST_F(TextGradientTest, RampRunsFromEndToStartAlongItsAxis) {
  using T = TextGradient::Type;
  struct Case {
    T type;
    float offset;
    std::vector<Color32> expected;  // A: BL TL TR BR, then B
  };
  const Case cases[] = {
      {T::Vertical, 0.f, {kEnd, kHalf, kHalf, kEnd, kQuarter, kStart, kStart, kQuarter}},
      {T::Horizontal, 0.f, {kEnd, kEnd, kHalf, kHalf, kHalf, kHalf, kStart, kStart}},
      {T::Vertical, 0.25f, {kEnd, kQuarter, kQuarter, kEnd, kEnd, kThreeQuarters, kThreeQuarters, kEnd}},
      {T::Vertical, -0.25f, {kQuarter, kThreeQuarters, kThreeQuarters, kQuarter, kHalf, kStart, kStart, kHalf}},
      {T::Vertical, 1.f, std::vector<Color32>(8, kEnd)},
      {T::Horizontal, -1.f, std::vector<Color32>(8, kStart)},
  };
  for (const auto& c : cases) {
    UiMesh mesh = twoQuads();
    gradient(c.type, c.offset).modifyMesh(mesh);
    EXPECT_EQ(colours(mesh), c.expected) << "type " << static_cast<int>(c.type) << " offset " << c.offset;
  }
}

TEST_F(TextGradientTest, ZeroExtentGraphicSitsAtTheRampStart) {
  // Every vertex on y = 10: a flat graphic takes EndColor, shifted by Offset.
  for (auto [offset, expected] : {std::pair{0.f, kEnd}, std::pair{-0.5f, kHalf}}) {
    UiMesh mesh;
    mesh.addQuad(at(0, 10), at(0, 10), at(50, 10), at(50, 10));
    gradient(TextGradient::Type::Vertical, offset).modifyMesh(mesh);
    EXPECT_EQ(colours(mesh), std::vector<Color32>(4, expected)) << offset;
  }
}

TEST_F(TextGradientTest, ExtentComesFromDrawnTrianglesButEveryVertexIsRecoloured) {
  UiMesh mesh = twoQuads();
  mesh.addVertex(at(0, 1000));  // in no triangle: must not stretch the ramp
  mesh.addVertex(at(0, -500));
  gradient(TextGradient::Type::Vertical, 0.f).modifyMesh(mesh);
  EXPECT_EQ(colours(mesh), (std::vector<Color32>{kEnd, kHalf, kHalf, kEnd, kQuarter, kStart, kStart,
                                                 kQuarter, kStart, kEnd}));
}

TEST_F(TextGradientTest, LeavesTheMeshAloneWhenItCannotApply) {
  const std::vector<Color32> untouched(8, Color32{9, 9, 9, 9});
  struct Case {
    const char* what;
    std::function<void(TextGradient&)> setup;
  };
  const Case cases[] = {
      {"switched off", [](TextGradient& g) { g.setEnabled(false); }},
      {"object inactive", [](TextGradient& g) { g.object().setActive(false); }},
      {"unknown gradient type", [](TextGradient& g) { g.GradientType = static_cast<TextGradient::Type>(2); }},
  };
  for (const auto& c : cases) {
    auto& g = gradient(TextGradient::Type::Vertical, 0.f);
    c.setup(g);
    UiMesh mesh = twoQuads();
    g.modifyMesh(mesh);
    EXPECT_EQ(colours(mesh), untouched) << c.what;
  }
  // No vertices, or vertices that no triangle draws: nothing to measure.
  auto& g = gradient(TextGradient::Type::Vertical, 0.f);
  UiMesh empty;
  g.modifyMesh(empty);
  EXPECT_EQ(empty.vertexCount(), 0u);
  UiMesh loose;
  loose.addVertex(at(0, 0));
  g.modifyMesh(loose);
  EXPECT_EQ(loose.vertex(0).color, (Color32{9, 9, 9, 9}));
}

TEST_F(TextGradientTest, RecolorsATextThroughTheMeshCache) {
  auto& o = spawn("Title");
  auto& text = o.add<Text>("GO");
  text.color = {0.f, 1.f, 0.f, 1.f};  // replaced, not multiplied
  auto& g = o.add<TextGradient>();
  auto& cache = engine.service<UiMeshCache>();
  const UiMesh& mesh = cache.mesh(text);
  ASSERT_EQ(mesh.vertexCount(), 8u);
  EXPECT_EQ(mesh.vertex(0).color, (Color32{0, 0, 0, 255}));        // bottom: black
  EXPECT_EQ(mesh.vertex(1).color, (Color32{255, 255, 255, 255}));  // top: white
  g.StartColor = kStart;
  EXPECT_EQ(cache.mesh(text).vertex(1).color, kStart);
}

}  // namespace
}  // namespace sniper
