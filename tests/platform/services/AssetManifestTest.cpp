// The asset manifest: reading entries and their properties, rejecting bad
// files with a message that says where, and the scene-load check that names
// the missing asset and the scene.
#include "platform/services/AssetManifest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/render/Rendering.h"
#include "platform/ui/Ui.h"
#include "support/TestScene.h"

namespace sniper {
namespace {

// The parse, missing-name and scene-load tests all use this manifest. "tree" gives just its
// generator, so it shows the defaults, while "ground" sets every mesh property. "lock" is listed
// under icons alone, so a sprite lookup of that name has to fail.
const char* kManifest = R"({
  "meshes": { "tree": { "generator": "tree" },
              "ground": { "generator": "terrain", "terrain": true, "castsShadows": false,
                          "tint": [0.5, 0.6, 0.7] } },
  "sprites": { "coin": { "drawing": "coin", "tint": [1, 0.8, 0.2, 0.5] },
               "button_unselected": { "drawing": "button" } },
  "icons": { "lock": { "drawing": "lock" } },
  "clips": { "music": { "generator": "music", "loops": true }, "tick": { "generator": "tick" } },
  "skies": { "JungleSky": { "look": "forest" } }
})";

TEST(AssetManifestTest, ReadsEveryKindWithItsProperties) {
  std::string error;
  // A refused manifest comes back as an empty result with the reason in `error`, so the assertion
  // below has to stop the test before `m` is dereferenced.
  auto m = AssetManifest::parse(kManifest, error);
  ASSERT_TRUE(m) << error;
  ASSERT_NE(m->mesh("tree"), nullptr);
  EXPECT_EQ(m->mesh("tree")->generator, "tree");
  EXPECT_TRUE(m->mesh("tree")->castsShadows);
  EXPECT_FALSE(m->mesh("tree")->terrain);
  // An omitted tint equals a default-made Color, just as omitted flags leave the mesh casting
  // shadows and not being terrain.
  EXPECT_EQ(m->mesh("tree")->tint, Color{});
  ASSERT_NE(m->mesh("ground"), nullptr);
  EXPECT_TRUE(m->mesh("ground")->terrain);
  EXPECT_FALSE(m->mesh("ground")->castsShadows);
  // A tint of three numbers gets an alpha of 1. The coin's four numbers below keep their own alpha
  // of 0.5.
  EXPECT_EQ(m->mesh("ground")->tint, (Color{0.5f, 0.6f, 0.7f, 1.f}));
  ASSERT_NE(m->sprite("coin"), nullptr);
  EXPECT_EQ(m->sprite("coin")->drawing, "coin");
  EXPECT_EQ(m->sprite("coin")->tint, (Color{1.f, 0.8f, 0.2f, 0.5f}));
  EXPECT_EQ(m->sprite("button_unselected")->drawing, "button") << "two names may share a drawing";
  EXPECT_EQ(m->sprite("button_unselected")->tint, Color{});
  ASSERT_NE(m->icon("lock"), nullptr);
  EXPECT_EQ(m->icon("lock")->drawing, "lock");
  EXPECT_EQ(m->sprite("lock"), nullptr) << "icons and sprites are separate";
  EXPECT_TRUE(m->clip("music")->loops);
  EXPECT_FALSE(m->clip("tick")->loops);
  ASSERT_NE(m->sky("JungleSky"), nullptr);
  EXPECT_EQ(m->sky("JungleSky")->look, "forest");
  // Names match exactly: no guessing from parts of a name.
  EXPECT_EQ(m->mesh("Tree"), nullptr);
  // A longer name must not fall back to its known beginning, nor a shorter one such as "Jungle"
  // reach "JungleSky".
  EXPECT_EQ(m->mesh("tree_pine"), nullptr);
  EXPECT_EQ(m->sprite("coins"), nullptr);
  EXPECT_EQ(m->sky("Jungle"), nullptr);
}

TEST(AssetManifestTest, ABadFileSaysWhatIsWrongAndWhere) {
  // `error` is the part of the message that must appear: the section, the entry, then the property
  // at fault. For a generator of 3 under meshes "tree", that is "meshes 'tree': 'generator' has
  // the wrong type (3)", with the refused value at the end.
  struct Case {
    const char* json;
    const char* error;
  } cases[] = {
      {"not json", "not a JSON object"},
      {"[1, 2]", "not a JSON object"},
      {R"({"models": {}})", "unknown section 'models'"},
      {R"({"meshes": []})", "'meshes' must map names to entries"},
      {R"({"meshes": {"tree": "tree"}})", "meshes 'tree': must be an object"},
      {R"({"meshes": {"tree": {}}})", "meshes 'tree': needs a 'generator'"},
      {R"({"meshes": {"tree": {"generator": 3}}})", "meshes 'tree': 'generator' has the wrong type (3)"},
      {R"({"meshes": {"t": {"generator": "tree", "terrain": "yes"}}})", "meshes 't': 'terrain' has the wrong type"},
      {R"({"meshes": {"t": {"generator": "tree", "tint": [1, 2]}}})", "meshes 't': 'tint' must be [r, g, b]"},
      {R"({"sprites": {"s": {"drawing": "x", "tint": [1, "a", 1]}}})", "sprites 's': 'tint' must hold numbers"},
      {R"({"sprites": {"s": {}}})", "sprites 's': needs a 'drawing'"},
      {R"({"icons": {"i": {"drawing": true}}})", "icons 'i': 'drawing' has the wrong type (true)"},
      {R"({"clips": {"c": {}}})", "clips 'c': needs a 'generator'"},
      {R"({"clips": {"c": {"generator": "shot", "loops": 1}}})", "clips 'c': 'loops' has the wrong type (1)"},
      {R"({"skies": {"s": {}}})", "skies 's': needs a 'look'"},
      {R"({"skies": {"s": {"look": 2}}})", "skies 's': 'look' has the wrong type (2)"},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh string, so a message left by an earlier case can't satisfy the search
    // below.
    std::string error;
    EXPECT_FALSE(AssetManifest::parse(c.json, error)) << c.json;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.json << " gave: " << error;
  }
}

