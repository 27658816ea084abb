// Dolly carts: speed x game time along the path, stopped by time scale 0,
// held at the end of an open path, carried along by a moving path.
#include "platform/components/camera/DollyCart.h"

#include <gtest/gtest.h>

#include "platform/components/camera/SmoothPath.h"
#include "support/SceneFixture.h"

namespace sniper {
namespace {

class DollyCartTest : public test::SceneFixture {
 protected:
  DollyCartTest() {
    auto& path = track.add<SmoothPath>(std::vector<Vec3>{Vec3(0, 0, 0), Vec3(0, 0, 10), Vec3(0, 0, 20)});
    cart.path = &path;
    cart.speed = 4.f;
  }
  GameObject& track = spawn("Track");
  GameObject& cartObject = spawn("Cart");
  DollyCart& cart = cartObject.add<DollyCart>();
};

TEST_F(DollyCartTest, MovesAtSpeedTimesGameTime) {
  struct Case { double timeScale; double realSeconds; float expected; };
  float expected = 0.f;
  for (const Case& k : {Case{1.0, 1.0, 4.f}, Case{0.5, 1.0, 2.f}, Case{0.0, 2.0, 0.f},
                        Case{1.0, 0.5, 2.f}}) {
    SCOPED_TRACE(k.timeScale);
    world().setTimeScale(k.timeScale);
    seconds(k.realSeconds);
    expected += k.expected;
    EXPECT_NEAR(cart.position, expected, 1e-3f);
    EXPECT_NEAR(cartObject.position().z, expected, 1e-2f);
  }
}

TEST_F(DollyCartTest, StopsAtTheEndOfAnOpenPathAndRidesAMovingOne) {
  seconds(10.0);
  EXPECT_NEAR(cart.position, 20.f, 1e-3f);
  EXPECT_NEAR(cartObject.position().z, 20.f, 1e-2f);

  // The track moves (as when it is a child of the flying bullet): the cart
  // is carried with it.
  track.setPosition(Vec3(5, 0, 100));
  frame();
  EXPECT_NEAR(cartObject.position().x, 5.f, 1e-3f);
  EXPECT_NEAR(cartObject.position().z, 120.f, 1e-2f);
}

TEST_F(DollyCartTest, CartWithoutPathOrDisabledStaysPut) {
  cart.setEnabled(false);
  seconds(1.0);
  EXPECT_EQ(cart.position, 0.f);
  cart.setEnabled(true);
  cart.path = {};
  seconds(1.0);
  EXPECT_EQ(cart.position, 0.f);
}

}  // namespace
}  // namespace sniper
