// The command line: what each option sets, and the error that names a bad
// option or value.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace sniper {
namespace {

using Args = std::vector<std::string>;

TEST(CommandLineTest, OptionsSetWhatTheySay) {
  struct Case {
    Args args;
    std::function<bool(const CommandLine&)> holds;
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

TEST(CommandLineTest, ABadOptionOrValueIsNamed) {
  struct Case {
    Args args;
    const char* error;
  } cases[] = {
      {{"--fly"}, "unknown option '--fly'"},
      {{"--seed"}, "option --seed needs a value"},
      {{"--seed", "12ab"}, "--seed expects a whole number, got '12ab'"},
      {{"--seed", "-3"}, "--seed expects a whole number, got '-3'"},
      {{"--frame-time", "0"}, "--frame-time expects seconds between 0 and 1, got '0'"},
      {{"--frame-time", "2"}, "--frame-time expects seconds between 0 and 1, got '2'"},
      {{"--frame-time", "nan"}, "--frame-time expects seconds between 0 and 1, got 'nan'"},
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
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
}  // namespace sniper