TEST(AssetManifestTest, ListsWhatAWorldNamesAndWhatIsMissingOnce) {
  Engine engine;
  World& w = engine.world();
  GameObject& a = w.create("A");
  a.add<MeshRenderer>("tree", Color{});
  // B hangs under A, so its names are found only if the walk goes down into children.
  GameObject& b = w.create("B", &a);
  b.setActive(false);  // inactive objects count: they may show later
  b.add<Image>().sprite = "lock";
  b.add<AudioSource>().clip = "music";
  w.create("C").add<MeshRenderer>("tree", Color{});
  w.create("D").add<Image>();  // no sprite: nothing to look up

  AssetNames names = AssetManifest::namesIn(w);
  // The order is part of the contract: A's mesh, then the sprite and clip of its child B, then C.
  // Repeats stay in this list, so "tree" appears for both A and C.
  EXPECT_EQ(names.all(), (std::vector<AssetName>{{AssetKind::Mesh, "tree"},
                                                 {AssetKind::Sprite, "lock"},
                                                 {AssetKind::Clip, "music"},
                                                 {AssetKind::Mesh, "tree"}}));
  std::string error;
  auto m = AssetManifest::parse(kManifest, error);
  ASSERT_TRUE(m);
  // "lock" is an icon, not a sprite; "tree" is listed twice but missing never.
  EXPECT_EQ(m->missing(names), (std::vector<AssetName>{{AssetKind::Sprite, "lock"}}));
}

// The tests reach this scene by its string name and not through the variable. Of its three names
// only "tree" is in kManifest; "spaceship" and "hum" are there to be reported.
const test::TestScene unknownAssets{"test.unknown-assets", [](World& w) {
  w.create("Tree").add<MeshRenderer>("tree", Color{});
  w.create("Spaceship").add<MeshRenderer>("spaceship", Color{});
  w.create("Hum").add<AudioSource>().clip = "hum";
}};

TEST(AssetManifestTest, AnUnknownNameIsAnErrorAtLoadNamingAssetAndScene) {
  const auto path = std::filesystem::temp_directory_path() / "sniper-assets-test.json";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the engine reads it.
  std::ofstream(path) << kManifest;
  EngineOptions o;
  o.assetsPath = path;
  Engine engine(o);
  // The sky the scene is drawn under is checked with its components' names.
  engine.service<RenderSettings>().skybox = "MarsSky";
  // Unknown names are logged but don't stop the load, which still returns true. The skybox has to
  // be set before this call because the check runs during it.
  ASSERT_TRUE(engine.world().loadSceneNow("test.unknown-assets"));
  const std::string where = " named in scene 'test.unknown-assets' is not in " + path.string();
  EXPECT_EQ(engine.log().countSince(0, "asset manifest: mesh 'spaceship'" + where), 1u);
  EXPECT_EQ(engine.log().countSince(0, "asset manifest: clip 'hum'" + where), 1u);
  EXPECT_EQ(engine.log().countSince(0, "asset manifest: sky 'MarsSky'" + where), 1u);
  // A name the manifest does hold must leave no line at all, so the check can't simply report
  // every name in the scene.
  EXPECT_EQ(engine.log().countSince(0, "'tree'"), 0u);
  std::filesystem::remove(path);
}

TEST(AssetManifestTest, AMissingOrBrokenFileIsAnErrorNotACrash) {
  const auto path = std::filesystem::temp_directory_path() / "sniper-assets-broken.json";
  // This is valid JSON, but the entry has no generator, so the parser refuses the whole file.
  std::ofstream(path) << R"({"meshes": {"tree": {}}})";
  // The second path is never written, so the loop covers a file that can't be parsed and then one
  // that can't be opened.
  for (const auto& p : {path, path.parent_path() / "sniper-assets-absent.json"}) {
    EngineOptions o;
    o.assetsPath = p;
    Engine engine(o);
    // Constructing the engine reports the bad manifest once, before any scene is loaded, and the
    // engine stays usable.
    EXPECT_EQ(engine.log().countSince(0, "asset manifest"), 1u) << p;
    ASSERT_TRUE(engine.world().loadSceneNow("test.unknown-assets"));
    // The broken file does mention "tree", but none of a refused manifest is kept, so even that
    // name is reported as unknown.
    EXPECT_EQ(engine.log().countSince(0, "asset manifest: mesh 'tree'"), 1u) << "nothing resolves";
  }
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace sniper
