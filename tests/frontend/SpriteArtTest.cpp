// Every sprite and icon name the UI uses has a drawing, and no drawing is a
// plain rectangle: the test builds every registered scene and reads the
// sprite of every image in it (shown or hidden), adds the names scripts set
// at run time (achievement icons, daily reward marks, the settings'
// selection sprites), looks each up in the asset manifest and paints its
// drawing onto a recording canvas.
#include "frontend/SpriteArt.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "level/CombatHud.h"
#include "platform/components/achievements/Achievements.h"
#include "platform/components/rewards/DailyRewards.h"
#include "platform/core/SceneRegistry.h"
#include "platform/services/AssetManifest.h"
#include "platform/ui/Ui.h"
#include "rewards/RewardsCatalog.h"
#include "settings/SettingManager.h"
#include "support/SceneFixture.h"

namespace sniper {
namespace {

// Counts what a drawing paints, by kind.
class RecordingCanvas final : public SpriteCanvas {
 public:
  int rects = 0, curved = 0, triangles = 0;
  bool outside = false;  // painted far outside its box
  ScreenRect box;

  void rect(const ScreenRect& r, Color) override { ++rects, check(r.x, r.y), check(r.x + r.w, r.y + r.h); }
  void gradient(const ScreenRect& r, Color, Color) override { rect(r, {}); }
  void disc(Vec2 c, float radius, Color) override { ++curved, check(c.x - radius, c.y - radius); }
  void ring(Vec2 c, float radius, float, Color) override { disc(c, radius, {}); }
  void quarter(Vec2 c, float, int, int, Color, float) override { ++curved, check(c.x, c.y); }
  void triangle(Vec2 a, Vec2 b, Vec2 c, Color) override {
    ++triangles;
    for (Vec2 p : {a, b, c}) check(p.x, p.y);
  }

 private:
  void check(float x, float y) {
    const float slack = std::max(box.w, box.h) * 0.25f;
    if (x < box.x - slack || y < box.y - slack || x > box.x + box.w + slack || y > box.y + box.h + slack)
      outside = true;
  }
};

// Sprite name -> where it was seen first.
using Uses = std::map<std::string, std::string>;

void imagesOf(World& world, const std::string& scene, Uses& uses) {
  for (GameObject* root : world.roots())
    for (Image* img : root->getAllInChildren<Image>(true)) {
      // A clear image only catches presses; it draws nothing.
      if (img->sprite.empty() && img->color.a <= 0.f) continue;
      std::string where = scene + ": " + img->object().name();
      uses.emplace(img->sprite.empty() && img->filled ? "bar" : img->sprite, where);
    }
}

class SpriteArtTest : public test::SceneFixture {};

TEST_F(SpriteArtTest, EverySpriteTheUiUsesHasADrawingThatIsNoPlainRectangle) {
  Uses uses;
  for (const std::string& scene : SceneRegistry::names()) {
    if (scene.rfind("test.", 0) == 0) continue;  // the tests' own scenes
    ASSERT_TRUE(load(scene)) << scene;
    frame();  // start-ups set sprites too (selection marks, reward tiles)
    imagesOf(world(), scene, uses);
    for (SettingManager* s : world().findAll<SettingManager>()) {
      uses.emplace(s->SelectedButtonSprite, scene + ": settings selection");
      uses.emplace(s->UnSelectedButtonSprite, scene + ": settings selection");
    }
  }
  for (const AchievementDef& a : gameAchievements(engine).list()) uses.emplace(a.icon, "achievement " + a.header);
  uses.emplace(AchievementListView{}.lockedIcon, "locked achievement");
  for (std::string_view s : {DailyRewardsPanel::kClaimedSprite, DailyRewardsPanel::kDueSprite,
                             DailyRewardsPanel::kLaterSprite})
    uses.emplace(std::string(s), "daily reward mark");
  for (const char* s : CombatHud::kHurtArrowSprites) uses.emplace(s, "hurt marker");
  ASSERT_GT(uses.size(), 10u);

  for (const auto& [name, where] : uses) {
    SCOPED_TRACE(name + " (" + where + ")");
    EXPECT_FALSE(name.empty()) << "a visible image with no sprite";
    const AssetManifest& manifest = engine.service<AssetManifest>();
    const SpriteAsset* asset = manifest.sprite(name);
    if (!asset) asset = manifest.icon(name);
    ASSERT_NE(asset, nullptr) << "sprite '" << name << "' is not in the asset manifest";
    bool byWindow = false;
    for (std::string_view w : spriteart::kDrawnByTheWindow) byWindow |= w == asset->drawing;
    if (byWindow) continue;
    spriteart::Drawing draw = spriteart::find(asset->drawing);
    ASSERT_NE(draw, nullptr) << "no drawing '" << asset->drawing << "' for sprite '" << name << "'";
    for (ScreenRect box : {ScreenRect{100.f, 100.f, 200.f, 80.f}, ScreenRect{0.f, 0.f, 40.f, 40.f}}) {
      RecordingCanvas k;
      k.box = box;
      draw(spriteart::Brush{k, box, Color{0.8f, 0.6f, 0.2f, 1.f}, 0.5f});
      EXPECT_GT(k.curved + k.triangles, 0) << "painted as plain rectangles only";
      EXPECT_FALSE(k.outside);
    }
  }
}

TEST(SpriteArt, TheTableIsSortedSoEveryEntryIsFound) {
  for (std::size_t i = 0; i < spriteart::kDrawings.size(); ++i) {
    const auto& e = spriteart::kDrawings[i];
    if (i > 0) {
      EXPECT_LT(spriteart::kDrawings[i - 1].name, e.name);
    }
    EXPECT_EQ(spriteart::find(e.name), e.draw) << e.name;
  }
  EXPECT_EQ(spriteart::find("no such sprite"), nullptr);
  EXPECT_EQ(spriteart::find(""), nullptr);
}

}  // namespace
}  // namespace sniper
