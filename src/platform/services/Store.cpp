// Saved-state store on SQLite: the checks on open (header, schema, SQLite's
// quick_check, every row's checksum), setting unusable files aside with a
// salvage of their intact rows, first-start creation under a lock, the
// migration of saves written before rows had checksums, and the typed reads
// and writes. One table, key -> (type, value, checksum); see SaveSchema.h.
#include "platform/services/Store.h"

#include <sqlite3.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <system_error>

#include "platform/core/FloatChars.h"
#include "platform/services/Log.h"
#include "platform/services/RowChecksum.h"
#include "platform/services/SaveFileSet.h"
#include "platform/services/SaveSalvage.h"
#include "platform/services/SaveSchema.h"
#include "platform/services/SavedColumns.h"

namespace sniper {

namespace {

namespace fs = std::filesystem;
using save_schema::kApplicationId;
using save_schema::kPageSize;

// Resets a statement and drops its bindings when the scope ends, so bound
// views never outlive the call that bound them.
class StatementScope {
 public:
  explicit StatementScope(sqlite3_stmt* stmt) : stmt_(stmt) {}
  ~StatementScope() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  StatementScope(const StatementScope&) = delete;
  StatementScope& operator=(const StatementScope&) = delete;

 private:
  sqlite3_stmt* stmt_;
};

// SQLite binds a null pointer as SQL NULL, which an empty string_view may be.
void bindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  sqlite3_bind_text(stmt, index, text.empty() ? "" : text.data(),
                    static_cast<int>(text.size()), SQLITE_STATIC);
}

std::optional<Store::ValueType> parseType(std::string_view t) {
  if (t == "int") return Store::ValueType::Int;
  if (t == "float") return Store::ValueType::Float;
  if (t == "string") return Store::ValueType::String;
  return std::nullopt;
}

bool isCorruptionCode(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Errors that say nothing about the file's content: it is busy, cannot be
// reached or written, or the machine is out of something. Such a file is
// left where it is; anything else SQLite reports about a file that exists
// means the file is not a save it can use.
bool isCircumstance(int rc) {
  switch (rc & 0xff) {
    case SQLITE_BUSY: case SQLITE_LOCKED: case SQLITE_IOERR: case SQLITE_CANTOPEN:
    case SQLITE_PERM: case SQLITE_FULL: case SQLITE_NOMEM: case SQLITE_READONLY:
    case SQLITE_AUTH: case SQLITE_INTERRUPT: case SQLITE_NOLFS:
      return true;
    default:
      return false;
  }
}

int execute(sqlite3* db, const std::string& sql) {
  return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
}

// Runs a single-row pragma or query and returns its first column as text.
int queryText(sqlite3* db, const char* sql, std::string& out) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_finalize(stmt);
    return rc;
  }
  rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(stmt, 0);
    out = text ? reinterpret_cast<const char*>(text) : "";
    rc = SQLITE_OK;
  } else if (rc == SQLITE_DONE) {
    out.clear();
    rc = SQLITE_OK;
  }
  sqlite3_finalize(stmt);
  return rc;
}

