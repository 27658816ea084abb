// Salvage of a damaged save: the rows whose checksums still hold, read from
// a copy of the files in a temporary folder, never from the player's files.
// Page 1 of the copy (the file header and the table of tables) is rebuilt as
// a fresh save's, so a damaged header or schema text does not hide the rows;
// the -wal is copied along so the latest writes are read. The rows are
// walked from both ends, so one unreadable page loses only the rows behind
// it; when the rows' own root page cannot be read, its header is rebuilt
// (page type, cell count) and the rows read again. A row is kept only when
// its checksum holds, which is what makes a guessed header safe: a wrong
// guess reads nothing, never a changed value.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct sqlite3;

namespace sniper {

class SaveFileSet;

class SaveSalvage {
 public:
  // One row as SQLite held it.
  struct Row {
    std::string key;
    std::string type;  // "int", "float" or "string"
    int storageClass = 0;  // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT or SQLITE_NULL
    std::int64_t integer = 0;
    double real = 0.0;
    std::string text;
  };

  struct Result {
    std::vector<Row> kept;          // sorted by key
    std::vector<std::string> lost;  // keys of rows whose checksum failed, sorted
    bool unreadablePart = false;    // some pages could not be walked at all
  };

  // Rows of the save captured in `files` (its bytes as they were found).
  static Result fromFiles(const SaveFileSet& files);

  // Rows of an open save, each checked against its checksum.
  static Result fromDatabase(sqlite3* db);

  // Page 1 of a fresh, empty save of this schema: what the copy is given.
  static std::string freshFirstPage();
};

}  // namespace sniper
