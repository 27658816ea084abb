// Saved-state store: typed reads and defaults, durability across reopen and
// across a killed process, and recovery from files that are not a save.
#include "platform/services/Store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>

#include "platform/services/Log.h"
#include "platform/core/Saturate.h"
#include "platform/services/StoreTestSupport.h"

namespace sniper {
namespace {

namespace fs = std::filesystem;

TEST_F(StoreTest, AbsentKeyReadsDefaultAndStoresNothing) {
  // The reads come first and the has() and dump() checks after them, to show that handing out a
  // default doesn't write it to the save.
  auto store = openSave();
  EXPECT_EQ(store->getInt("levelvalue", 1), 1);
  EXPECT_EQ(store->getFloat("VolumeValue", 0.5f), 0.5f);
  // Without a default, getString returns an empty optional for an absent key. That keeps it apart
  // from a stored empty string, which comes back as a value.
  EXPECT_EQ(store->getString("username"), std::nullopt);
  EXPECT_EQ(store->getString("username", "nobody"), "nobody");
  EXPECT_FALSE(store->has("levelvalue"));
  EXPECT_FALSE(store->has("VolumeValue"));
  EXPECT_FALSE(store->has("username"));
  EXPECT_TRUE(store->dump().empty());
}

TEST_F(StoreTest, ValuesRoundTripExactlyAndKeysAreCaseSensitive) {
  auto store = openSave();
  // The two extreme integers sit under keys that differ only in the case of one letter, so a store
  // that folded case would overwrite the first with the second.
  store->setInt("coinsvalue", std::numeric_limits<std::int32_t>::min());
  store->setInt("Coinsvalue", std::numeric_limits<std::int32_t>::max());
  store->setFloat("VolumeValue", 0.1f);
  store->setString("username", "");
  // The length of 3 is given because a plain literal would end at the zero byte and store just
  // "a".
  store->setString("note", std::string("a\0b", 3));
  EXPECT_EQ(store->getInt("coinsvalue", 0), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(store->getInt("Coinsvalue", 0), std::numeric_limits<std::int32_t>::max());
  // This third spelling was never written, so it has to give the default.
  EXPECT_EQ(store->getInt("COINSVALUE", 7), 7);
  EXPECT_EQ(store->getFloat("VolumeValue", 1.f), 0.1f);
  EXPECT_EQ(store->getString("username"), std::optional<std::string>(""));
  EXPECT_EQ(store->getString("note"), std::optional<std::string>(std::string("a\0b", 3)));
}

// A value is stored with its type, and a read of another type gets the default instead of a
// conversion: the integer 5 is not read as 5.0, nor the string "12" as 12.
TEST_F(StoreTest, ReadOfAnotherTypeReturnsDefault) {
  auto store = openSave();
  store->setInt("i", 5);
  store->setFloat("f", 2.5f);
  store->setString("s", "12");
  EXPECT_EQ(store->getFloat("i", -1.f), -1.f);
  EXPECT_EQ(store->getString("i"), std::nullopt);
  EXPECT_EQ(store->getInt("f", -1), -1);
  EXPECT_EQ(store->getString("f", "d"), "d");
  EXPECT_EQ(store->getInt("s", -1), -1);
  EXPECT_EQ(store->getFloat("s", -1.f), -1.f);
  // A write of another type replaces the value and its type.
  store->setString("i", "five");
  EXPECT_EQ(store->getInt("i", -1), -1);
  EXPECT_EQ(store->getString("i"), std::optional<std::string>("five"));
}

// Treated as numbers, "0123" would lose its leading zero and "1.50" its last one.
TEST_F(StoreTest, NumericLookingStringsStayStrings) {
  {
    // The inner block closes this store, so the reads below come from the file and not from
    // anything held in memory.
    auto store = openSave();
    store->setString("code", "0123");
    store->setString("real", "1.50");
  }
  auto store = openSave();
  EXPECT_EQ(store->getString("code"), std::optional<std::string>("0123"));
  EXPECT_EQ(store->getString("real"), std::optional<std::string>("1.50"));
  EXPECT_EQ(store->getInt("code", -1), -1);
}

TEST_F(StoreTest, DumpIsSortedWithPrintedValues) {
  auto store = openSave();
  store->setString("b", "0123");
  store->setFloat("a", 0.1f);
  store->setInt("C", -42);
  // SQLite turns a NaN bound as a real number into NULL, so a NaN survives only if the store
  // handles it on purpose.
  store->setFloat("n", std::nanf(""));
  auto entries = store->dump();
  ASSERT_EQ(entries.size(), 4u);
  // Keys sort by byte value, which puts the capital "C" before "a", whatever the order of writing.
  EXPECT_EQ(entries[0].key, "C");
  EXPECT_EQ(entries[0].type, Store::ValueType::Int);
  EXPECT_EQ(entries[0].text, "-42");
  EXPECT_EQ(entries[1].key, "a");
  EXPECT_EQ(entries[1].type, Store::ValueType::Float);
  // The float prints in its short form, not as the longer 0.10000000149 that its exact value would
  // give as a double.
  EXPECT_EQ(entries[1].text, "0.1");
  EXPECT_EQ(entries[2].key, "b");
  EXPECT_EQ(entries[2].text, "0123");
  EXPECT_EQ(entries[3].text, "nan");
  // NaN never equals itself, so this needs isnan. The default of 0 shows that the NaN came from
  // the store.
  EXPECT_TRUE(std::isnan(store->getFloat("n", 0.f)));
}

TEST_F(StoreTest, RemoveDeletesOnlyThatKey) {
  auto store = openSave();
  store->setInt("a", 1);
  store->setInt("b", 2);
  store->remove("a");
  // Removing a key that was never stored does nothing and must not disturb the others.
  store->remove("missing");
  EXPECT_FALSE(store->has("a"));
  EXPECT_EQ(store->getInt("a", 9), 9);
  EXPECT_EQ(store->getInt("b", 9), 2);
}

TEST_F(StoreTest, ValuesSurviveReopen) {
  {
    auto store = openSave();
    store->setInt("levelvalue", 7);
    store->setFloat("SensitivityValue", 1.75f);
    store->setString("username", "Ghost");
  }
  auto store = openSave();
  EXPECT_EQ(store->getInt("levelvalue", 1), 7);
  EXPECT_EQ(store->getFloat("SensitivityValue", 1.f), 1.75f);
  EXPECT_EQ(store->getString("username"), std::optional<std::string>("Ghost"));
  // The empty text matches every line, so this says that no error of any kind was logged.
  EXPECT_FALSE(log.containsSince(0, "", LogChannel::Error));
}

TEST_F(StoreTest, WriteSurvivesProcessKilledRightAfterIt) {
  // This temporary store closes at the end of the statement, before the fork, because an open
  // SQLite connection must not be carried into a child process.
  openSave()->setInt("coinsvalue", 1);  // the file exists before the child writes
  pid_t child = ::fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    Log childLog;
    auto store = Store::open(savePath(), childLog);
    // SIGKILL runs no destructors, so these two values survive only if each set call has already
    // handed its write to the system before returning.
    store->setInt("coinsvalue", 250);
    store->setString("username", "Ghost");
    ::kill(::getpid(), SIGKILL);
    std::_Exit(0);  // not reached
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // The child must have died from the signal. An ordinary exit would mean that it failed earlier
  // or closed its store, and the reads below would prove nothing.
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(WTERMSIG(status), SIGKILL);

  auto store = openSave();
  EXPECT_EQ(store->getInt("coinsvalue", 0), 250);
  EXPECT_EQ(store->getString("username"), std::optional<std::string>("Ghost"));
  EXPECT_FALSE(log.containsSince(0, "", LogChannel::Error));
}

TEST_F(StoreTest, OpenCreatesMissingParentFolders) {
  // Neither "a" nor "b" exists yet, so open has to create both levels.
  fs::path deep = dir.path() / "a" / "b" / "save.db";
  {
    auto store = Store::open(deep, log);
    EXPECT_EQ(store->path(), deep);
    store->setInt("x", 3);
  }
  EXPECT_TRUE(fs::exists(deep));
  EXPECT_EQ(Store::open(deep, log)->getInt("x", 0), 3);
}

TEST_F(StoreTest, UnusablePathRunsInMemoryAndSaysSo) {
  // A folder where the file should be: nothing can be moved or written.
  fs::create_directories(savePath());
  auto store = openSave();
  // An empty path marks a store that has no file behind it. Reads and writes still work for this
  // run.
  EXPECT_TRUE(store->path().empty());
  store->setInt("coinsvalue", 5);
  EXPECT_EQ(store->getInt("coinsvalue", 0), 5);
  EXPECT_TRUE(log.containsSince(0, "without saving progress", LogChannel::Error));
  EXPECT_TRUE(fs::is_directory(savePath()));
}

// A file of zero bytes holds nothing to rescue, so it is used in place: nothing is moved aside and
// no error is logged.
TEST_F(StoreTest, EmptyFileIsAFreshSave) {
  writeBytes(savePath(), "");
  auto store = openSave();
  EXPECT_EQ(store->path(), savePath());
  store->setInt("levelvalue", 2);
  EXPECT_EQ(store->getInt("levelvalue", 1), 2);
  EXPECT_TRUE(filesStartingWith(dir.path(), "save.db.corrupt-").empty());
  EXPECT_FALSE(log.containsSince(0, "", LogChannel::Error));
}

// Builds a bad save at `path` for one recovery case.
using BadFileMaker = void (*)(const fs::path& path);

// The bytes follow a fixed formula, starting 7, 138, 13, so every run tests the same garbage.
void makeGarbage(const fs::path& path) {
  std::string bytes;
  for (int i = 0; i < 5000; ++i) bytes.push_back(static_cast<char>((i * 131 + 7) % 256));
  writeBytes(path, bytes);
}

void makeNotADatabase(const fs::path& path) { writeBytes(path, "levelvalue=30\ncoinsvalue=99\n"); }

// Each value can be worked out from its key: key27 holds 200 times 'b', since 27 % 26 is 1. The
// recovery test relies on this to check salvaged rows. The store closes on return, so callers work
// on a finished file.
void makeManyPageSave(const fs::path& path) {
  Log log;
  auto store = Store::open(path, log);
  for (int i = 0; i < 400; ++i)
    store->setString("key" + std::to_string(i), std::string(200, static_cast<char>('a' + i % 26)));
}

// A real save of many pages, cut to `keep(size)` bytes.
void makeCutSave(const fs::path& path, std::size_t (*keep)(std::size_t)) {
  makeManyPageSave(path);
  std::string bytes = readBytes(path);
  // The cuts below assume a save of many pages. A failed assertion leaves only this helper, so the
  // test has to check for it after the call.
  ASSERT_GT(bytes.size(), 40000u);
  writeBytes(path, bytes.substr(0, keep(bytes.size())));
}
void makeHalfSave(const fs::path& path) {
  makeCutSave(path, [](std::size_t n) { return n / 2; });
}
// Taking off exactly one page of 4096 bytes leaves the remaining pages whole, so the damage shows
// only in the pages that are gone.
void makeSaveWithoutLastPage(const fs::path& path) {
  makeCutSave(path, [](std::size_t n) { return n - 4096; });
}
// SQLite's file header is 100 bytes long, so 60 bytes end inside it.
void makeSaveCutInHeader(const fs::path& path) {
  makeCutSave(path, [](std::size_t) { return std::size_t{60}; });
}

void makeOneByteSave(const fs::path& path) { writeBytes(path, "S"); }
// A cut of 100 bytes is less than a page, so the file ends partway through its last one.
void makeSaveCutInsideAString(const fs::path& path) {
  makeCutSave(path, [](std::size_t n) { return n - 100; });
}

// Full length and a good header, but one data page overwritten.
void makeSaveWithDamagedPage(const fs::path& path) {
  makeManyPageSave(path);
  std::string bytes = readBytes(path);
  ASSERT_GT(bytes.size(), 6u * 4096);
  // This overwrites bytes 20480 to 24575, the sixth page, and leaves the file's length and its
  // header as they were.
  for (std::size_t i = 5 * 4096; i < 6 * 4096; ++i) bytes[i] = static_cast<char>(i * 7);
  writeBytes(path, bytes);
}

// SQLite opens this file without complaint, so it can be refused only by looking at what it
// contains.
void makeForeignDatabase(const fs::path& path) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE scores (name TEXT, points INTEGER);"
                             "INSERT INTO scores VALUES ('x', 1);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
}

// The row follows the same rule as the large saves, key3 holding 'd', so the recovery test can
// check it if it is salvaged. The braces close the store before SQLite changes the version.
void makeWrongVersion(const fs::path& path) {
  { Log log; Store::open(path, log)->setString("key3", std::string(200, 'd')); }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "PRAGMA user_version = 99", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
}

struct BadFileCase {
  const char* name;
  BadFileMaker make;
};
// GoogleTest finds this by its name and signature and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.name; }

class StoreRecoveryTest : public StoreTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(StoreRecoveryTest, BadFileIsMovedAsideAndAFreshSaveStarts) {
  GetParam().make(savePath());
  // A fatal assertion inside the maker returns from the maker alone, so the test has to stop
  // itself here.
  if (HasFatalFailure()) return;
  // The copy is taken before the store opens, because opening moves the file away and puts a new
  // one in its place.
  const std::string original = readBytes(savePath());

