// Reading the intact rows out of a damaged save, through a rebuilt copy.
#include "platform/services/SaveSalvage.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string_view>

#include "platform/services/RowChecksum.h"
#include "platform/services/SaveFileSet.h"
#include "platform/services/SaveSchema.h"
#include "platform/services/SavedColumns.h"

namespace sniper {

namespace fs = std::filesystem;

namespace {

using Row = SaveSalvage::Row;

bool knownType(const std::string& type) {
  return type == "int" || type == "float" || type == "string";
}

// Walks the table in one direction, sorting rows into kept and lost; false
// when the walk stopped on an unreadable page.
bool walk(sqlite3* db, bool descending, std::map<std::string, Row>& kept,
          std::set<std::string>& lost) {
  sqlite3_stmt* s = nullptr;
  const char* sql = descending
                        ? "SELECT key, type, value, checksum FROM saved_values ORDER BY key DESC"
                        : "SELECT key, type, value, checksum FROM saved_values ORDER BY key";
  if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) {
    sqlite3_finalize(s);
    return false;
  }
  int rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    std::int64_t sum = 0;
    const bool hashed = RowChecksum::ofColumns(s, 0, sum);
    std::string key = sqlite3_column_type(s, 0) == SQLITE_TEXT ? columnText(s, 0) : "";
    const std::string type = sqlite3_column_type(s, 1) == SQLITE_TEXT ? columnText(s, 1) : "";
    const bool holds = hashed && knownType(type) && sqlite3_column_type(s, 3) == SQLITE_INTEGER &&
                       sqlite3_column_int64(s, 3) == sum;
    if (!holds) {
      lost.insert(std::move(key));
      continue;
    }
    Row row;
    row.key = key;
    row.type = type;
    readValueColumn(s, 2, row);
    kept.emplace(std::move(key), std::move(row));
  }
  sqlite3_finalize(s);
  return rc == SQLITE_DONE;
}

void put32(std::string& bytes, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(v >> (24 - 8 * i));
}

fs::path freshTempDir() {
  static std::atomic<int> counter{0};
  fs::path dir = fs::temp_directory_path() /
                 ("sniper-salvage-" + std::to_string(::getpid()) + "-" +
                  std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) +
                  "-" + std::to_string(counter++));
  std::error_code ec;
  fs::create_directories(dir, ec);
  return dir;
}

bool writeFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out.flush());
}

// The rows of a rebuilt copy (with the -wal as it was found), read in a
// temporary folder. A copy whose pages SQLite's quick_check still finds
// damaged may hide rows no walk reaches (a cell count one short, a cell
// pointer moved onto another row), so it counts as a part that could not be
// read: the player is told that keys may be lost, never nothing.
SaveSalvage::Result readCopy(const std::string& copy, const std::optional<std::string>& wal) {
  SaveSalvage::Result result;
  const fs::path dir = freshTempDir();
  const fs::path path = dir / "salvage.db";
  sqlite3* db = nullptr;
  if (writeFile(path, copy) && (!wal || writeFile(fs::path(path.string() + "-wal"), *wal)) &&
      sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    result = SaveSalvage::fromDatabase(db);
    sqlite3_stmt* check = nullptr;
    bool whole = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &check, nullptr) == SQLITE_OK &&
                 sqlite3_step(check) == SQLITE_ROW;
    if (whole) {
      const unsigned char* text = sqlite3_column_text(check, 0);
      whole = text && std::string_view(reinterpret_cast<const char*>(text)) == "ok";
    }
    sqlite3_finalize(check);
    if (!whole) result.unreadablePart = true;
  } else {
    result.unreadablePart = true;
  }
  sqlite3_close_v2(db);
  std::error_code ec;
  fs::remove_all(dir, ec);
  return result;
}

// The table keeps its rows by key (an index b-tree): its pages are leaves,
// or interior pages once the rows outgrow one page.
constexpr unsigned char kLeafIndexPage = 0x0a;
constexpr unsigned char kInteriorIndexPage = 0x02;

std::uint32_t get16(const std::string& bytes, std::size_t at) {
  return (std::uint32_t(std::uint8_t(bytes[at])) << 8) | std::uint8_t(bytes[at + 1]);
}

void put16(std::string& bytes, std::size_t at, std::uint32_t v) {
  bytes[at] = static_cast<char>(v >> 8);
  bytes[at + 1] = static_cast<char>(v);
}

