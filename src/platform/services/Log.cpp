// Diagnostic log ring, folding of repeated lines, and echo.
#include "platform/services/Log.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace sniper {

namespace {
// Copies of a folded entry's line at or after `mark`.
std::uint64_t repeatsSince(const LogLine& line, std::uint64_t mark) {
  if (line.seq >= mark) return line.repeats;
  if (line.lastSeq() < mark) return 0;
  const std::uint64_t skipped = (mark - line.seq + line.stride - 1) / line.stride;
  return line.repeats - skipped;
}
}  // namespace

std::size_t Log::cost(const LogLine& line) {
  // The entry in the deque plus the text's own heap block when it has one.
  return sizeof(LogLine) + (line.text.capacity() > 15 ? line.text.capacity() + 1 : 0);
}

bool Log::fold(LogChannel channel, std::string_view text, std::uint64_t seq) {
  const std::size_t window = std::min(kFoldWindow, lines_.size());
  for (std::size_t i = 0; i < window; ++i) {
    LogLine& line = lines_[lines_.size() - 1 - i];
    if (line.channel != channel || line.text != text) continue;
    // Only the newest entry of a text may grow, and only at its own beat.
    const std::uint64_t gap = seq - line.lastSeq();
    if (line.repeats == 1 && gap <= kFoldWindow) {
      line.stride = static_cast<std::uint32_t>(gap);
    } else if (line.repeats == 1 || gap != line.stride ||
               line.repeats == std::numeric_limits<std::uint32_t>::max()) {
      return false;
    }
    ++line.repeats;
    return true;
  }
  return false;
}

void Log::write(LogChannel channel, std::string_view text) {
  if (channel == LogChannel::Error ? echoErrors_ : echoNormal_) {
    std::FILE* out = channel == LogChannel::Error ? stderr : stdout;
    std::fprintf(out, "%s%.*s\n", channel == LogChannel::Error ? "error: " : "",
                 static_cast<int>(text.size()), text.data());
  }
  const std::uint64_t seq = nextSeq_++;
  if (fold(channel, text, seq)) return;
  lines_.push_back(LogLine{seq, channel, std::string(text)});
  bytes_ += cost(lines_.back());
  // The newest entry always stays, however long.
  while (bytes_ > capacity_ && lines_.size() > 1) {
    bytes_ -= cost(lines_.front());
    lines_.pop_front();
  }
}

template <class Visit>
void Log::visitSince(std::uint64_t mark, Visit&& visit) const {
  // An entry last grew while it was among the newest kFoldWindow entries,
  // so past that many entries that start before the mark none reaches it.
  std::size_t before = 0;
  for (auto it = lines_.rbegin(); it != lines_.rend() && before <= kFoldWindow; ++it) {
    if (it->seq < mark) ++before;
    if (it->lastSeq() >= mark && !visit(*it)) return;
  }
}

std::vector<const LogLine*> Log::since(std::uint64_t mark) const {
  std::vector<const LogLine*> out;
  unfolded_.clear();
  visitSince(mark, [&](const LogLine& line) {
    if (line.repeats == 1) {
      out.push_back(&line);
      return true;
    }
    for (std::uint32_t k = 0; k < line.repeats; ++k) {
      const std::uint64_t seq = line.seq + std::uint64_t(k) * line.stride;
      if (seq < mark) continue;
      unfolded_.push_back(LogLine{seq, line.channel, line.text});
      out.push_back(&unfolded_.back());
    }
    return true;
  });
  std::sort(out.begin(), out.end(), [](const LogLine* a, const LogLine* b) { return a->seq < b->seq; });
  return out;
}

bool Log::containsSince(std::uint64_t mark, std::string_view needle,
                        LogChannel channel) const {
  bool found = false;
  visitSince(mark, [&](const LogLine& line) {
    found = line.channel == channel && line.text.find(needle) != std::string::npos;
    return !found;
  });
  return found;
}

bool Log::containsSince(std::uint64_t mark, std::string_view needle) const {
  bool found = false;
  visitSince(mark, [&](const LogLine& line) {
    found = line.text.find(needle) != std::string::npos;
    return !found;
  });
  return found;
}

std::size_t Log::countSince(std::uint64_t mark, std::string_view needle) const {
  std::size_t n = 0;
  visitSince(mark, [&](const LogLine& line) {
    if (line.text.find(needle) != std::string::npos) n += repeatsSince(line, mark);
    return true;
  });
  return n;
}

}  // namespace sniper
