// Checksum of one row of the save: its key, its type name and its value as
// SQLite holds it (the storage class and the bytes). Stored beside the row
// and checked whenever the row is read, so a changed byte anywhere in the
// row is found instead of read as a different value. FNV-1a over a
// length-prefixed encoding: any single changed byte changes the result.
// Pure functions; the byte order is fixed, so saves move between machines.
#pragma once

#include <cstdint>
#include <string_view>

struct sqlite3_stmt;

namespace sniper {

class RowChecksum {
 public:
  static std::int64_t ofInteger(std::string_view key, std::string_view type, std::int64_t value);
  static std::int64_t ofReal(std::string_view key, std::string_view type, double value);
  static std::int64_t ofText(std::string_view key, std::string_view type, std::string_view value);
  static std::int64_t ofNull(std::string_view key, std::string_view type);
  // Of the row (key, type, value) in columns first, first + 1, first + 2 of
  // a statement positioned on it; nothing when the key or type is not text.
  static bool ofColumns(sqlite3_stmt* stmt, int first, std::int64_t& out);
};

}  // namespace sniper