// Rewrites the header of the table's root page (page 2) in `copy` as a page
// of `type` would have it: no free blocks, and a cell count of as many
// pointers in a row as land inside the page (at least its own count when
// all of its pointers do). Pointers left past the end of the list by a
// deleted row repeat a live one, so reading them too loses nothing. The
// cells themselves are left as found. False when the page holds no usable
// pointer.
bool rebuildRootPageHeader(std::string& copy, unsigned char type) {
  constexpr std::size_t page = save_schema::kPageSize;
  const std::size_t base = page;  // page 2
  const std::size_t header = type == kLeafIndexPage ? 8 : 12;
  const std::size_t most = (page - header) / 2;
  auto pointerOk = [&](std::size_t i, std::size_t count) {
    const std::uint32_t at = get16(copy, base + header + 2 * i);
    return at >= header + 2 * count && at + 4 <= page;
  };
  std::size_t count = get16(copy, base + 3);
  bool stored = count > 0 && count <= most;
  for (std::size_t i = 0; stored && i < count; ++i) stored = pointerOk(i, count);
  std::size_t run = 0;
  while (run < most && pointerOk(run, run + 1)) ++run;
  count = stored ? std::max(count, run) : run;
  if (count == 0) return false;
  std::uint32_t content = page;
  for (std::size_t i = 0; i < count; ++i) content = std::min(content, get16(copy, base + header + 2 * i));
  copy[base] = static_cast<char>(type);
  put16(copy, base + 1, 0);  // no free blocks
  put16(copy, base + 3, static_cast<std::uint32_t>(count));
  put16(copy, base + 5, content);
  copy[base + 7] = 0;  // no fragmented bytes
  return true;
}

}  // namespace

std::string SaveSalvage::freshFirstPage() {
  sqlite3* db = nullptr;
  std::string page;
  if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) ==
      SQLITE_OK) {
    const std::string sql = "PRAGMA page_size = " + std::to_string(save_schema::kPageSize) + ";" +
                            save_schema::kCreateTable + ";PRAGMA application_id = " +
                            std::to_string(save_schema::kApplicationId) +
                            ";PRAGMA user_version = " + std::to_string(save_schema::kVersion);
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) {
      sqlite3_int64 size = 0;
      unsigned char* bytes = sqlite3_serialize(db, "main", &size, 0);
      if (bytes && size >= save_schema::kPageSize)
        page.assign(reinterpret_cast<const char*>(bytes), save_schema::kPageSize);
      sqlite3_free(bytes);
    }
  }
  sqlite3_close(db);
  if (!page.empty()) {
    // Our saves live in WAL mode.
    page[18] = 2;
    page[19] = 2;
  }
  return page;
}

SaveSalvage::Result SaveSalvage::fromDatabase(sqlite3* db) {
  std::map<std::string, Row> kept;
  std::set<std::string> lost;
  Result result;
  if (!walk(db, false, kept, lost)) result.unreadablePart = !walk(db, true, kept, lost);
  for (auto& [key, row] : kept) result.kept.push_back(std::move(row));
  for (const std::string& key : lost)
    if (!kept.count(key)) result.lost.push_back(key);
  return result;
}

SaveSalvage::Result SaveSalvage::fromFiles(const SaveFileSet& files) {
  Result result;
  const std::optional<std::string>& main = files.captured("");
  const std::optional<std::string>& wal = files.captured("-wal");
  std::string firstPage = freshFirstPage();
  if (firstPage.empty() || ((!main || main->empty()) && (!wal || wal->empty()))) {
    result.unreadablePart = main && !main->empty();
    return result;
  }
  constexpr std::size_t page = save_schema::kPageSize;
  std::string copy = firstPage;
  if (main && main->size() > page) copy += main->substr(page);
  if (copy.size() % page) copy.append(page - copy.size() % page, '\0');
  put32(copy, 28, static_cast<std::uint32_t>(copy.size() / page));  // pages in the file
  copy.replace(92, 4, copy, 24, 4);  // ... and that count is current
  result = readCopy(copy, wal);
  if (!result.unreadablePart || copy.size() < 2 * page) return result;

  // The rows' page itself may be what cannot be read: try it again with its
  // header rebuilt, as a leaf and as the interior page of a larger save. Only
  // rows whose checksums hold are taken from a guess; the message still says
  // part of the file could not be read.
  std::map<std::string, Row> kept;
  for (Row& row : result.kept) kept.emplace(row.key, std::move(row));
  for (unsigned char type : {kLeafIndexPage, kInteriorIndexPage}) {
    std::string guess = copy;
    if (!rebuildRootPageHeader(guess, type)) continue;
    for (Row& row : readCopy(guess, wal).kept) kept.emplace(row.key, std::move(row));
  }
  result.kept.clear();
  for (auto& [key, row] : kept) result.kept.push_back(std::move(row));
  std::erase_if(result.lost, [&](const std::string& key) { return kept.count(key) > 0; });
  return result;
}

}  // namespace sniper