// Text from the file for a log line: control bytes shown as \xNN, so a
// damaged key cannot break the line.
std::string printable(std::string_view text) {
  std::string out;
  for (unsigned char c : text) {
    if (c >= 0x20 && c != 0x7f) {
      out += static_cast<char>(c);
    } else {
      static const char* hex = "0123456789abcdef";
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

// Keys as the file holds them; damage may have garbled a key itself, which
// is then named as it now reads.
std::string quotedList(const std::vector<std::string>& keys) {
  std::string out;
  for (const std::string& k : keys) {
    out += out.empty() ? "" : ", ";
    out += k.empty() ? std::string("a key that could not be read") : "'" + printable(k) + "'";
  }
  return out;
}

// --- Checking a file -------------------------------------------------------

enum class Verdict { Ok, Damaged, ReadOnly, Unusable };

struct Inspection {
  Verdict verdict = Verdict::Ok;
  sqlite3* db = nullptr;  // open when Ok or ReadOnly
  std::string reason;
  bool salvageable = true;  // Damaged: the file holds our table, worth reading
};

// Closing must not fold the -wal into the file: a file set aside keeps the
// -wal it came with.
void closeWithoutCheckpoint(sqlite3* db) {
  if (!db) return;
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_close_v2(db);
}

Inspection verdict(sqlite3* db, Verdict v, std::string reason, bool salvageable = true) {
  closeWithoutCheckpoint(db);
  return Inspection{v, nullptr, std::move(reason), salvageable};
}

Inspection fromCode(sqlite3* db, int rc, std::string_view doing) {
  std::string reason = std::string(doing) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
  return verdict(db, isCircumstance(rc) ? Verdict::Unusable : Verdict::Damaged, std::move(reason));
}

std::uint32_t get32(std::string_view b, std::size_t at) {
  return (std::uint32_t(std::uint8_t(b[at])) << 24) | (std::uint32_t(std::uint8_t(b[at + 1])) << 16) |
         (std::uint32_t(std::uint8_t(b[at + 2])) << 8) | std::uint32_t(std::uint8_t(b[at + 3]));
}

bool writable(const fs::path& path) { return ::access(path.c_str(), W_OK) == 0; }

// What the first page says, checked before SQLite reads the file: SQLite
// opens a file with a damaged write-version byte read-only, takes a short
// file for an empty one and ignores fields it does not use, so those are
// ours to check. Fields a save never changes must match a fresh save's.
std::optional<std::string> headerProblem(const fs::path& path, const SaveFileSet& files,
                                         bool& salvageable) {
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec || size == 0) return std::nullopt;  // absent or empty: a new save
  const std::optional<std::string>& wal = files.captured("-wal");
  const bool walHasFrames = wal ? !wal->empty() : files.existed("-wal");

  std::string page(kPageSize, '\0');
  {
    std::ifstream in(path, std::ios::binary);
    in.read(page.data(), kPageSize);
    page.resize(static_cast<std::size_t>(in.gcount()));
  }
  salvageable = page.find("saved_values") != std::string::npos || walHasFrames;
  if (page.size() < 100)
    return "it is cut short (" + std::to_string(size) + " bytes, less than a file header)";
  const std::string fresh = SaveSalvage::freshFirstPage();
  if (fresh.size() < 100) return std::nullopt;
  if (page.compare(0, 16, fresh, 0, 16) != 0) return std::string("it is not an SQLite file");

  const std::uint32_t appId = get32(page, 68), version = get32(page, 60);
  // An empty database (a save being created by another process, or a new
  // file SQLite just made): the checks under the creation lock decide.
  if (appId == 0 && version == 0) return std::nullopt;
  salvageable = salvageable || appId == std::uint32_t(kApplicationId);
  if (!salvageable) return std::string("it is not a save of this game");

  for (std::size_t at : {16, 17, 20, 21, 22, 23})
    if (page[at] != fresh[at]) return "its header is damaged (byte " + std::to_string(at) + ")";
  for (std::size_t at : {18, 19})
    if (page[at] != 1 && page[at] != 2)
      return "its header is damaged (byte " + std::to_string(at) + ")";
  for (std::size_t at = 44; at < 92; ++at) {
    if (at >= 60 && at < 64) continue;  // the format version, checked below
    if (page[at] != fresh[at]) return "its header is damaged (byte " + std::to_string(at) + ")";
  }
  if (version != save_schema::kUnchecked && version != save_schema::kVersion)
    return "unknown save format version " + std::to_string(version);
  if (size % kPageSize != 0)
    return "it is cut short (" + std::to_string(size) + " bytes, not a whole number of pages)";
  // SQLite trusts the page count in the header when the count is current.
  if (get32(page, 92) == get32(page, 24) && !walHasFrames &&
      std::uintmax_t(get32(page, 28)) * kPageSize != size)
    return "its length does not match its header (" + std::to_string(size / kPageSize) +
           " pages, the header says " + std::to_string(get32(page, 28)) + ")";
  return std::nullopt;
}

// Makes an empty database a save. The emptiness is checked again inside the
// locked transaction: two games starting on a new save both get here, and
// the second must find the first one's table rather than create it again.
int createSaveOnce(sqlite3* db) {
  int rc = execute(db, "PRAGMA journal_mode = WAL");
  if (rc == SQLITE_OK) rc = execute(db, "BEGIN IMMEDIATE");
  if (rc != SQLITE_OK) return rc;
  std::string objects;
  rc = queryText(db, "SELECT count(*) FROM sqlite_schema", objects);
  if (rc == SQLITE_OK && objects == "0")
    rc = execute(db, std::string(save_schema::kCreateTable) +
                         ";PRAGMA application_id = " + std::to_string(kApplicationId) +
                         ";PRAGMA user_version = " + std::to_string(save_schema::kVersion));
  if (rc == SQLITE_OK) rc = execute(db, "COMMIT");
  if (rc != SQLITE_OK) execute(db, "ROLLBACK");
  return rc;
}

int createSave(sqlite3* db) {
  int rc = execute(db, "PRAGMA query_only = 0");
  // Switching a new file to WAL while the other game does the same can be
  // refused at once rather than waited for; try again for a while.
  for (int attempt = 0; rc == SQLITE_OK || (rc & 0xff) == SQLITE_BUSY; ++attempt) {
    rc = createSaveOnce(db);
    if ((rc & 0xff) != SQLITE_BUSY || attempt == 200) break;
    ::usleep(10000);
  }
  execute(db, "PRAGMA query_only = 1");
  return rc;
}

// Gives every row of a save written before rows had checksums its checksum,
// in one transaction (again checked under the lock, as another game may
// have done it meanwhile).
int migrateToChecksums(sqlite3* db) {
  int rc = execute(db, "PRAGMA query_only = 0");
  if (rc == SQLITE_OK) rc = execute(db, "BEGIN IMMEDIATE");
  if (rc != SQLITE_OK) return rc;
  std::string version;
  rc = queryText(db, "PRAGMA user_version", version);
  if (rc == SQLITE_OK && version == std::to_string(save_schema::kUnchecked)) {
    rc = execute(db, "ALTER TABLE saved_values ADD COLUMN checksum INTEGER NOT NULL DEFAULT 0");
    sqlite3_stmt* rows = nullptr;
    sqlite3_stmt* update = nullptr;
    if (rc == SQLITE_OK)
      rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM saved_values", -1, &rows, nullptr);
    if (rc == SQLITE_OK)
      rc = sqlite3_prepare_v2(db, "UPDATE saved_values SET checksum = ?1 WHERE key = ?2", -1,
                              &update, nullptr);
    while (rc == SQLITE_OK) {
      const int step = sqlite3_step(rows);
      if (step == SQLITE_DONE) break;
      if (step != SQLITE_ROW) {
        rc = step;
        break;
      }
      std::int64_t sum = 0;
      if (!RowChecksum::ofColumns(rows, 0, sum)) continue;  // left unreadable, as it was
      sqlite3_bind_int64(update, 1, sum);
      sqlite3_bind_value(update, 2, sqlite3_column_value(rows, 0));
      if (sqlite3_step(update) != SQLITE_DONE) rc = sqlite3_errcode(db);
      sqlite3_reset(update);
    }
    sqlite3_finalize(rows);
    sqlite3_finalize(update);
    if (rc == SQLITE_OK)
      rc = execute(db, "PRAGMA user_version = " + std::to_string(save_schema::kVersion));
  }
  if (rc == SQLITE_OK) rc = execute(db, "COMMIT");
  if (rc != SQLITE_OK) execute(db, "ROLLBACK");
  execute(db, "PRAGMA query_only = 1");
  return rc;
}

// Decides whether the file at `path` is a save this store can use. Opens it
// without ever writing to it until it is known to be ours (query_only, and
// no checkpoint when closed), so a file that is set aside stays as it was.
Inspection inspect(const fs::path& path, const SaveFileSet& files) {
  bool salvageable = true;
  if (auto problem = headerProblem(path, files, salvageable))
    return verdict(nullptr, Verdict::Damaged, *problem, salvageable);

  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return verdict(db, Verdict::Unusable, std::string("opening it: ") +
                                                   (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
  sqlite3_extended_result_codes(db, 1);
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // Another process (the save command, a second game) may hold the lock for
  // a moment; wait for it rather than fail.
  sqlite3_busy_timeout(db, 2000);
  if ((rc = execute(db, "PRAGMA query_only = 1")) != SQLITE_OK)
    return fromCode(db, rc, "opening it");

  std::string appId, version, objects;
  for (int pass = 0;; ++pass) {
    // One read transaction, so a save another game is creating is seen
    // either before or after, never half made.
    if ((rc = execute(db, "BEGIN")) != SQLITE_OK) return fromCode(db, rc, "reading the header");
    if ((rc = queryText(db, "PRAGMA application_id", appId)) != SQLITE_OK ||
        (rc = queryText(db, "PRAGMA user_version", version)) != SQLITE_OK ||
        (rc = queryText(db, "SELECT count(*) FROM sqlite_schema", objects)) != SQLITE_OK) {
      execute(db, "ROLLBACK");
      return fromCode(db, rc, "reading the header");
    }
    execute(db, "COMMIT");
    if (appId != "0" || version != "0" || objects != "0" || pass > 0) break;
    if (!writable(path) || sqlite3_db_readonly(db, "main") == 1)
      return verdict(db, Verdict::Unusable, "it is read-only and holds no save yet");
    if ((rc = createSave(db)) != SQLITE_OK) return fromCode(db, rc, "creating the save");
  }
  if (appId != std::to_string(kApplicationId))
    return verdict(db, Verdict::Damaged, "it is not a save of this game", false);
  const bool unchecked = version == std::to_string(save_schema::kUnchecked);
  if (!unchecked && version != std::to_string(save_schema::kVersion))
    return verdict(db, Verdict::Damaged, "unknown save format version " + version);

  // The table of tables must hold our one table exactly as a save makes it:
  // a changed byte in its text could rename a column or spoil the type check
  // and break later writes without a word.
  std::string schema;
  rc = queryText(db,
                 "SELECT group_concat(type || '|' || name || '|' || tbl_name || '|' || rootpage || '|' "
                 "|| sql, '||') FROM sqlite_schema",
                 schema);
  if (rc != SQLITE_OK) return fromCode(db, rc, "reading the schema");
  const std::string table = "table|saved_values|saved_values|2|";
  if (schema != table + (unchecked ? save_schema::kCreateTableUnchecked : save_schema::kCreateTable) &&
      schema != table + save_schema::kCreateTableMigrated)
    return verdict(db, Verdict::Damaged, "its table definition is not a save's");

  // Catches damaged pages before the game relies on them.
  std::string check;
  if ((rc = queryText(db, "PRAGMA quick_check(1)", check)) != SQLITE_OK)
    return fromCode(db, rc, "checking the file");
  if (check != "ok")
    return verdict(db, Verdict::Damaged, "integrity check failed: " + printable(check));

  const bool readOnly = !writable(path) || sqlite3_db_readonly(db, "main") == 1;
  if (unchecked) {
    if (readOnly) return Inspection{Verdict::ReadOnly, db, "it is read-only", true};
    if ((rc = migrateToChecksums(db)) != SQLITE_OK)
      return fromCode(db, rc, "adding checksums to its values");
  }
  SaveSalvage::Result rows = SaveSalvage::fromDatabase(db);
  if (!rows.lost.empty())
    return verdict(db, Verdict::Damaged,
                   rows.lost.size() == 1
                       ? "the value of " + quotedList(rows.lost) + " does not match its checksum"
                       : "the values of " + quotedList(rows.lost) + " do not match their checksums");
  if (rows.unreadablePart) return verdict(db, Verdict::Damaged, "part of it cannot be read");
  if (readOnly) return Inspection{Verdict::ReadOnly, db, "it is read-only", true};
  return Inspection{Verdict::Ok, db, {}, true};
}

// Turns a checked save into the one the game writes to.
int makeWritable(sqlite3* db) {
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  int rc = execute(db, "PRAGMA query_only = 0");
  // WAL with synchronous=NORMAL: each commit is in the OS before the write
  // returns, so it survives the process being killed, at ~30 µs a write.
  std::string mode;
  if (rc == SQLITE_OK) rc = queryText(db, "PRAGMA journal_mode = WAL", mode);
  if (rc == SQLITE_OK) rc = execute(db, "PRAGMA synchronous = NORMAL");
  return rc;
}

sqlite3* openMemory() {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
          SQLITE_OK ||
      execute(db, std::string(save_schema::kCreateTable)) != SQLITE_OK) {
    std::string why = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close_v2(db);
    throw std::runtime_error("saved-state store: cannot open an in-memory database: " + why);
  }
  sqlite3_extended_result_codes(db, 1);
  return db;
}

int insertRow(sqlite3_stmt* insert, const SaveSalvage::Row& row) {
  std::int64_t sum = 0;
  bindText(insert, 1, row.key);
  bindText(insert, 2, row.type);
  switch (row.storageClass) {
    case SQLITE_INTEGER:
      sqlite3_bind_int64(insert, 3, row.integer);
      sum = RowChecksum::ofInteger(row.key, row.type, row.integer);
      break;
    case SQLITE_FLOAT:
      sqlite3_bind_double(insert, 3, row.real);
      sum = RowChecksum::ofReal(row.key, row.type, row.real);
      break;
    case SQLITE_NULL:
      sqlite3_bind_null(insert, 3);
      sum = RowChecksum::ofNull(row.key, row.type);
      break;
    default:
      bindText(insert, 3, row.text);
      sum = RowChecksum::ofText(row.key, row.type, row.text);
      break;
  }
  sqlite3_bind_int64(insert, 4, sum);
  const int rc = sqlite3_step(insert);
  sqlite3_reset(insert);
  sqlite3_clear_bindings(insert);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Writes salvaged rows into a fresh save in one transaction.
int insertRows(sqlite3* db, const std::vector<SaveSalvage::Row>& rows) {
  if (rows.empty()) return SQLITE_OK;
  sqlite3_stmt* insert = nullptr;
  int rc = execute(db, "BEGIN IMMEDIATE");
  if (rc == SQLITE_OK)
    rc = sqlite3_prepare_v2(db,
                            "INSERT OR REPLACE INTO saved_values (key, type, value, checksum) "
                            "VALUES (?1, ?2, ?3, ?4)",
                            -1, &insert, nullptr);
  for (std::size_t i = 0; rc == SQLITE_OK && i < rows.size(); ++i) rc = insertRow(insert, rows[i]);
  sqlite3_finalize(insert);
  if (rc == SQLITE_OK) rc = execute(db, "COMMIT");
  if (rc != SQLITE_OK) execute(db, "ROLLBACK");
  return rc;
}

// A copy in memory of a save that cannot be written, checked as it was read.
sqlite3* copyToMemory(sqlite3* file) {
  sqlite3* mem = nullptr;
  if (sqlite3_open_v2(":memory:", &mem, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) ==
      SQLITE_OK) {
    if (sqlite3_backup* b = sqlite3_backup_init(mem, "main", file, "main")) {
      sqlite3_backup_step(b, -1);
      sqlite3_backup_finish(b);
    }
    sqlite3_extended_result_codes(mem, 1);
    std::string version;
    queryText(mem, "PRAGMA user_version", version);
    if (version == std::to_string(save_schema::kUnchecked)) migrateToChecksums(mem);
    execute(mem, "PRAGMA query_only = 0");
  }
  return mem;
}

// What a fresh save started after setting a file aside says about the rows.
std::string keptAndLost(const SaveSalvage::Result& rows) {
  std::string out;
  if (rows.kept.empty()) {
    out = "progress was reset to a fresh save";
  } else {
    out = "a new save was started with the " + std::to_string(rows.kept.size()) +
          (rows.kept.size() == 1 ? " value that was intact" : " values that were intact");
  }
  if (!rows.lost.empty()) out += "; keys lost: " + quotedList(rows.lost);
  if (rows.unreadablePart && !rows.kept.empty())
    out += "; part of the file could not be read, and any keys there were lost";
  return out;
}

}  // namespace

// --- The store ---------------------------------------------------------------

struct Store::Statements {
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_stmt* dump = nullptr;

  ~Statements() {
    for (sqlite3_stmt* s : {get, upsert, remove, dump}) sqlite3_finalize(s);
  }
};

// A row as read, after its checksum held.
struct Store::Row {
  ValueType type;
  int storageClass;
  std::int64_t integer = 0;
  double real = 0.0;
  std::string text;
};

Store::Store(sqlite3* db, std::filesystem::path path, Backing backing, Log& log)
    : db_(nullptr), path_(std::move(path)), backing_(backing), log_(log) {
  attach(db);
}

void Store::attach(sqlite3* db) {
  db_ = db;
  stmts_ = std::make_unique<Statements>();
  auto prepare = [this](const char* sql, sqlite3_stmt** out) {
    int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr);
    if (rc != SQLITE_OK)
      throw std::runtime_error(std::string("saved-state store: cannot prepare '") + sql +
                               "': " + sqlite3_errmsg(db_));
  };
  try {
    prepare("SELECT key, type, value, checksum FROM saved_values WHERE key = ?1", &stmts_->get);
    // REPLACE rather than an ON CONFLICT upsert: same result on this table
    // (no triggers, no foreign keys) and a third of the cost when the key
    // already exists.
    prepare("INSERT OR REPLACE INTO saved_values (key, type, value, checksum) "
            "VALUES (?1, ?2, ?3, ?4)",
            &stmts_->upsert);
    prepare("DELETE FROM saved_values WHERE key = ?1", &stmts_->remove);
    prepare("SELECT key, type, value, checksum FROM saved_values ORDER BY key", &stmts_->dump);
  } catch (...) {
    detach();
    throw;
  }
}

void Store::detach() {
  stmts_.reset();
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

Store::~Store() { detach(); }

std::unique_ptr<Store> Store::openInMemory(Log& log) {
  return std::unique_ptr<Store>(new Store(openMemory(), {}, Backing::Memory, log));
}

std::unique_ptr<Store> Store::open(const std::filesystem::path& path, Log& log) {
  const std::string shown = "'" + path.string() + "'";
  auto runInMemory = [&](const std::string& why) {
    log.error("saved-state file " + shown + " cannot be used (" + why +
              "); the game runs without saving progress this time");
    return openInMemory(log);
  };

  std::error_code ec;
  if (path.has_parent_path()) {
    fs::create_directories(path.parent_path(), ec);
    if (ec) return runInMemory("creating its folder: " + ec.message());
  }
  // Opened by its absolute name, which never starts with "file:", so SQLite
  // never takes a save's name for an address with options.
  const fs::path file = fs::absolute(path, ec);
  if (ec) return runInMemory("finding it: " + ec.message());
  if (fs::is_directory(file, ec)) return runInMemory("it is a folder");

  SaveFileSet files(file);
  files.capture();
  Inspection found = inspect(file, files);
  switch (found.verdict) {
    case Verdict::Ok:
      if (makeWritable(found.db) != SQLITE_OK) {
        std::string why = std::string("setting it up: ") + sqlite3_errmsg(found.db);
        closeWithoutCheckpoint(found.db);
        return runInMemory(why);
      }
      return std::unique_ptr<Store>(new Store(found.db, path, Backing::File, log));
    case Verdict::ReadOnly: {
      sqlite3* copy = copyToMemory(found.db);
      closeWithoutCheckpoint(found.db);
      log.error("saved-state file " + shown +
                " is read-only: the game plays from it, but progress will not be kept this "
                "time; make the file and its folder writable to keep it");
      return std::unique_ptr<Store>(new Store(copy, {}, Backing::ReadOnlyCopy, log));
    }
    case Verdict::Unusable:
      return runInMemory(found.reason);
    case Verdict::Damaged:
      break;
  }

  SaveSalvage::Result rows;
  if (found.salvageable) rows = SaveSalvage::fromFiles(files);
  auto inMemoryWithRows = [&](const std::string& why) {
    log.error("saved-state file " + shown + " cannot be used (" + found.reason + "; " + why +
              "); the game runs without saving progress this time");
    std::unique_ptr<Store> store = openInMemory(log);
    insertRows(store->db_, rows.kept);
    return store;
  };
  if (!writable(file) || !writable(file.parent_path()))
    return inMemoryWithRows("it is read-only, so it was left untouched");
  std::string moveError;
  std::optional<fs::path> aside = files.moveAside(moveError);
  if (!aside)
    return inMemoryWithRows("it could not be moved aside: " + moveError + "; it was left untouched");

  SaveFileSet none(file);
  none.capture();
  Inspection fresh = inspect(file, none);
  if (fresh.verdict != Verdict::Ok || makeWritable(fresh.db) != SQLITE_OK) {
    closeWithoutCheckpoint(fresh.db);
    return inMemoryWithRows("starting a fresh save after moving the old one to '" +
                            aside->string() + "': " + fresh.reason);
  }
  if (int rc = insertRows(fresh.db, rows.kept); rc != SQLITE_OK)
    log.error("saved-state store: writing the intact values into the fresh save: " +
              std::string(sqlite3_errstr(rc)));
  log.error("saved-state file " + shown + " is not a valid save (" + found.reason + "); " +
            keptAndLost(rows) + "; the old file was kept as '" + aside->string() + "'");
  return std::unique_ptr<Store>(new Store(fresh.db, path, Backing::File, log));
}

void Store::recoverFromDamage(const std::string& why) const {
  if (backing_ != Backing::File) {
    log_.error("saved-state store: " + why + " (in memory; the value is dropped)");
    return;
  }
  auto* self = const_cast<Store*>(this);
  const fs::path file = fs::absolute(path_);
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  self->detach();

  SaveFileSet files(file);
  files.capture();
  SaveSalvage::Result rows = SaveSalvage::fromFiles(files);
  std::string moveError;
  std::optional<fs::path> aside = files.moveAside(moveError);
  Inspection fresh;
  if (aside) {
    SaveFileSet none(file);
    none.capture();
    fresh = inspect(file, none);
  }
  if (aside && fresh.verdict == Verdict::Ok && makeWritable(fresh.db) == SQLITE_OK) {
    insertRows(fresh.db, rows.kept);
    self->attach(fresh.db);
    log_.error("saved-state file '" + path_.string() + "' is damaged (" + why + "); " +
               keptAndLost(rows) + "; the old file was kept as '" + aside->string() + "'");
    return;
  }
  closeWithoutCheckpoint(fresh.db);
  sqlite3* mem = openMemory();
  insertRows(mem, rows.kept);
  self->attach(mem);
  log_.error("saved-state file '" + path_.string() + "' is damaged (" + why + ") and " +
             (aside ? "no fresh save could be started: " + fresh.reason
                    : "could not be moved aside: " + moveError) +
             "; the game runs without saving progress from now on");
  self->backing_ = Backing::Memory;
  self->path_.clear();
}

std::filesystem::path Store::defaultPath() {
  // Relative XDG paths are invalid by the XDG rules and are ignored.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg && std::filesystem::path(xdg).is_absolute())
    return std::filesystem::path(xdg) / "sniper" / "save.db";
  const char* home = std::getenv("HOME");
  std::filesystem::path base = (home && *home) ? std::filesystem::path(home) : ".";
  return base / ".local" / "share" / "sniper" / "save.db";
}

std::string_view Store::typeName(ValueType type) {
  switch (type) {
    case ValueType::Int: return "int";
    case ValueType::Float: return "float";
    case ValueType::String: return "string";
  }
  return "?";
}

void Store::reportOnce(const std::string& text) const {
  if (reported_.insert(text).second) log_.error(text);
}

void Store::reportFailure(std::string_view what, int rc) const {
  if (isCorruptionCode(rc)) {
    recoverFromDamage(std::string(what) + ": " + sqlite3_errstr(rc));
    return;
  }
  log_.error("saved-state store: " + std::string(what) + ": " + sqlite3_errmsg(db_));
}

namespace {

// The checked row a statement is positioned on, or nothing when its
// checksum fails or its type is unknown.
template <typename RowT>
bool readChecked(sqlite3_stmt* s, RowT& row) {
  std::int64_t sum = 0;
  if (!RowChecksum::ofColumns(s, 0, sum) || sqlite3_column_type(s, 3) != SQLITE_INTEGER ||
      sqlite3_column_int64(s, 3) != sum)
    return false;
  std::optional<Store::ValueType> type = parseType(columnText(s, 1));
  if (!type) return false;
  row.type = *type;
  readValueColumn(s, 2, row);
  return true;
}

}  // namespace

std::optional<Store::Row> Store::readRow(std::string_view key) const {
  for (int attempt = 0; attempt < 2; ++attempt) {
    std::string damage;
    int failed = SQLITE_OK;
    {
      StatementScope scope(stmts_->get);
      bindText(stmts_->get, 1, key);
      const int rc = sqlite3_step(stmts_->get);
      if (rc == SQLITE_DONE) return std::nullopt;
      if (rc == SQLITE_ROW) {
        Row row{};
        if (readChecked(stmts_->get, row)) return row;
        damage = "the value of '" + printable(key) + "' does not match its checksum";
      } else {
        failed = rc;
      }
    }
    if (!damage.empty()) {
      // The row is lost with the damaged file; the salvage drops it.
      recoverFromDamage(damage);
      return std::nullopt;
    }
    if (!isCorruptionCode(failed)) {
      reportFailure("reading '" + printable(key) + "'", failed);
      return std::nullopt;
    }
    // A damaged page: set the file aside, then read the key again from the
    // salvaged save (it may have been reached from the other end).
    recoverFromDamage("reading '" + printable(key) + "': " + sqlite3_errstr(failed));
  }
  return std::nullopt;
}

std::int32_t Store::getInt(std::string_view key, std::int32_t def) const {
  std::optional<Row> row = readRow(key);
  if (!row || row->type != ValueType::Int || row->storageClass != SQLITE_INTEGER) return def;
  if (row->integer < std::numeric_limits<std::int32_t>::min() ||
      row->integer > std::numeric_limits<std::int32_t>::max())
    return def;
  return static_cast<std::int32_t>(row->integer);
}

float Store::getFloat(std::string_view key, float def) const {
  std::optional<Row> row = readRow(key);
  if (!row || row->type != ValueType::Float) return def;
  switch (row->storageClass) {
    case SQLITE_FLOAT: return static_cast<float>(row->real);
    case SQLITE_NULL: return std::numeric_limits<float>::quiet_NaN();
    default: return def;
  }
}

std::optional<std::string> Store::getString(std::string_view key) const {
  std::optional<Row> row = readRow(key);
  if (!row || row->type != ValueType::String || row->storageClass != SQLITE_TEXT)
    return std::nullopt;
  return std::move(row->text);
}

std::string Store::getString(std::string_view key, std::string_view def) const {
  std::optional<std::string> value = getString(key);
  return value ? std::move(*value) : std::string(def);
}

void Store::write(std::string_view key, ValueType type, const std::function<void(sqlite3_stmt*)>& bindValue,
                  std::int64_t checksum) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    int rc;
    {
      StatementScope scope(stmts_->upsert);
      bindText(stmts_->upsert, 1, key);
      bindText(stmts_->upsert, 2, typeName(type));
      bindValue(stmts_->upsert);
      sqlite3_bind_int64(stmts_->upsert, 4, checksum);
      rc = sqlite3_step(stmts_->upsert);
    }
    if (rc == SQLITE_DONE) return;
    // Damage found by a write: set the file aside, then write to the fresh save.
    reportFailure("writing '" + printable(key) + "'", rc);
    if (!isCorruptionCode(rc)) return;
  }
}

void Store::setInt(std::string_view key, std::int32_t value) {
  write(key, ValueType::Int, [value](sqlite3_stmt* s) { sqlite3_bind_int64(s, 3, value); },
        RowChecksum::ofInteger(key, typeName(ValueType::Int), value));
}

void Store::setFloat(std::string_view key, float value) {
  const double stored = static_cast<double>(value);
  // SQLite keeps a NaN as NULL; the checksum is of what it keeps.
  const std::int64_t sum = std::isnan(stored)
                               ? RowChecksum::ofNull(key, typeName(ValueType::Float))
                               : RowChecksum::ofReal(key, typeName(ValueType::Float), stored);
  write(key, ValueType::Float, [stored](sqlite3_stmt* s) { sqlite3_bind_double(s, 3, stored); }, sum);
}

void Store::setString(std::string_view key, std::string_view value) {
  write(key, ValueType::String, [value](sqlite3_stmt* s) { bindText(s, 3, value); },
        RowChecksum::ofText(key, typeName(ValueType::String), value));
}

bool Store::has(std::string_view key) const { return readRow(key).has_value(); }

void Store::remove(std::string_view key) {
  int rc;
  {
    StatementScope scope(stmts_->remove);
    bindText(stmts_->remove, 1, key);
    rc = sqlite3_step(stmts_->remove);
  }
  if (rc != SQLITE_DONE) reportFailure("removing '" + printable(key) + "'", rc);
}

std::optional<Store::Entry> Store::find(std::string_view key) const {
  std::optional<Row> row = readRow(key);
  if (!row) return std::nullopt;
  return Entry{std::string(key), row->type, printed(*row)};
}

std::vector<Store::Entry> Store::dump() const {
  for (int attempt = 0; attempt < 2; ++attempt) {
    std::vector<Entry> out;
    std::string damage;
    int rc;
    {
      StatementScope scope(stmts_->dump);
      while ((rc = sqlite3_step(stmts_->dump)) == SQLITE_ROW) {
        Row row{};
        if (!readChecked(stmts_->dump, row)) {
          damage = "the value of '" + printable(columnText(stmts_->dump, 0)) +
                   "' does not match its checksum";
          break;
        }
        out.push_back(Entry{columnText(stmts_->dump, 0), row.type, printed(row)});
      }
    }
    if (damage.empty() && rc == SQLITE_DONE) return out;
    if (damage.empty() && !isCorruptionCode(rc)) {
      reportFailure("listing the saved keys", rc);
      return out;
    }
    recoverFromDamage(damage.empty() ? std::string("listing the saved keys: ") + sqlite3_errstr(rc)
                                     : damage);
  }
  return {};
}

// The value as `save dump` prints it.
std::string Store::printed(const Row& row) {
  char buf[64];
  switch (row.type) {
    case Store::ValueType::Int: {
      auto end = std::to_chars(buf, buf + sizeof buf, row.integer).ptr;
      return std::string(buf, end);
    }
    case Store::ValueType::Float: {
      float v = row.storageClass == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                                : static_cast<float>(row.real);
      auto end = floatToChars(buf, buf + sizeof buf, v).ptr;
      return std::string(buf, end);
    }
    case Store::ValueType::String:
      return row.text;
  }
  return {};
}

}  // namespace sniper
