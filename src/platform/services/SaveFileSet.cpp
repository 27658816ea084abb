// Capturing a save's files and setting them aside byte for byte.
#include "platform/services/SaveFileSet.h"

#include <ctime>
#include <fstream>
#include <iterator>
#include <system_error>

namespace sniper {

namespace fs = std::filesystem;

namespace {

fs::path withSuffix(const fs::path& path, std::string_view suffix) {
  fs::path out = path;
  out += std::string(suffix);
  return out;
}

std::optional<std::string> readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return std::nullopt;
  return bytes;
}

// Replaces `path` with `bytes` through a temporary beside it, so a crash
// half-way leaves either the old or the new content.
bool rewriteFile(const fs::path& path, const std::string& bytes) {
  fs::path tmp = withSuffix(path, ".restoring");
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) return false;
  }
  std::error_code ec;
  fs::rename(tmp, path, ec);
  if (ec) fs::remove(tmp, ec);
  return !ec;
}

std::string timestampNow() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
  return buf;
}

std::size_t indexOf(std::string_view suffix) {
  for (std::size_t i = 0; i < SaveFileSet::kSuffixes.size(); ++i)
    if (suffix == SaveFileSet::kSuffixes[i]) return i;
  return 0;
}

}  // namespace

SaveFileSet::File& SaveFileSet::file(std::string_view suffix) { return files_[indexOf(suffix)]; }
const SaveFileSet::File& SaveFileSet::file(std::string_view suffix) const {
  return files_[indexOf(suffix)];
}

void SaveFileSet::capture() {
  for (std::size_t i = 0; i < kSuffixes.size(); ++i) {
    File& f = files_[i];
    const fs::path p = withSuffix(main_, kSuffixes[i]);
    std::error_code ec;
    f.existed = fs::is_regular_file(p, ec);
    f.bytes.reset();
    if (!f.existed) continue;
    const std::uintmax_t size = fs::file_size(p, ec);
    if (!ec && size <= kMaxCaptured) f.bytes = readFile(p);
  }
}

const std::optional<std::string>& SaveFileSet::captured(std::string_view suffix) const {
  return file(suffix).bytes;
}

bool SaveFileSet::existed(std::string_view suffix) const { return file(suffix).existed; }

std::optional<fs::path> SaveFileSet::moveAside(std::string& error) {
  const std::string base = ".corrupt-" + timestampNow();
  fs::path aside;
  std::error_code ec;
  for (int n = 1;; ++n) {
    aside = withSuffix(main_, n == 1 ? base : base + "-" + std::to_string(n));
    bool taken = false;
    for (const char* suffix : kSuffixes) taken = taken || fs::exists(withSuffix(aside, suffix), ec);
    if (!taken) break;
  }
  fs::rename(main_, aside, ec);
  if (ec) {
    error = ec.message();
    return std::nullopt;
  }
  for (std::size_t i = 0; i < kSuffixes.size(); ++i) {
    const File& f = files_[i];
    const fs::path from = withSuffix(main_, kSuffixes[i]);
    const fs::path to = withSuffix(aside, kSuffixes[i]);
    if (i != 0) {
      if (!fs::exists(from, ec)) {
        // Gone since capture (SQLite removes an empty -wal on close): put
        // the player's copy back beside the set-aside file.
        if (f.bytes) rewriteFile(to, *f.bytes);
        continue;
      }
      if (!f.existed) {
        // Made by the check itself; it must not be replayed into the
        // fresh save.
        fs::remove(from, ec);
        continue;
      }
      fs::rename(from, to, ec);
      if (ec) continue;
    }
    if (!f.bytes) continue;
    std::optional<std::string> now = readFile(to);
    if (!now || *now != *f.bytes) rewriteFile(to, *f.bytes);
  }
  return aside;
}

}  // namespace sniper
