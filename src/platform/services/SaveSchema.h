// The layout of a save file, shared by the store and its salvage: the table,
// the marks in the SQLite header that say the file is one of our saves, and
// the page size every save is made with.
#pragma once

namespace sniper::save_schema {

// 'Snpr': marks the file as one of our saves, so a foreign SQLite file with a
// matching table name is still recognised as not ours.
inline constexpr int kApplicationId = 0x536E7072;
// 1: rows without checksums (the first saves; migrated when opened).
// 2: every row carries the checksum of its key, type and value.
inline constexpr int kUnchecked = 1;
inline constexpr int kVersion = 2;
inline constexpr int kPageSize = 4096;

// The value column has no type affinity, so a string such as "0123" stays
// text; the type column says which read may see the value (SQLite stores a
// float NaN as NULL).
inline constexpr const char* kCreateTable =
    "CREATE TABLE saved_values ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')),"
    " value,"
    " checksum INTEGER NOT NULL"
    ") WITHOUT ROWID";

// The table of a save of the first format, and the same table once it was
// given checksums (the text SQLite keeps after ALTER TABLE ... ADD COLUMN).
inline constexpr const char* kCreateTableUnchecked =
    "CREATE TABLE saved_values ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')),"
    " value"
    ") WITHOUT ROWID";
inline constexpr const char* kCreateTableMigrated =
    "CREATE TABLE saved_values ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')),"
    " value, checksum INTEGER NOT NULL DEFAULT 0"
    ") WITHOUT ROWID";

}  // namespace sniper::save_schema
