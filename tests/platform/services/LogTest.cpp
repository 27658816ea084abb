// The log ring: repeated lines folded yet read back one by one, marks in
// the middle of a folded run, and the byte bound.
#include "platform/services/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sniper {
namespace {

std::vector<std::string> texts(const Log& log, std::uint64_t mark) {
  std::vector<std::string> out;
  for (const LogLine* line : log.since(mark)) out.push_back(line->text);
  return out;
}

// Two lines taking turns every frame, as the final shot logs them, with an
// odd line between frames now and then: what is read back must be exactly
// what was logged, from any mark, while the kept entries stay few.
TEST(LogTest, RepeatedLinesFoldButReadBackLineByLine) {
  Log log;
  std::vector<std::string> logged;
  auto write = [&](const std::string& text, LogChannel channel = LogChannel::Normal) {
    log.write(channel, text);
    logged.push_back(text);
  };
  for (int frame = 0; frame < 300; ++frame) {
    write("Destroyed enimies7");
    write("Total  enimies3");
    if (frame % 100 == 50) write("vibrate");
    if (frame == 120) write("Destroyed enimies7", LogChannel::Error);
  }
  EXPECT_LT(log.lines().size(), 20u);
  for (std::uint64_t mark : {0ull, 1ull, 2ull, 101ull, 244ull, 599ull, 602ull, 700ull}) {
    SCOPED_TRACE(mark);
    const std::vector<std::string> expected(logged.begin() + std::min<std::size_t>(mark, logged.size()),
                                            logged.end());
    EXPECT_EQ(texts(log, mark), expected);
    std::size_t destroyed = 0, total = 0;
    for (const auto& t : expected) {
      destroyed += t == "Destroyed enimies7";
      total += t == "Total  enimies3";
    }
    EXPECT_EQ(log.countSince(mark, "Destroyed enimies7"), destroyed);
    EXPECT_EQ(log.countSince(mark, "Total"), total);
    EXPECT_EQ(log.containsSince(mark, "enimies7", LogChannel::Error), mark <= 243);
    EXPECT_EQ(log.containsSince(mark, "vibrate"), mark <= 505);
  }
  const auto all = log.since(0);
  for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i]->seq, i);
}

// The ring drops the oldest entries once their bytes pass the bound, never
// the newest one, and folding a line costs nothing.
TEST(LogTest, TheRingIsBoundedByBytes) {
  Log log(4096);
  const std::string longLine(200, 'x');
  for (int i = 0; i < 1000; ++i) log.info(longLine + std::to_string(i));
  EXPECT_LE(log.bytes(), 4096u);
  EXPECT_TRUE(log.containsSince(0, longLine + "999"));
  EXPECT_FALSE(log.containsSince(0, longLine + "0"));
  EXPECT_EQ(log.mark(), 1000u);
  const std::size_t bytes = log.bytes();
  for (int i = 0; i < 1000; ++i) log.info(longLine + "999");
  EXPECT_EQ(log.bytes(), bytes);
  EXPECT_EQ(log.countSince(0, longLine + "999"), 1001u);

  Log tiny(16);
  tiny.error(longLine);
  EXPECT_TRUE(tiny.containsSince(0, longLine, LogChannel::Error)) << "the newest line always stays";
}

}  // namespace
}  // namespace sniper
