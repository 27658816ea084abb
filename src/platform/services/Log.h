// Diagnostic log: a normal and an error channel.
// Owned by the Engine; every script and service logs through it. Lines are
// kept in a ring bounded by bytes, with a running sequence number so tests
// and the scenario runner can read what was logged since a point they mark.
// A line that repeats at a steady beat (the same text every frame, or every
// other line as two per-frame lines take turns) is folded into the entry it
// repeats: the entry keeps its first sequence number, the beat and the
// count, so every reader still sees each repetition as its own line.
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

// One kept entry: `repeats` copies of `text`, numbered seq, seq + stride, ...
struct LogLine {
  std::uint64_t seq;
  LogChannel channel;
  std::string text;
  std::uint32_t repeats = 1;
  std::uint32_t stride = 0;
  std::uint64_t lastSeq() const { return seq + std::uint64_t(repeats - 1) * stride; }
};

class Log {
 public:
  static constexpr std::size_t kDefaultCapacityBytes = 1u << 20;
  explicit Log(std::size_t capacityBytes = kDefaultCapacityBytes) : capacity_(capacityBytes) {}

  void info(std::string_view text) { write(LogChannel::Normal, text); }
  void error(std::string_view text) { write(LogChannel::Error, text); }
  void write(LogChannel channel, std::string_view text);

  void setEcho(bool echoNormal) { echoNormal_ = echoNormal; }
  void setEchoErrors(bool echoErrors) { echoErrors_ = echoErrors; }

  // Sequence number the next line will get; use as a mark for since().
  std::uint64_t mark() const { return nextSeq_; }
  // Lines logged at or after `mark` that are still kept, one per line
  // logged, in order. The pointers stay valid until the next call of
  // since() or the next line logged.
  std::vector<const LogLine*> since(std::uint64_t mark) const;
  bool containsSince(std::uint64_t mark, std::string_view needle,
                     LogChannel channel) const;
  bool containsSince(std::uint64_t mark, std::string_view needle) const;
  // Count of lines since `mark` that contain `needle` (any channel).
  std::size_t countSince(std::uint64_t mark, std::string_view needle) const;

  // The kept entries, folded repetitions as one entry each.
  const std::deque<LogLine>& lines() const { return lines_; }
  // Bytes the kept entries take, as the ring counts them.
  std::size_t bytes() const { return bytes_; }
  void clear() {
    lines_.clear();
    bytes_ = 0;
  }

 private:
  // How many of the newest entries a new line may fold into.
  static constexpr std::size_t kFoldWindow = 8;
  static std::size_t cost(const LogLine& line);
  bool fold(LogChannel channel, std::string_view text, std::uint64_t seq);
  // Calls `visit` for each entry that may hold a line at or after `mark`,
  // newest first, until it returns false.
  template <class Visit>
  void visitSince(std::uint64_t mark, Visit&& visit) const;

  std::deque<LogLine> lines_;
  mutable std::deque<LogLine> unfolded_;  // since()'s copies of folded lines
  std::size_t capacity_;
  std::size_t bytes_ = 0;
  std::uint64_t nextSeq_ = 0;
  bool echoNormal_ = false;
  bool echoErrors_ = true;
};

}  // namespace sniper
