// Saved keys: the exact key strings, each reader's default on a fresh save,
// owned flags and saturating coin sums.
#include "state/SavedState.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <limits>
#include <string>

#include "platform/services/Log.h"
#include "platform/services/Store.h"
#include "state/Keys.h"

namespace sniper {
namespace {

// Googletest constructs a new fixture object for each test, so a value or log line left by one
// test is never seen by the next.
class SavedStateTest : public ::testing::Test {
 protected:
  // Members are built in declaration order and destroyed in reverse. The log must exist before
  // openInMemory receives it, and the store pointer must be set before saved dereferences it, so
  // these three can't be reordered.
  Log log;
  std::unique_ptr<Store> store = Store::openInMemory(log);
  SavedState saved{*store};
};

TEST(KeysTest, GeneratedKeysAreSpelledAsTheSavesKnowThem) {
  EXPECT_EQ(keys::achievementClaimed(3), "AchivementClaimed3");
  EXPECT_EQ(keys::achievementClaimed(0), "AchivementClaimed0");
  EXPECT_EQ(keys::achievementClaimed(12), "AchivementClaimed12");
  // The number passed here appears in the key unchanged, while the item flags in SavedState count
  // from 0: setCharacterFlag(7, 1) lands in "character8".
  EXPECT_EQ(keys::character(1), "character1");
  EXPECT_EQ(keys::character(8), "character8");
  EXPECT_EQ(keys::gun(5), "gun5");
  // The two names differ only in the case of one letter, yet they must keep different values, so
  // one can't stand in for the other.
  EXPECT_NE(scenes::gameplay, scenes::Gameplay);
}

// Some keys have two readers whose defaults differ. With "levelvalue" absent, the menus get 1 and
// the plain reader gets 0, so swapping one reader for the other changes what a fresh save shows.
TEST_F(SavedStateTest, FreshSaveGivesEachReaderItsDefault) {
  EXPECT_EQ(saved.levelvalueForMenus(), 1);
  EXPECT_EQ(saved.levelvalue(), 0);
  EXPECT_EQ(saved.levelvalue1ForMission(), 1);
  EXPECT_EQ(saved.levelvalue1(), 0);
  EXPECT_EQ(saved.coinsvalue(), 0);
  EXPECT_EQ(saved.collectedcoins(), 0);
  EXPECT_EQ(saved.charactervalue(), 0);
  EXPECT_EQ(saved.charactervalueForPaging(), 1);
  EXPECT_EQ(saved.gunvalue(), 0);
  EXPECT_EQ(saved.gunvalueForPaging(), 1);
  EXPECT_EQ(saved.dialogvalue(), 0);
  // A name that was never set comes back as nullopt, which callers can tell apart from a stored
  // empty string.
  EXPECT_EQ(saved.username(), std::nullopt);
  EXPECT_EQ(saved.privacyvalue(), 0);
  EXPECT_EQ(saved.achievementClaimed(3), 0);
  EXPECT_EQ(saved.volumeValue(), 1.f);
  EXPECT_EQ(saved.musicFlag(), 1);
  EXPECT_EQ(saved.soundFlag(), 1);
  EXPECT_EQ(saved.vibrationFlag(), 1);
  EXPECT_EQ(saved.sensitivityValue(), 1.f);
  EXPECT_EQ(saved.qualityLevelValue(), 2);
  // Only the first character and rifle are owned.
  for (int k = 0; k < keys::characterCount; ++k) EXPECT_EQ(saved.characterOwned(k), k == 0) << k;
  for (int k = 0; k < keys::gunCount; ++k) EXPECT_EQ(saved.gunOwned(k), k == 0) << k;
  // Reading wrote nothing.
  EXPECT_TRUE(store->dump().empty());
}

// Values go in through the accessors and are read back by literal key, so a renamed key fails here
// even if setter and getter still agree. The fallback -1 equals none of the written values, so a
// missing key can't pass.
TEST_F(SavedStateTest, AccessorsUseTheGameKeys) {
  saved.setLevelvalue(4);
  saved.setLevelvalue1(3);
  saved.setCharactervalue(2);
  // Zero is a useful choice because gunvalueForPaging defaults to 1: reading 0 later proves that
  // the stored value wins over the default.
  saved.setGunvalue(0);
  saved.setCharacterFlag(7, 1);
  saved.setGunFlag(4, 1);
  saved.setAchievementClaimed(3, 1);
  saved.setUsername("Ghost");
  saved.setVolumeValue(0.25f);
  saved.setQualityLevelValue(0);
  EXPECT_EQ(store->getInt("levelvalue", -1), 4);
  EXPECT_EQ(store->getInt("levelvalue1", -1), 3);
  EXPECT_EQ(store->getInt("charactervalue", -1), 2);
  EXPECT_EQ(store->getInt("character8", -1), 1);
  EXPECT_EQ(store->getInt("gun5", -1), 1);
  EXPECT_EQ(store->getInt("AchivementClaimed3", -1), 1);
  EXPECT_EQ(store->getString("username"), std::optional<std::string>("Ghost"));
  EXPECT_EQ(store->getFloat("VolumeValue", -1.f), 0.25f);
  EXPECT_EQ(store->getInt("QualityLevelValue", -1), 0);
  // Once written, the readers with different defaults agree.
  EXPECT_EQ(saved.gunvalueForPaging(), 0);
  EXPECT_EQ(saved.gunvalue(), 0);
  EXPECT_EQ(saved.levelvalueForMenus(), saved.levelvalue());
}

TEST_F(SavedStateTest, OwnedMeansTheFlagHoldsExactlyOne) {
  // Index 0 is owned by default, so only an explicit 0 shows that a stored flag overrides that
  // default.
  saved.setCharacterFlag(0, 0);
  // 2 is nonzero but still not owned, so a plain truth test on the stored number would break this
  // rule.
  saved.setCharacterFlag(1, 2);
  saved.setGunFlag(2, -1);
  saved.setGunFlag(3, 1);
  EXPECT_FALSE(saved.characterOwned(0));
  EXPECT_FALSE(saved.characterOwned(1));
  EXPECT_EQ(saved.characterFlag(1), 0);  // not a flag: not set
  EXPECT_FALSE(saved.gunOwned(2));
  EXPECT_TRUE(saved.gunOwned(3));
  // A flag stored with the wrong type is not a flag.
  store->setFloat("gun1", 1.f);
  EXPECT_TRUE(saved.gunOwned(0));  // falls back to the default 1
  // The wrong type again gives the default, but for index 2 that default is 0, so the item is not
  // owned.
  store->setString("character3", "1");
  EXPECT_FALSE(saved.characterOwned(2));
}

// A stored value the game cannot use reads as the reader's default, with one
// error line naming the key and the value however often it is read.
struct OutOfRangeCase {
  const char* key;
  Store::ValueType type;
  // This text is parsed into the stored value, searched for in the log line and built into the
  // test name, so it must be spelled as the log prints it.
  const char* stored;
  // Returning double lets int and float readers share one signature; each 32-bit int and float
  // value converts to it exactly.
  std::function<double(const SavedState&)> read;
  double expected;
};
// Googletest finds this overload by argument-dependent lookup and uses it to describe a failing
// case by key and value.
void PrintTo(const OutOfRangeCase& c, std::ostream* os) { *os << c.key << "=" << c.stored; }

class SavedStateRangeTest : public SavedStateTest,
                            public ::testing::WithParamInterface<OutOfRangeCase> {};

TEST_P(SavedStateRangeTest, ReadsTheDefaultAndSaysSoOnce) {
  const OutOfRangeCase& c = GetParam();
  if (c.type == Store::ValueType::Int) store->setInt(c.key, std::stoi(c.stored));
  else store->setFloat(c.key, std::stof(c.stored));
  // A NaN that leaked through would fail this check, since NaN compares unequal to everything.
  EXPECT_EQ(c.read(saved), c.expected);
  EXPECT_EQ(c.read(saved), c.expected);
  // The prefix stops before the value, so the count covers each report about this key, and two
  // reads must still leave just one.
  const std::string line = std::string("saved key '") + c.key + "' holds ";
  EXPECT_EQ(log.countSince(0, line), 1u);
  EXPECT_TRUE(log.containsSince(0, line + c.stored, LogChannel::Error));
}

using S = const SavedState&;
// Many integer rows sit one step outside the accepted range, such as 32 for levels and 8 for
// characters. On/off flags read as 0 when out of range, even where an absent key gives 1: "gun1"
// and "SoundFlag" holding 2 both read 0.
INSTANTIATE_TEST_SUITE_P(
    Values, SavedStateRangeTest,
    ::testing::Values(
        OutOfRangeCase{"levelvalue", Store::ValueType::Int, "0", [](S s) { return s.levelvalueForMenus(); }, 1},
        OutOfRangeCase{"levelvalue", Store::ValueType::Int, "-5", [](S s) { return s.levelvalue(); }, 0},
        OutOfRangeCase{"levelvalue", Store::ValueType::Int, "32", [](S s) { return s.levelvalueForMenus(); }, 1},
        OutOfRangeCase{"levelvalue1", Store::ValueType::Int, "32", [](S s) { return s.levelvalue1ForMission(); }, 1},
        OutOfRangeCase{"levelvalue1", Store::ValueType::Int, "-2147483648", [](S s) { return s.levelvalue1(); }, 0},
        OutOfRangeCase{"charactervalue", Store::ValueType::Int, "8", [](S s) { return s.charactervalue(); }, 0},
        OutOfRangeCase{"charactervalue", Store::ValueType::Int, "-1", [](S s) { return s.charactervalueForPaging(); }, 1},
        OutOfRangeCase{"gunvalue", Store::ValueType::Int, "5", [](S s) { return s.gunvalue(); }, 0},
        OutOfRangeCase{"gun1", Store::ValueType::Int, "2", [](S s) { return s.gunFlag(0); }, 0},
        OutOfRangeCase{"dialogvalue", Store::ValueType::Int, "4", [](S s) { return s.dialogvalue(); }, 0},
        OutOfRangeCase{"privacyvalue", Store::ValueType::Int, "7", [](S s) { return s.privacyvalue(); }, 0},
        OutOfRangeCase{"AchivementClaimed3", Store::ValueType::Int, "-1", [](S s) { return s.achievementClaimed(3); }, 0},
        OutOfRangeCase{"SoundFlag", Store::ValueType::Int, "2", [](S s) { return s.soundFlag(); }, 0},
        OutOfRangeCase{"QualityLevelValue", Store::ValueType::Int, "3", [](S s) { return s.qualityLevelValue(); }, 2},
        OutOfRangeCase{"VolumeValue", Store::ValueType::Float, "1.5", [](S s) { return s.volumeValue(); }, 1},
        OutOfRangeCase{"VolumeValue", Store::ValueType::Float, "-0.25", [](S s) { return s.volumeValue(); }, 1},
        OutOfRangeCase{"SensitivityValue", Store::ValueType::Float, "nan", [](S s) { return s.sensitivityValue(); }, 1},
        OutOfRangeCase{"SensitivityValue", Store::ValueType::Float, "inf", [](S s) { return s.sensitivityValue(); }, 1},
        OutOfRangeCase{"SensitivityValue", Store::ValueType::Float, "0", [](S s) { return s.sensitivityValue(); }, 1}),
    // The key and the stored text: "levelvalue1_Minus2147483648", "VolumeValue_1_5".
    [](const ::testing::TestParamInfo<OutOfRangeCase>& info) {
      // Names must be unique within the suite, so two rows with the same key and the same stored
      // text would clash even if their readers differ.
      std::string name = std::string(info.param.key) + "_";
      for (const char* c = info.param.stored; *c; ++c) {
        // Spelling out the sign keeps "-5" distinct from "5"; "-0.25" becomes "Minus0_25".
        if (*c == '-') name += "Minus";
        else if (*c == '.') name += '_';
        else if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
      }
      return name;
    });

// These are the accepted neighbours of the rejected values above: level 31 is kept where 32 is
// not. Volume may be 0, while a sensitivity of 0 is refused.
TEST_F(SavedStateTest, ValuesAtTheEdgesOfTheirRangesAreKept) {
  saved.setLevelvalue(31);
  saved.setLevelvalue1(31);
  saved.setCharactervalue(7);
  saved.setGunvalue(4);
  saved.setDialogvalue(3);
  saved.setVolumeValue(0.f);
  saved.setSensitivityValue(3.f);
  saved.setQualityLevelValue(0);
  EXPECT_EQ(saved.levelvalueForMenus(), 31);
  EXPECT_EQ(saved.levelvalue1ForMission(), 31);
  EXPECT_EQ(saved.charactervalueForPaging(), 7);
  EXPECT_EQ(saved.gunvalueForPaging(), 4);
  EXPECT_EQ(saved.dialogvalue(), 3);
  EXPECT_EQ(saved.volumeValue(), 0.f);
  EXPECT_EQ(saved.sensitivityValue(), 3.f);
  EXPECT_EQ(saved.qualityLevelValue(), 0);
  EXPECT_FALSE(log.containsSince(0, "", LogChannel::Error));
}

// Valid indexes run from 0 to 7 for characters and 0 to 4 for guns, so 8 and 5 are one past the
// end. The store must stay empty, which shows the setters drop such writes instead of clamping the
// index.
TEST_F(SavedStateTest, ItemsOutsideTheShopsAreNeverOwnedOrWritten) {
  saved.setCharacterFlag(8, 1);
  saved.setCharacterFlag(-1, 1);
  saved.setGunFlag(5, 1);
  EXPECT_FALSE(saved.characterOwned(8));
  EXPECT_FALSE(saved.characterOwned(-1));
  EXPECT_FALSE(saved.gunOwned(5));
  EXPECT_TRUE(store->dump().empty());
}

TEST_F(SavedStateTest, CoinSumsSaturateInsteadOfWrapping) {
  constexpr std::int32_t max = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t min = std::numeric_limits<std::int32_t>::min();
  // An absent total counts as 0, and the call returns the new total: 0 + 100 = 100, then 100 - 30
  // = 70.
  EXPECT_EQ(saved.addCoins(100), 100);
  EXPECT_EQ(saved.addCoins(-30), 70);
  saved.setCoinsvalue(max - 10);
  // The true sum would be 990 above the maximum. Signed overflow is undefined in C++, so the limit
  // has to be applied without first overflowing a 32-bit sum.
  EXPECT_EQ(saved.addCoins(1000), max);
  EXPECT_EQ(saved.coinsvalue(), max);
  // Totals may go negative: the lower bound is the type's minimum, not 0.
  saved.setCoinsvalue(min + 5);
  EXPECT_EQ(saved.addCoins(-100), min);
  EXPECT_EQ(saved.coinsvalue(), min);

  // Collected coins are a separate total, still 0 here although coinsvalue now sits at the
  // minimum.
  EXPECT_EQ(saved.addCollectedcoins(50), 50);
  saved.setCollectedcoins(max);
  EXPECT_EQ(saved.addCollectedcoins(50), max);
  EXPECT_EQ(saved.collectedcoins(), max);
}

}  // namespace
}  // namespace sniper
