// Reading the columns of one saved row from a SQLite statement, shared by
// the store and by the salvage of a damaged save: text taken byte for byte
// (NUL bytes included), and the value column kept as SQLite holds it
// (storage class and value), for the row's checksum to be checked against.
#pragma once

#include <string>

#include <sqlite3.h>

namespace sniper {

inline std::string columnText(sqlite3_stmt* s, int col) {
  const auto* p = static_cast<const char*>(sqlite3_column_blob(s, col));
  return std::string(p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(s, col)));
}

// Fills row.storageClass and the member of the row that holds it
// (integer, real or text).
template <class Row>
void readValueColumn(sqlite3_stmt* s, int col, Row& row) {
  row.storageClass = sqlite3_column_type(s, col);
  switch (row.storageClass) {
    case SQLITE_INTEGER: row.integer = sqlite3_column_int64(s, col); break;
    case SQLITE_FLOAT: row.real = sqlite3_column_double(s, col); break;
    case SQLITE_NULL: break;
    default: row.text = columnText(s, col); break;
  }
}

}  // namespace sniper
