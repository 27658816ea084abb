// The window options of the command line: sizes read and checked.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace sniper {
namespace {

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

  for (const char* bad : {"", "1280", "1280x", "x720", "1280x720x3", "0x720", "100x100", "9000x720",
                          "-1280x720", "1280X720", " 1280x720", "1e3x720"}) {
    SCOPED_TRACE(bad);
    error.clear();
    EXPECT_FALSE(parseCommandLine({"--window", bad}, error));
    EXPECT_NE(error.find("--window"), std::string::npos);
  }
  EXPECT_FALSE(parseCommandLine({"--window"}, error));
}

}  // namespace
}  // namespace sniper
