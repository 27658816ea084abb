// Diagnostic log: a normal and an error channel.
// Owned by the Engine; every script and service logs through it. Lines are
// kept in a bounded in-memory buffer with a running sequence number so tests
// and the scenario runner can read what was logged since a point they mark.
// Error lines always go to stderr; normal lines go to stdout only when echo
// is switched on (the game logs some lines every frame, which would drown a
// terminal).
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace sniper {

enum class LogChannel { Normal, Error };

struct LogLine {
  std::uint64_t seq;
  LogChannel channel;
  std::string text;
};

class Log {
 public:
  explicit Log(std::size_t capacity = 200000) : capacity_(capacity) {}

  void info(std::string_view text) { write(LogChannel::Normal, text); }
  void error(std::string_view text) { write(LogChannel::Error, text); }
  void write(LogChannel channel, std::string_view text);

  void setEcho(bool echoNormal) { echoNormal_ = echoNormal; }
  void setEchoErrors(bool echoErrors) { echoErrors_ = echoErrors; }

  // Sequence number the next line will get; use as a mark for since().
  std::uint64_t mark() const { return nextSeq_; }
  // Lines logged at or after `mark` that are still in the buffer.
  std::vector<const LogLine*> since(std::uint64_t mark) const;
  bool containsSince(std::uint64_t mark, std::string_view needle,
                     LogChannel channel) const;
  bool containsSince(std::uint64_t mark, std::string_view needle) const;
  // Count of lines since `mark` that contain `needle` (any channel).
  std::size_t countSince(std::uint64_t mark, std::string_view needle) const;

  const std::deque<LogLine>& lines() const { return lines_; }
  void clear() { lines_.clear(); }

 private:
  std::deque<LogLine> lines_;
  std::size_t capacity_;
  std::uint64_t nextSeq_ = 0;
  bool echoNormal_ = false;
  bool echoErrors_ = true;
};

}  // namespace sniper