  auto store = openSave();
  EXPECT_EQ(store->path(), savePath());
  // Whatever was salvaged is exactly what the file held: no value changed.
  for (const Store::Entry& e : store->dump()) {
    // A file with nothing to salvage gives an empty dump and skips this loop. Searching backwards
    // from position 0 can match only there, which makes this a test of the prefix.
    ASSERT_EQ(e.key.rfind("key", 0), 0u) << e.key;
    const int i = std::stoi(e.key.substr(3));
    EXPECT_EQ(e.text, std::string(200, static_cast<char>('a' + i % 26))) << e.key;
  }
  store->setInt("levelvalue", 3);
  EXPECT_EQ(store->getInt("levelvalue", 1), 3);

  auto moved = filesStartingWith(dir.path(), "save.db.corrupt-");
  ASSERT_EQ(moved.size(), 1u);
  // The file set aside must be byte for byte what was found, so salvaging may not repair or alter
  // it.
  EXPECT_EQ(readBytes(moved[0]), original);
  EXPECT_TRUE(log.containsSince(0, "is not a valid save", LogChannel::Error));
  EXPECT_TRUE(log.containsSince(0, savePath().string(), LogChannel::Error));
  EXPECT_TRUE(log.containsSince(0, moved[0].string(), LogChannel::Error));

