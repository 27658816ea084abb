// Sound emitters: a positional emitter's plays carry where it stands and
// how its sound falls off; a flat one's do not. The final shot's report,
// an enemy's hit and the music's fade out into a mission.
#include "platform/audio/Audio.h"

#include <gtest/gtest.h>

#include "support/SceneFixture.h"

namespace sniper {
namespace {

class AudioSourceTest : public test::SceneFixture {};

TEST_F(AudioSourceTest, APositionalEmitterPlaysFromWhereItStands) {
  struct Case {
    const char* what;
    float spatialBlend;
    bool positional;
  };
  for (const Case c : {Case{"flat", 0.f, false}, Case{"positional", 1.f, true}}) {
    SCOPED_TRACE(c.what);
    GameObject& o = spawn(std::string("Emitter ") + c.what);
    o.setPosition(Vec3(30.f, 2.f, 150.f));
    auto& source = o.add<AudioSource>();
    source.spatialBlend = c.spatialBlend;
    source.minDistance = 40.f;
    source.maxDistance = 900.f;
    frame();
    const auto mark = engine.service<AudioDevice>().mark();
    source.playOneShot("enemyshot");
    const auto events = engine.service<AudioDevice>().since(mark);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]->positional, c.positional);
    if (c.positional) {
      EXPECT_EQ(events[0]->position, Vec3(30.f, 2.f, 150.f));
      EXPECT_EQ(events[0]->nearDistance, 40.f);
      EXPECT_EQ(events[0]->farDistance, 900.f);
    }
  }
}

}  // namespace
}  // namespace sniper
