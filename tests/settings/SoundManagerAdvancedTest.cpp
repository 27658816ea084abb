// Sound manager: the flag read at every call, one shared emitter that
// restarts, newest wins across scenes, and a registration per engine.
#include <gtest/gtest.h>

#include "menus/MenuTestSupport.h"
#include "settings/SoundManagerAdvanced.h"

namespace sniper {
namespace {

// Exercises the sound manager both alone and through real scenes. Managers built by spawnManager()
// play two clips through one child emitter, and the tests read the device's event log from a mark
// to see what was really played. Creating a manager also registers it with its engine and removes
// the previous one, so a reference to an older manager must not be used after a newer one is
// spawned.
class SoundManagerTest : public test::MenuFixture {
 protected:
  // The batch lives until the function returns, so it spans the creation of both objects and the
  // assignment of the emitter and clips.
  SoundManagerAdvanced& spawnManager(const char* name) {
    BuildBatch batch(world());
    GameObject& o = spawn(name);
    auto& m = o.add<SoundManagerAdvanced>();
    m.actionSoundSource = &spawn("Action", &o).add<AudioSource>();
    m.buttonClickClip = "btnclick";
    m.claimClickClip = "claim";
    return m;
  }
};

TEST_F(SoundManagerTest, SoundFlagZeroSilencesBothClipsWithoutAnyPause) {
  SoundManagerAdvanced& m = spawnManager("Sound");
  store().setInt(keys::SoundFlag, 0);
  // The mark is not renewed after the flag changes, so the final counts of 1 also prove that the
  // two silent calls added nothing.
  auto mark = audio().mark();
  m.PlayButtonClip();
  m.ClaimButtonClip();
  EXPECT_TRUE(audio().since(mark).empty());
  store().setInt(keys::SoundFlag, 1);
  m.PlayButtonClip();
  m.ClaimButtonClip();
  EXPECT_EQ(played(mark, "btnclick"), 1);
  EXPECT_EQ(played(mark, "claim"), 1);
}

TEST_F(SoundManagerTest, ClicksRestartTheSharedEmitterInsteadOfOverlapping) {
  SoundManagerAdvanced& m = spawnManager("Sound");
  const auto mark = audio().mark();
  m.ClaimButtonClip();
  m.PlayButtonClip();
  m.PlayButtonClip();
  auto events = audio().since(mark);
  // Must stop the test on failure, since the loop reads events[0].
  ASSERT_EQ(events.size(), 3u);
  for (const SoundEvent* e : events) {
    EXPECT_FALSE(e->oneShot);
    EXPECT_EQ(e->emitter, events[0]->emitter);
  }
  EXPECT_EQ(m.actionSoundSource->clip, "btnclick");
}

TEST_F(SoundManagerTest, NewestManagerReplacesTheOlder) {
  SoundManagerAdvanced& older = spawnManager("Older");
  // A Ref is used because it turns false once its manager is destroyed, while the plain reference
  // would dangle.
  Ref<SoundManagerAdvanced> olderRef(&older);
  EXPECT_EQ(SoundManagerAdvanced::Instance(engine), &older);
  SoundManagerAdvanced& newer = spawnManager("Newer");
  EXPECT_FALSE(olderRef);
  EXPECT_EQ(SoundManagerAdvanced::Instance(engine), &newer);
  EXPECT_TRUE(newer.object().keptAcrossLoads());
}

TEST_F(SoundManagerTest, ASecondMenuVisitLeavesOnlyTheNewManager) {
  open("mainmenu");
  Ref<SoundManagerAdvanced> first(SoundManagerAdvanced::Instance(engine));
  ASSERT_TRUE(first);
  open("winscene");
  EXPECT_TRUE(first);  // survives the scenes without a manager
  open("mainmenu");
  EXPECT_FALSE(first);
  ASSERT_EQ(world().findAll<SoundManagerAdvanced>().size(), 1u);
  EXPECT_EQ(world().findFirst<SoundManagerAdvanced>(), SoundManagerAdvanced::Instance(engine));
}

TEST_F(SoundManagerTest, InstanceOfAFreshEngineIsNone) {
  {
    // The inner scope destroys the first engine before the second is built. The second may even
    // get the same address, so a registration left behind could show up as its own.
    Engine earlier;
    earlier.world().loadSceneNow("mainmenu");
    ASSERT_NE(SoundManagerAdvanced::Instance(earlier), nullptr);
  }
  Engine later;
  EXPECT_EQ(SoundManagerAdvanced::Instance(later), nullptr);
}

}  // namespace
}  // namespace sniper
