// The mission's scope magnification: the saved choice per rifle (clamped
// into the rifle's range with an error line when it is out of it), the
// slider beside the scope, and saving a settled choice.
#include "level/ScopeZoom.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "level/InputControl.h"
#include "platform/ui/Ui.h"
#include "platform/components/fps/FpsPlayer.h"
#include "state/Keys.h"
#include "state/SavedState.h"
#include "support/SceneFixture.h"

namespace sniper {
namespace {

class ScopeZoomTest : public test::SceneFixture {
 protected:
  void play(int rifle, float saved) {
    store().setInt(keys::levelvalue1, 1);
    store().setInt(keys::gunvalue, rifle);
    store().setInt(keys::gun(rifle + 1), 1);
    if (saved != 0.f) SavedState(store()).setScopezoom(rifle, saved);
    mark = log().mark();
    ASSERT_TRUE(load(scenes::gameplay));
    frames(2);
    player = world().findFirst<FpsPlayer>();
    zoom = world().findFirst<ScopeZoom>();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(zoom, nullptr);
    slider = zoom->zoomslider.get();
    ASSERT_NE(slider, nullptr);
  }
  void zoomIn() {
    world().findFirst<InputControl>()->OnzoomClickdown();
    frames(12);
  }
  FpsPlayer* player = nullptr;
  ScopeZoom* zoom = nullptr;
  Slider* slider = nullptr;
  std::uint64_t mark = 0;
};

TEST_F(ScopeZoomTest, SavedMagnificationComesBackAndOutOfRangeIsClampedWithAnErrorLine) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    int rifle;
    float saved;
    bool error;
    float expected;  // 0: the rifle's widest step; -1: its narrowest
  } cases[] = {
      {"never chosen", 0, 0.f, false, 0.f},
      {"inside the range", 4, 6.f, false, 6.f},
      {"above the range", 0, 30.f, true, -1.f},
      {"below the range", 2, 0.5f, true, 0.f},
      {"negative", 1, -4.f, true, 0.f},
      {"not a number", 3, nan, true, 0.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    play(c.rifle, c.saved);
    const optics::ScopeRange range = player->scopeRange();
    const float expected = c.expected == 0.f    ? range.minMagnification()
                           : c.expected < 0.f ? range.maxMagnification()
                                              : c.expected;
    EXPECT_NEAR(player->magnification(), expected, 1e-3f * expected);
    EXPECT_EQ(log().containsSince(mark, "saved magnification", LogChannel::Error), c.error);
    zoomIn();
    EXPECT_TRUE(std::isfinite(player->zoomedFov()));
    EXPECT_NEAR(world().findFirst<InputControl>()->cam->fieldOfView, range.fovAt(expected), 1e-2f);
  }
}

TEST_F(ScopeZoomTest, SliderShowsWhileZoomedMovesTheMagnificationAndTheChoiceIsSaved) {
  play(4, 0.f);
  EXPECT_FALSE(slider->object().activeInHierarchy());
  zoomIn();
  EXPECT_TRUE(slider->object().activeInHierarchy());
  EXPECT_FLOAT_EQ(slider->value, 0.f);
  const optics::ScopeRange range = player->scopeRange();

  slider->setValue(1.f, true);
  frame();
  EXPECT_NEAR(player->magnification(), range.maxMagnification(), 1e-3f);
  slider->setValue(0.5f, true);
  frame();
  // Halfway is the middle of the range by ratio: each end the same factor away.
  EXPECT_NEAR(player->magnification() / range.minMagnification(),
              range.maxMagnification() / player->magnification(), 1e-2f);
  const float chosen = player->magnification();
  EXPECT_EQ(SavedState(store()).scopezoom(4), 0.f);  // not saved before it settles
  seconds(zoom->saveAfter + 0.1);
  EXPECT_NEAR(SavedState(store()).scopezoom(4), chosen, 1e-4f);
  // The wheel moves the slider with it.
  auto& in = *world().findFirst<InputControl>();
  in.mouseWheel = 0.f;
  player->setMagnification(range.maxMagnification());
  frame();
  EXPECT_FLOAT_EQ(slider->value, 1.f);
}

}  // namespace
}  // namespace sniper
