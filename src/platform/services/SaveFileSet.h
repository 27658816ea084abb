// The files of one save on disk: the main file and SQLite's side files
// (-wal, -shm, -journal). Remembers their bytes before anything opens them,
// so a save that turns out to be unusable can be set aside exactly as it was
// found: SQLite rewrites the -shm index (and rolls a hot journal back) as
// soon as it opens a file, and the copy kept for the player must not carry
// those changes. Owned by whoever opens the save; not thread-safe.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sniper {

class SaveFileSet {
 public:
  static constexpr std::array<const char*, 4> kSuffixes = {"", "-wal", "-shm", "-journal"};

  explicit SaveFileSet(std::filesystem::path main) : main_(std::move(main)) {}

  // Reads the bytes of every file of the set that exists now. Files larger
  // than kMaxCaptured are only noted as present (moved, never restored).
  void capture();

  // The captured bytes of one file ("" for the main file, "-wal", ...), or
  // nothing when it was absent or too large.
  const std::optional<std::string>& captured(std::string_view suffix) const;
  bool existed(std::string_view suffix) const;

  // Moves every file of the set to <main>.corrupt-<time>[-n]<suffix> and
  // gives each the bytes it had at capture(). Side files that appeared since
  // capture() were made by SQLite while the save was checked: they are
  // removed, so they cannot be replayed into the fresh save. Returns the new
  // name of the main file, or nothing (with `error` set) when the main file
  // could not be moved; then nothing is changed.
  std::optional<std::filesystem::path> moveAside(std::string& error);

  const std::filesystem::path& main() const { return main_; }

  static constexpr std::uintmax_t kMaxCaptured = 64u << 20;

 private:
  struct File {
    bool existed = false;
    std::optional<std::string> bytes;
  };
  File& file(std::string_view suffix);
  const File& file(std::string_view suffix) const;

  std::filesystem::path main_;
  std::array<File, kSuffixes.size()> files_{};
};

}  // namespace sniper
