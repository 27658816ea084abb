// Diagnostic log buffer and echo.
#include "platform/services/Log.h"

#include <cstdio>

namespace sniper {

void Log::write(LogChannel channel, std::string_view text) {
  if (channel == LogChannel::Error ? echoErrors_ : echoNormal_) {
    std::FILE* out = channel == LogChannel::Error ? stderr : stdout;
    std::fprintf(out, "%s%.*s\n", channel == LogChannel::Error ? "error: " : "",
                 static_cast<int>(text.size()), text.data());
  }
  lines_.push_back(LogLine{nextSeq_++, channel, std::string(text)});
  if (lines_.size() > capacity_) lines_.pop_front();
}

std::vector<const LogLine*> Log::since(std::uint64_t mark) const {
  std::vector<const LogLine*> out;
  for (const auto& line : lines_)
    if (line.seq >= mark) out.push_back(&line);
  return out;
}

bool Log::containsSince(std::uint64_t mark, std::string_view needle,
                        LogChannel channel) const {
  for (auto it = lines_.rbegin(); it != lines_.rend() && it->seq >= mark; ++it)
    if (it->channel == channel && it->text.find(needle) != std::string::npos)
      return true;
  return false;
}

bool Log::containsSince(std::uint64_t mark, std::string_view needle) const {
  for (auto it = lines_.rbegin(); it != lines_.rend() && it->seq >= mark; ++it)
    if (it->text.find(needle) != std::string::npos) return true;
  return false;
}

std::size_t Log::countSince(std::uint64_t mark, std::string_view needle) const {
  std::size_t n = 0;
  for (auto it = lines_.rbegin(); it != lines_.rend() && it->seq >= mark; ++it)
    if (it->text.find(needle) != std::string::npos) ++n;
  return n;
}

}  // namespace sniper
