// The `save` command: dump, get and set on a real save file, and its exits
// for absent keys and bad command lines.
#include "app/SaveCommand.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>

#include "platform/services/Log.h"
#include "platform/services/Store.h"

namespace sniper {
namespace {

namespace fs = std::filesystem;

// Every test gets a folder of its own and calls the command with the same save path each time, so
// a sequence of runs acts on one save file as separate program starts would.
class SaveCommandTest : public ::testing::Test {
 protected:
  SaveCommandTest() {
    // Shared by all fixtures in the process. The process id separates parallel programs, the clock
    // separates runs that get the same id, and the counter separates tests that read the same
    // clock value.
    static std::atomic<int> counter{0};
    dir = fs::temp_directory_path() /
          ("sniper-savecmd-" + std::to_string(::getpid()) + "-" +
           std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + "-" +
           std::to_string(counter++));
    fs::create_directories(dir);
    // Only the folder exists at this point. Tests of a missing save rely on the file not being
    // created here.
    path = dir / "save.db";
  }
  ~SaveCommandTest() override {
    // The overload with an error code reports failure without throwing; an exception leaving a
    // destructor would end the test program.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  // Empties both streams first, so out and err hold the text of the latest run alone.
  int run(std::vector<std::string> args) {
    out.str("");
    err.str("");
    return runSaveCommand(args, path, out, err);
  }

  fs::path dir, path;
  std::ostringstream out, err;
};

TEST_F(SaveCommandTest, SetThenGetAndDump) {
  EXPECT_EQ(run({"set", "levelvalue", "int", "12"}), 0);
  EXPECT_EQ(run({"set", "VolumeValue", "float", "0.1"}), 0);
  // The leading zero shows that the text is kept as a string: read as a number it would come back
  // as 123.
  EXPECT_EQ(run({"set", "username", "string", "0123"}), 0);
  // The lowest 32-bit integer is still accepted; one less is refused in the test of bad command
  // lines.
  EXPECT_EQ(run({"set", "coinsvalue", "int", "-2147483648"}), 0);
  EXPECT_EQ(run({"set", "empty", "string", ""}), 0);
  EXPECT_EQ(err.str(), "");

  EXPECT_EQ(run({"get", "levelvalue"}), 0);
  EXPECT_EQ(out.str(), "12\n");
  EXPECT_EQ(run({"get", "VolumeValue"}), 0);
  EXPECT_EQ(out.str(), "0.1\n");
  EXPECT_EQ(run({"get", "username"}), 0);
  EXPECT_EQ(out.str(), "0123\n");

  EXPECT_EQ(run({"dump"}), 0);
  // Keys come out in byte order, not in the order they were set, so the capital V sorts before the
  // lower-case names. An empty string is still a stored key and prints an empty last column.
  EXPECT_EQ(out.str(),
            "VolumeValue\tfloat\t0.1\n"
            "coinsvalue\tint\t-2147483648\n"
            "empty\tstring\t\n"
            "levelvalue\tint\t12\n"
            "username\tstring\t0123\n");

  // The game sees what the command wrote, with the right types.
  Log log;
  auto store = Store::open(path, log);
  EXPECT_EQ(store->getInt("levelvalue", 0), 12);
  // The comparison is exact: the text 0.1 has to become the same float as the literal.
  EXPECT_EQ(store->getFloat("VolumeValue", 0.f), 0.1f);
  EXPECT_EQ(store->getString("username"), std::optional<std::string>("0123"));
}

// A second set under the same key replaces value and type together, leaving one line in the dump.
TEST_F(SaveCommandTest, SetReplacesTheType) {
  ASSERT_EQ(run({"set", "k", "int", "1"}), 0);
  ASSERT_EQ(run({"set", "k", "string", "one"}), 0);
  EXPECT_EQ(run({"dump"}), 0);
  EXPECT_EQ(out.str(), "k\tstring\tone\n");
}

// A name with tabs, newlines and backslashes stays one line of the dump, and
// what the dump prints is what `set` reads back.
TEST_F(SaveCommandTest, DumpEscapesAndSetReadsTheEscapesBack) {
  // Printed raw, this name would add a second line to the dump that looks like a real levelvalue
  // entry.
  const std::string name = "Gho\tst\nlevelvalue\tint\t30\\";
  {
    // The store is a temporary, gone at the end of its statement, so it is not open when the
    // command runs on the same file.
    Log log;
    Store::open(path, log)->setString("username", name);
  }
  ASSERT_EQ(run({"dump"}), 0);
  const std::string printed = "Gho\\tst\\nlevelvalue\\tint\\t30\\\\";
  EXPECT_EQ(out.str(), "username\tstring\t" + printed + "\n");
  ASSERT_EQ(run({"get", "username"}), 0);
  EXPECT_EQ(out.str(), printed + "\n");

  // The key is given in escaped form as well: backslash and t in the argument become a real tab in
  // the stored key.
  ASSERT_EQ(run({"set", "copy\\tkey", "string", printed}), 0);
  Log log;
  auto store = Store::open(path, log);
  EXPECT_EQ(store->getString("copy\tkey"), std::optional<std::string>(name));
  EXPECT_FALSE(store->has("levelvalue"));
}

// Three ways to be absent: no file, a file without the key, and a key that differs in case.
TEST_F(SaveCommandTest, AbsentKeyExitsOneWithAMessage) {
  EXPECT_EQ(run({"get", "levelvalue"}), 1);  // no save file yet
  EXPECT_EQ(out.str(), "");
  EXPECT_NE(err.str().find("levelvalue"), std::string::npos);
  EXPECT_FALSE(fs::exists(path));  // reading did not create a save

  ASSERT_EQ(run({"set", "other", "int", "1"}), 0);
  EXPECT_EQ(run({"get", "levelvalue"}), 1);
  EXPECT_NE(err.str().find("not set"), std::string::npos);
  EXPECT_EQ(run({"get", "Other"}), 1);
}

// Unlike get, dump treats a missing save as a normal, empty result.
TEST_F(SaveCommandTest, DumpOfMissingSaveIsEmpty) {
  EXPECT_EQ(run({"dump"}), 0);
  EXPECT_EQ(out.str(), "");
}

// The valid 5 stored first must survive all the rows. 2147483648 and -2147483649 lie one step
// outside the 32-bit range, and the last three rows hold an unknown escape, a lone backslash at
// the end, and a bad escape in the key.
TEST_F(SaveCommandTest, BadCommandLinesExitTwoAndChangeNothing) {
  ASSERT_EQ(run({"set", "coinsvalue", "int", "5"}), 0);
  const std::vector<std::vector<std::string>> bad = {
      {},
      {"list"},
      {"dump", "extra"},
      {"get"},
      {"get", "a", "b"},
      {"set", "coinsvalue", "int"},
      {"set", "coinsvalue", "int", "5", "6"},
      {"set", "coinsvalue", "long", "5"},
      {"set", "coinsvalue", "int", ""},
      {"set", "coinsvalue", "int", "12abc"},
      {"set", "coinsvalue", "int", "1.5"},
      {"set", "coinsvalue", "int", " 7"},
      {"set", "coinsvalue", "int", "2147483648"},
      {"set", "coinsvalue", "int", "-2147483649"},
      {"set", "coinsvalue", "float", "abc"},
      {"set", "coinsvalue", "float", "1.5x"},
      {"set", "coinsvalue", "float", "1e999"},
      {"set", "coinsvalue", "float", "nan"},
      {"set", "coinsvalue", "float", "inf"},
      {"set", "username", "string", "a\\q"},
      {"set", "username", "string", "cut\\"},
      {"set", "bad\\key", "int", "1"},
  };
  for (const auto& args : bad) {
    std::string shown;
    // Brackets make empty arguments and leading blanks visible, as in [int][ 7].
    for (const auto& a : args) shown += "[" + a + "]";
    EXPECT_EQ(run(args), 2) << shown;
    EXPECT_NE(err.str().find("usage:"), std::string::npos) << shown;
    EXPECT_EQ(out.str(), "") << shown;
  }
  EXPECT_EQ(run({"get", "coinsvalue"}), 0);
  EXPECT_EQ(out.str(), "5\n");
}

TEST_F(SaveCommandTest, BadSaveFileIsReportedAndKept) {
  {
    std::ofstream f(path, std::ios::binary);
    f << "this is not a save";
  }
  EXPECT_EQ(run({"dump"}), 0);
  EXPECT_NE(err.str().find("progress was reset"), std::string::npos);
  bool kept = false;
  // A search that may match only at position 0 is a "starts with" test, which leaves the rest of
  // the kept file's name open.
  for (const auto& e : fs::directory_iterator(dir))
    kept |= e.path().filename().string().rfind("save.db.corrupt-", 0) == 0;
  EXPECT_TRUE(kept);
}

TEST_F(SaveCommandTest, UnusableSaveFailsRatherThanPretending) {
  fs::create_directories(path);  // a folder in the way
  // The exit is 1, not 2: the command line is correct, but the value could not be stored.
  EXPECT_EQ(run({"set", "coinsvalue", "int", "5"}), 1);
  EXPECT_NE(err.str().find("cannot be used"), std::string::npos);
}

}  // namespace
}  // namespace sniper
