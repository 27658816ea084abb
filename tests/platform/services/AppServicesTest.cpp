// App services in a window run: an address handed to xdg-open, and the
// xdg-open child reaped once it ends (no zombie left behind).
#include "platform/services/AppServices.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/services/Log.h"

namespace sniper {
namespace {

namespace fs = std::filesystem;

// Children of this process, running or ended but never waited for.
int children() {
  // Walks the numeric entries of /proc and counts those whose parent is this process. An ended
  // child keeps its entry until it is waited for, so zombies count too.
  int count = 0;
  for (const auto& e : fs::directory_iterator("/proc")) {
    const std::string name = e.path().filename().string();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream in(e.path() / "stat");
    std::string stat{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The process name sits in parentheses and may itself contain spaces or ')', so the search is
    // for the last one. After it come a space, the state letter and a space, which puts the parent
    // id at close + 4.
    auto close = stat.rfind(')');
    // A process can vanish between the listing and the read, leaving no text to parse.
    if (close == std::string::npos || close + 4 > stat.size()) continue;
    long ppid = std::strtol(stat.c_str() + close + 4, nullptr, 10);
    if (ppid == ::getpid()) ++count;
  }
  return count;
}

TEST(AppServicesTest, WindowRunHandsTheAddressToXdgOpenAndReapsIt) {
  const fs::path dir = fs::temp_directory_path() / ("sniper-xdg-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path got = dir / "opened";
  {
    // The inner scope closes the script before it is run: its text is then flushed, and Linux
    // refuses to execute a file still open for writing.
    std::ofstream script(dir / "xdg-open");
    script << "#!/bin/sh\nprintf '%s' \"$1\" > '" << got.string() << "'\n";
  }
  fs::permissions(dir / "xdg-open", fs::perms::owner_all);
  // Copied into a string because setenv may invalidate the pointer getenv returned.
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);

  Log log;
  AppServices app(log, /*headless=*/false);
  const std::string url = "https://example.org/rate?a=1&b=2";
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(app.openUrl(url));
  ::setenv("PATH", oldPath.c_str(), 1);

  bool done = false;
  // Waits at least 5 seconds in all, 500 rounds of 10 ms. Both conditions matter, as the address
  // can be written before the last child has been reaped.
  for (int i = 0; i < 500 && !done; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(got);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    done = text == url && children() == 0;
  }
  EXPECT_TRUE(done) << "children left: " << children();
  fs::remove_all(dir);
}

}  // namespace
}  // namespace sniper
