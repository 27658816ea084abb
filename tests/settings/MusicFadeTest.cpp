// The menu music fades out as a mission starts and back in when the menus
// return; it keeps playing all the while, so it resumes where it was.
#include <gtest/gtest.h>

#include "menus/MenuTestSupport.h"
#include "settings/MusicPlayer.h"

namespace sniper {
namespace {

class MusicFadeTest : public test::MenuFixture {};

TEST_F(MusicFadeTest, FadesOutIntoAMissionAndBackInTheMenus) {
  store().setInt(keys::privacyvalue, 1);
  store().setString(keys::username, "Hawk");
  open("mainmenu");
  AudioSource& music = *find("GameMusic")->get<AudioSource>();
  const float full = music.volume;
  ASSERT_GT(full, 0.f);
  ASSERT_TRUE(music.isPlaying());
  open("gameplay");
  seconds(MusicPlayer::kFadeSeconds * 0.5);
  EXPECT_GT(music.volume, 0.f);
  EXPECT_LT(music.volume, full);
  seconds(MusicPlayer::kFadeSeconds);
  EXPECT_EQ(music.volume, 0.f);
  EXPECT_TRUE(music.isPlaying());
  open("mainmenu");
  seconds(MusicPlayer::kFadeSeconds + 0.1);
  EXPECT_FLOAT_EQ(music.volume, full);
}

}  // namespace
}  // namespace sniper
