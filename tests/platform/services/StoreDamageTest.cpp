// Saved-state store against damage: checksummed rows, damaged headers and
// values set aside with their side files exactly as found and their intact
// rows salvaged, damage found while the game runs, saves of the first
// format migrated, two games creating one save, read-only files and plain
// file names.
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/services/Log.h"
#include "platform/services/Store.h"
#include "platform/services/StoreTestSupport.h"

namespace sniper {
namespace {

// The values a small game save holds.
void fillSave(Store& store) {
  store.setInt("levelvalue", 12);
  store.setInt("coinsvalue", 4350);
  store.setFloat("VolumeValue", 0.25f);
  store.setString("username", "Ghost");
  store.setInt("gun3", 1);
}

void expectFilled(Store& store) {
  EXPECT_EQ(store.getInt("levelvalue", 0), 12);
  EXPECT_EQ(store.getInt("coinsvalue", 0), 4350);
  EXPECT_EQ(store.getFloat("VolumeValue", 0.f), 0.25f);
  EXPECT_EQ(store.getString("username"), std::optional<std::string>("Ghost"));
  EXPECT_EQ(store.getInt("gun3", 0), 1);
}

void runSql(const fs::path& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

class StoreDamageTest : public StoreTest {
 protected:
  void makeFilledSave() {
    auto store = openSave();
    fillSave(*store);
  }
  fs::path onlyAside() {
    auto moved = filesStartingWith(dir.path(), "save.db.corrupt-");
    std::erase_if(moved, [](const fs::path& p) {
      const std::string n = p.filename().string();
      return n.ends_with("-wal") || n.ends_with("-shm") || n.ends_with("-journal");
    });
    EXPECT_EQ(moved.size(), 1u);
    return moved.empty() ? fs::path() : moved[0];
  }
};

// Header fields a save never changes: any damage there sets the file aside
// and every value comes back, because the salvage rebuilds the header.
class DamagedHeaderTest : public StoreDamageTest, public ::testing::WithParamInterface<int> {};

TEST_P(DamagedHeaderTest, IsSetAsideAndEveryValueKept) {
  makeFilledSave();
  std::string bytes = readBytes(savePath());
  bytes[GetParam()] = static_cast<char>(bytes[GetParam()] ^ 0x5a);
  writeBytes(savePath(), bytes);

  auto store = openSave();
  expectFilled(*store);
  const fs::path aside = onlyAside();
  EXPECT_EQ(readBytes(aside), bytes);
  EXPECT_TRUE(log.containsSince(0, "a new save was started with the 5 values that were intact",
                                LogChannel::Error));
  EXPECT_TRUE(log.containsSince(0, aside.string(), LogChannel::Error));
  EXPECT_FALSE(log.containsSince(0, "without saving progress", LogChannel::Error));
}

// Magic, page size, write and read versions, payload fractions, schema
// format, text encoding, format version, application id, reserved space.
INSTANTIATE_TEST_SUITE_P(Bytes, DamagedHeaderTest,
                         ::testing::Values(0, 15, 16, 18, 19, 21, 44, 47, 56, 60, 63, 68, 71, 80),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Offset" + std::to_string(info.param);
                         });

// The header of the page that holds the rows (page 2, the table's root): a
// damaged page type or cell count makes SQLite refuse the whole page, yet
// every row on it is whole, so each one comes back.
class DamagedRootPageTest : public StoreDamageTest, public ::testing::WithParamInterface<int> {};

TEST_P(DamagedRootPageTest, IsSetAsideAndEveryValueKept) {
  makeFilledSave();
  std::string bytes = readBytes(savePath());
  ASSERT_GT(bytes.size(), 4096u + 8u);
  const std::size_t at = 4096 + static_cast<std::size_t>(GetParam());
  bytes[at] = static_cast<char>(bytes[at] ^ 0x5a);
  writeBytes(savePath(), bytes);

  auto store = openSave();
  expectFilled(*store);
  EXPECT_EQ(readBytes(onlyAside()), bytes);
  EXPECT_TRUE(log.containsSince(0, "a new save was started with the 5 values that were intact",
                                LogChannel::Error));
}

// Page type, cell count (both bytes), start of the cell content.
INSTANTIATE_TEST_SUITE_P(Bytes, DamagedRootPageTest, ::testing::Values(0, 3, 4, 5));

// Damage that leaves every row SQLite reaches whole, yet hides one: a cell
// count one short loses nothing (the pointers show the row), and a cell
// pointer moved onto another row, which hides that row for good, is said.
TEST_F(StoreDamageTest, ARowHiddenByItsPageIsFoundOrReported) {
  makeFilledSave();
  const std::string good = readBytes(savePath());
  const std::size_t count = (std::uint8_t(good[4099]) << 8) | std::uint8_t(good[4100]);
  ASSERT_EQ(count, 5u);
  {
    std::string bytes = good;
    bytes[4100] = static_cast<char>(count - 1);
    writeBytes(savePath(), bytes);
    auto store = openSave();
    expectFilled(*store);
    EXPECT_TRUE(log.containsSince(0, "a new save was started with the 5 values that were intact",
                                  LogChannel::Error));
  }
  {
    std::string bytes = good;
    bytes[4096 + 8] = bytes[4096 + 10];  // the first pointer onto the second row
    bytes[4096 + 9] = bytes[4096 + 11];
    fs::remove(savePath());
    writeBytes(savePath(), bytes);
    const auto mark = log.mark();
    auto store = openSave();
    EXPECT_EQ(store->dump().size(), 4u);
    EXPECT_TRUE(log.containsSince(mark, "part of the file could not be read, and any keys there were lost",
                                  LogChannel::Error));
  }
}

// A save that has outgrown one page: its root is an interior page, and a
// damaged type byte there loses nothing either.
TEST_F(StoreDamageTest, DamagedInteriorRootPageLosesNoValue) {
  {
    auto store = openSave();
    for (int i = 0; i < 300; ++i) store->setString("key" + std::to_string(i), "value " + std::to_string(i));
  }
  std::string bytes = readBytes(savePath());
  ASSERT_GT(bytes.size(), 3 * 4096u) << "the rows should span several pages";
  bytes[4096] = static_cast<char>(bytes[4096] ^ 0x5a);
  writeBytes(savePath(), bytes);

  auto store = openSave();
  for (int i = 0; i < 300; ++i)
    ASSERT_EQ(store->getString("key" + std::to_string(i)), "value " + std::to_string(i)) << i;
  EXPECT_TRUE(log.containsSince(0, "a new save was started with the 300 values that were intact",
                                LogChannel::Error));
}

// The table's definition lives in the file too: a changed byte there could
// rename a column or spoil the type check and break later writes.
TEST_F(StoreDamageTest, ChangedTableDefinitionIsSetAsideAndEveryValueKept) {
  makeFilledSave();
  std::string bytes = readBytes(savePath());
  const auto at = bytes.find("'float'");
  ASSERT_NE(at, std::string::npos);
  bytes[at + 5] = 'z';  // 'floaz': still valid SQL
  writeBytes(savePath(), bytes);

  auto store = openSave();
  expectFilled(*store);
  store->setFloat("SensitivityValue", 2.f);
  EXPECT_EQ(store->getFloat("SensitivityValue", 0.f), 2.f);
  EXPECT_EQ(readBytes(onlyAside()), bytes);
  EXPECT_TRUE(log.containsSince(0, "its table definition is not a save's", LogChannel::Error));
}

TEST_F(StoreDamageTest, ChangedValueIsFoundAndTheOtherValuesKept) {
  makeFilledSave();
  std::string bytes = readBytes(savePath());
  const auto at = bytes.find("Ghost");
  ASSERT_NE(at, std::string::npos);
  bytes[at] = 'H';  // "Hhost": still a valid record, only the checksum knows
  writeBytes(savePath(), bytes);

  auto store = openSave();
  EXPECT_EQ(store->getString("username"), std::nullopt);
  EXPECT_EQ(store->getInt("levelvalue", 0), 12);
  EXPECT_EQ(store->getInt("coinsvalue", 0), 4350);
  EXPECT_EQ(readBytes(onlyAside()), bytes);
  EXPECT_TRUE(log.containsSince(0, "does not match its checksum", LogChannel::Error));
  EXPECT_TRUE(log.containsSince(0, "keys lost: 'username'", LogChannel::Error));
}

TEST_F(StoreDamageTest, DamageFoundWhilePlayingSetsTheFileAsideAndPlayGoesOn) {
  auto store = openSave();
  fillSave(*store);
  // Another writer changes a value behind the store's back.
  runSql(savePath(), "UPDATE saved_values SET value = 999999 WHERE key = 'coinsvalue'");

  EXPECT_EQ(store->getInt("coinsvalue", 0), 0);
  EXPECT_TRUE(log.containsSince(0, "the value of 'coinsvalue' does not match its checksum",
                                LogChannel::Error));
  EXPECT_TRUE(log.containsSince(0, "keys lost: 'coinsvalue'", LogChannel::Error));
  onlyAside();
  EXPECT_EQ(store->getInt("levelvalue", 0), 12);
  store->setInt("coinsvalue", 50);
  store.reset();
  const auto mark = log.mark();
  auto again = openSave();
  EXPECT_EQ(again->getInt("coinsvalue", 0), 50);
  EXPECT_EQ(again->getString("username"), std::optional<std::string>("Ghost"));
  EXPECT_FALSE(log.containsSince(mark, "", LogChannel::Error));
}

// A game killed while its -wal holds the latest writes, then the main file
// damaged: the three files are set aside as they were (the -wal never folded
// into the main file) and the salvage reads the writes from the -wal.
TEST_F(StoreDamageTest, SideFilesAreSetAsideUntouchedAndTheirWritesKept) {
  makeFilledSave();
  pid_t child = ::fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    Log childLog;
    auto store = Store::open(savePath(), childLog);
    store->setInt("coinsvalue", 9000);
    ::kill(::getpid(), SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(fs::exists(savePath().string() + "-wal"));
  ASSERT_TRUE(fs::exists(savePath().string() + "-shm"));
  std::string main = readBytes(savePath());
  main[47] = 9;  // schema format
  writeBytes(savePath(), main);
  const std::string wal = readBytes(savePath().string() + "-wal");
  const std::string shm = readBytes(savePath().string() + "-shm");

  auto store = openSave();
  EXPECT_EQ(store->getInt("coinsvalue", 0), 9000);
  EXPECT_EQ(store->getString("username"), std::optional<std::string>("Ghost"));
  const fs::path aside = onlyAside();
  EXPECT_EQ(readBytes(aside), main);
  EXPECT_EQ(readBytes(aside.string() + "-wal"), wal);
  EXPECT_EQ(readBytes(aside.string() + "-shm"), shm);
}

// A save written before rows had checksums opens with its values and is
// given them, once.
TEST_F(StoreDamageTest, SaveOfTheFirstFormatIsMigrated) {
  // The table exactly as the first saves made it.
  runSql(savePath(),
         "PRAGMA journal_mode = WAL;"
         "CREATE TABLE saved_values ( key TEXT PRIMARY KEY NOT NULL,"
         " type TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')), value) WITHOUT ROWID;"
         "PRAGMA application_id = 1399746674; PRAGMA user_version = 1;"
         "INSERT INTO saved_values VALUES ('levelvalue', 'int', 12), ('coinsvalue', 'int', 4350),"
         " ('VolumeValue', 'float', 0.25), ('username', 'string', 'Ghost'), ('gun3', 'int', 1);");
  expectFilled(*openSave());
  expectFilled(*openSave());
  EXPECT_FALSE(log.containsSince(0, "", LogChannel::Error));
  EXPECT_TRUE(filesStartingWith(dir.path(), "save.db.corrupt-").empty());
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(savePath().c_str(), &db), SQLITE_OK);
  sqlite3_stmt* s = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &s, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(s, 0), 2);
  sqlite3_finalize(s);
  sqlite3_close(db);
}

// Two games started at once on a save that does not exist yet: both save.
TEST_F(StoreDamageTest, TwoGamesCreatingTheSameSaveBothKeepIt) {
  for (int trial = 0; trial < 20; ++trial) {
    const fs::path path = dir.path() / ("race" + std::to_string(trial) + ".db");
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    pid_t children[2];
    for (int c = 0; c < 2; ++c) {
      children[c] = ::fork();
      ASSERT_NE(children[c], -1);
      if (children[c] == 0) {
        ::close(go[1]);
        char byte;
        (void)!::read(go[0], &byte, 1);  // both start together
        Log childLog;
        auto store = Store::open(path, childLog);
        store->setInt("player" + std::to_string(c), 1);
        const bool ok = store->backing() == Store::Backing::File &&
                        !childLog.containsSince(0, "", LogChannel::Error);
        std::_Exit(ok ? 0 : 1);
      }
    }
    ::close(go[0]);
    ::close(go[1]);  // releases both
    for (pid_t child : children) {
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "trial " << trial;
    }
    auto store = Store::open(path, log);
    EXPECT_EQ(store->getInt("player0", 0), 1) << "trial " << trial;
    EXPECT_EQ(store->getInt("player1", 0), 1) << "trial " << trial;
  }
  EXPECT_FALSE(log.containsSince(0, "", LogChannel::Error));
}

// A name starting with "file:" is a file of that name, not an SQLite address.
TEST_F(StoreDamageTest, FileColonNameIsAPlainFileName) {
  const fs::path cwd = fs::current_path();
  fs::current_path(dir.path());
  {
    auto store = Store::open("file:x.db?mode=memory", log);
    EXPECT_EQ(store->backing(), Store::Backing::File);
    store->setInt("levelvalue", 4);
  }
  EXPECT_TRUE(fs::exists(dir.path() / "file:x.db?mode=memory"));
  EXPECT_EQ(Store::open("file:x.db?mode=memory", log)->getInt("levelvalue", 0), 4);
  fs::current_path(cwd);
}

// Read-only for the player (root writes anyway, so the check runs as nobody):
// the game plays from the file, says progress will not be kept, and leaves
// the file as it was.
TEST_F(StoreDamageTest, ReadOnlySaveIsPlayedFromAndReported) {
  makeFilledSave();
  const passwd* nobody = ::getpwnam("nobody");
  if (::geteuid() != 0 || !nobody) {
    fs::permissions(savePath(), fs::perms::owner_read | fs::perms::group_read);
  } else {
    ASSERT_EQ(::chown(dir.path().c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    ASSERT_EQ(::chown(savePath().c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    fs::permissions(savePath(), fs::perms::owner_read | fs::perms::group_read);
  }
  const std::string original = readBytes(savePath());
  pid_t child = ::fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    if (::geteuid() == 0 && nobody && ::setuid(nobody->pw_uid) != 0) std::_Exit(3);
    Log childLog;
    childLog.setEchoErrors(false);
    auto store = Store::open(savePath(), childLog);
    bool ok = store->backing() == Store::Backing::ReadOnlyCopy &&
              store->getInt("coinsvalue", 0) == 4350 &&
              childLog.containsSince(0, "progress will not be kept", LogChannel::Error);
    store->setInt("coinsvalue", 1);
    ok = ok && store->getInt("coinsvalue", 0) == 1;  // this run goes on with it
    std::_Exit(ok ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  fs::permissions(savePath(), fs::perms::owner_all);
  EXPECT_EQ(readBytes(savePath()), original);
  EXPECT_TRUE(filesStartingWith(dir.path(), "save.db.corrupt-").empty());
}

}  // namespace
}  // namespace sniper