  // The fresh save is a good one: reopening it logs nothing more.
  store.reset();
  // The recovery errors are already in this log, so the mark limits the last check to lines
  // written by the reopening.
  const auto mark = log.mark();
  EXPECT_EQ(openSave()->getInt("levelvalue", 1), 3);
  EXPECT_FALSE(log.containsSince(mark, "", LogChannel::Error));
}

// The lambda makes each case's name the end of its test name, so names have to be unique and hold
// only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    BadFiles, StoreRecoveryTest,
    ::testing::Values(BadFileCase{"Garbage", makeGarbage},
                      BadFileCase{"PlainText", makeNotADatabase},
                      BadFileCase{"HalfASave", makeHalfSave},
                      BadFileCase{"SaveWithoutLastPage", makeSaveWithoutLastPage},
                      BadFileCase{"SaveCutInHeader", makeSaveCutInHeader},
                      BadFileCase{"OneByte", makeOneByteSave},
                      BadFileCase{"SaveCutInsideAString", makeSaveCutInsideAString},
                      BadFileCase{"SaveWithDamagedPage", makeSaveWithDamagedPage},
                      BadFileCase{"ForeignDatabase", makeForeignDatabase},
                      BadFileCase{"WrongVersion", makeWrongVersion}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, SecondBadFileInTheSameSecondGetsACounter) {
  makeGarbage(savePath());
  // The returned store is dropped at once, which closes the fresh save before garbage is written
  // over it again.
  openSave();
  makeGarbage(savePath());
  openSave();
  // Two distinct names (the second may also land in the next second).
  auto moved = filesStartingWith(dir.path(), "save.db.corrupt-");
  // If the second file took the first one's name, only one would be left here.
  EXPECT_EQ(moved.size(), 2u);
}

TEST(SaturateTest, SumsStickAtTheLimits) {
  constexpr std::int32_t max = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t min = std::numeric_limits<std::int32_t>::min();
  EXPECT_EQ(addSaturated(2, 3), 5);
  EXPECT_EQ(addSaturated(max, 1), max);
  EXPECT_EQ(addSaturated(max - 10, 50), max);
  EXPECT_EQ(addSaturated(max, max), max);
  EXPECT_EQ(addSaturated(min, -1), min);
  EXPECT_EQ(addSaturated(min, min), min);
  // Opposite limits add up to -1, which is in range, so clamping must look at the sum and not at
  // the operands.
  EXPECT_EQ(addSaturated(max, min), -1);
  // This sum lands exactly on the limit without passing it.
  EXPECT_EQ(addSaturated(max - 1, 1), max);
}

TEST(StorePathTest, DefaultPathFollowsXdgDataHome) {
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  const char* oldHome = std::getenv("HOME");
  // The values are copied because setenv may invalidate the pointers from getenv. After this the
  // old pointers serve only to tell whether each variable was set.
  std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";

  ::setenv("XDG_DATA_HOME", "/xdg/data", 1);
  EXPECT_EQ(Store::defaultPath(), fs::path("/xdg/data/sniper/save.db"));
  ::unsetenv("XDG_DATA_HOME");
  ::setenv("HOME", "/home/player", 1);
  EXPECT_EQ(Store::defaultPath(), fs::path("/home/player/.local/share/sniper/save.db"));
  ::setenv("XDG_DATA_HOME", "relative/dir", 1);  // not absolute: ignored
  EXPECT_EQ(Store::defaultPath(), fs::path("/home/player/.local/share/sniper/save.db"));
  ::unsetenv("XDG_DATA_HOME");

  // XDG_DATA_HOME has just been unset, so it needs restoring only if it existed. HOME was
  // overwritten, so it is either restored or removed.
  if (oldXdg) ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  if (oldHome) ::setenv("HOME", savedHome.c_str(), 1); else ::unsetenv("HOME");
}

}  // namespace
}  // namespace sniper
