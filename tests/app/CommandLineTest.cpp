// The command line: what each option sets, the error that names a bad
// option or value, frame times that keep a run finite, files that are
// folders or missing refused before anything runs, window sizes.
#include "app/CommandLine.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace sniper {
namespace {

namespace fs = std::filesystem;

// Both ends of the range are accepted: 0.0001 and 1 pass, while 0.00009 and 1.5 fail. The row with
// 1e-300 is positive and finite, yet one second of play would take 1e300 such frames. NaN has its
// own row because every ordered comparison with it is false, so a plain "below minimum or above
// maximum" test would let it through.
TEST(CommandLineTest, FrameTimeMustKeepARunFinite) {
  const struct {
    const char* value;
    bool ok;
  } cases[] = {{"0.0001", true}, {"1", true}, {"0.016", true}, {"1e-300", false},
               {"0.00009", false}, {"0", false}, {"-0.1", false}, {"1.5", false},
               {"nan", false}, {"inf", false}, {"abc", false}};
  for (const auto& c : cases) {
    std::string error;
    auto cl = parseCommandLine({"--headless", "--frame-time", c.value}, error);
    EXPECT_EQ(cl.has_value(), c.ok) << c.value;
    // A refusal must also name the option, so a row turned down for an unrelated reason does not
    // count as a pass.
    if (!c.ok) {
      EXPECT_NE(error.find("--frame-time"), std::string::npos) << error;
    }
  }
}

// Parsing and path checking are two steps. parseCommandLine has to accept every row here, folders
// and missing files included, and commandLinePathError then finds the bad path in the parsed
// result.
TEST(CommandLineTest, FoldersAndMissingFilesAreRefused) {
  // The process id in the name keeps test programs running at the same time out of each other's
  // folder.
  const fs::path dir = fs::temp_directory_path() / ("sniper-cl-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string folder = dir.string();
  const std::string file = (dir / "a.scn").string();
  // The temporary stream is destroyed at the end of this statement, so the file is written and
  // closed before a row uses it.
  std::ofstream(file) << "frames 1\n";
  const struct {
    std::vector<std::string> args;
    const char* error;  // empty: accepted
  } cases[] = {
      {{"--scenario", folder}, "is a folder, not a scenario file"},
      {{"--scenario", file, "--settings", folder}, "--settings '"},
      {{"--settings", file + ".missing"}, "is not a file that can be read"},
      {{"--scenario", file + ".missing"}, "is not a file that can be read"},
      {{"--save", folder}, "is a folder, not a save file"},
      {{"--scenario", file, "--screenshot", folder}, "is a folder, not a PNG file"},
      {{"--scenario", file, "--settings", file}, ""},
  };
  for (const auto& c : cases) {
    std::string error;
    auto cl = parseCommandLine(c.args, error);
    ASSERT_TRUE(cl) << error;
    auto problem = commandLinePathError(*cl);
    // An empty expected text marks the row that must be accepted: a real scenario file together
    // with a real settings file.
    if (*c.error == '\0') {
      EXPECT_FALSE(problem) << *problem;
    } else {
      // Stops here when no problem was reported, since the next check dereferences it.
      ASSERT_TRUE(problem) << c.args[1];
      EXPECT_NE(problem->find(c.error), std::string::npos) << *problem;
    }
  }
  fs::remove_all(dir);
}

// An empty command line gives the defaults, then a valid size and the flag replace them.
TEST(CommandLineTest, WindowSizeAndFullscreen) {
  std::string error;
  auto cl = parseCommandLine({}, error);
  ASSERT_TRUE(cl);
  EXPECT_EQ(cl->windowWidth, 1280);
  EXPECT_EQ(cl->windowHeight, 720);
  EXPECT_FALSE(cl->fullscreen);

  cl = parseCommandLine({"--window", "2340x1080", "--fullscreen"}, error);
  ASSERT_TRUE(cl) << error;
  EXPECT_EQ(cl->windowWidth, 2340);
  EXPECT_EQ(cl->windowHeight, 1080);
  EXPECT_TRUE(cl->fullscreen);

  // The rows cover missing parts, a third part, zero, sizes too small and too large, a sign, a
  // capital X, a leading space and an exponent.
  for (const char* bad : {"", "1280", "1280x", "x720", "1280x720x3", "0x720", "100x100", "9000x720",
                          "-1280x720", "1280X720", " 1280x720", "1e3x720"}) {
    SCOPED_TRACE(bad);
    // The string is shared by all rows, so without this a message left by an earlier row could
    // satisfy the search below.
    error.clear();
    EXPECT_FALSE(parseCommandLine({"--window", bad}, error));
    EXPECT_NE(error.find("--window"), std::string::npos);
  }
  EXPECT_FALSE(parseCommandLine({"--window"}, error));
}

using Args = std::vector<std::string>;

// Each row pairs arguments with a predicate on the parsed result. A single mission number sets
// both ends, so 12 gives 12 to 12. In the save row, --seed comes after the word save and lands in
// saveArgs, which leaves the seed at its default of 1.
TEST(CommandLineTest, OptionsSetWhatTheySay) {
  struct Case {
    Args args;
    std::function<bool(const CommandLine&)> holds;
    // Names the row in a failure message, as a predicate cannot be printed.
    const char* what;
  } cases[] = {
      {{}, [](const CommandLine& c) { return !c.headless && c.seed == 1 && c.firstMission == 1 && c.lastMission == 30; },
       "defaults"},
      {{"--headless", "--fresh-save", "--verbose", "--autoplay"},
       [](const CommandLine& c) { return c.headless && c.freshSave && c.verbose && c.autoplay; }, "flags"},
      {{"--seed", "42"}, [](const CommandLine& c) { return c.seed == 42; }, "seed"},
      {{"--frame-time", "0.02"}, [](const CommandLine& c) { return c.frameTime && *c.frameTime == 0.02; }, "frame time"},
      {{"--missions", "3-7"}, [](const CommandLine& c) { return c.firstMission == 3 && c.lastMission == 7; }, "range"},
      {{"--missions", "12"}, [](const CommandLine& c) { return c.firstMission == 12 && c.lastMission == 12; }, "one"},
      {{"--scenario", "a.scn", "--screenshot", "a.png"},
       [](const CommandLine& c) { return c.scenario == "a.scn" && c.screenshot == "a.png"; }, "screenshot"},
      {{"--save", "/tmp/s.db", "--settings", "x.ini"},
       [](const CommandLine& c) { return c.savePath == "/tmp/s.db" && c.settingsPath == "x.ini"; }, "paths"},
      {{"--save", "s.db", "save", "get", "--seed"},
       [](const CommandLine& c) { return c.saveCommand && c.saveArgs == Args{"get", "--seed"} && c.seed == 1; },
       "words after save are the save command's"},
      {{"-h"}, [](const CommandLine& c) { return c.help; }, "help"},
  };
  for (const Case& c : cases) {
    std::string error;
    auto cl = parseCommandLine(c.args, error);
    ASSERT_TRUE(cl) << c.what << ": " << error;
    EXPECT_TRUE(c.holds(*cl)) << c.what;
  }
}

// The three numeric mission ranges each break one part of the rule: 0-5 starts below 1, 5-31 ends
// above 30 and 9-3 runs backwards. The last row is well formed, but a screenshot without a
// scenario is refused while parsing.
TEST(CommandLineTest, ABadOptionOrValueIsNamed) {
  struct Case {
    Args args;
    const char* error;
  } cases[] = {
      {{"--fly"}, "unknown option '--fly'"},
      {{"--seed"}, "option --seed needs a value"},
      {{"--seed", "12ab"}, "--seed expects a whole number, got '12ab'"},
      {{"--seed", "-3"}, "--seed expects a whole number, got '-3'"},
      {{"--frame-time", "0"}, "--frame-time expects seconds from 0.0001 to 1, got '0'"},
      {{"--frame-time", "2"}, "--frame-time expects seconds from 0.0001 to 1, got '2'"},
      {{"--frame-time", "nan"}, "--frame-time expects seconds from 0.0001 to 1, got 'nan'"},
      {{"--missions", "0-5"}, "--missions expects A-B with 1 <= A <= B <= 30, got '0-5'"},
      {{"--missions", "5-31"}, "--missions expects A-B with 1 <= A <= B <= 30, got '5-31'"},
      {{"--missions", "9-3"}, "--missions expects A-B with 1 <= A <= B <= 30, got '9-3'"},
      {{"--missions", "a-b"}, "--missions expects A-B with 1 <= A <= B <= 30, got 'a-b'"},
      {{"--scenario"}, "option --scenario needs a value"},
      {{"--screenshot", "a.png"}, "--screenshot needs --scenario"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(parseCommandLine(c.args, error)) << c.error;
    // The whole message is compared, not a part of it, so a change of wording in the parser has to
    // be made here too.
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
}  // namespace sniper
