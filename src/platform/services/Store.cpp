// Saved-state store on SQLite: schema check on open, moving bad files aside,
// and the typed reads and writes.
// One table, key -> (type, value). The value column has no type affinity so a
// string such as "0123" is kept as text, and the explicit type column says
// which read may see the value (a float NaN is stored by SQLite as NULL).
#include "platform/services/Store.h"

#include <sqlite3.h>

#include <charconv>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <stdexcept>
#include <system_error>

#include "platform/services/Log.h"

namespace sniper {

namespace {

// 'Snpr': marks the file as one of our saves, so a foreign SQLite file with a
// matching table name is still recognised as not ours.
constexpr int kApplicationId = 0x536E7072;
constexpr int kSchemaVersion = 1;

constexpr const char* kCreateSchema =
    "CREATE TABLE saved_values ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')),"
    " value"
    ") WITHOUT ROWID";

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

std::optional<Store::ValueType> parseType(const unsigned char* text) {
  if (!text) return std::nullopt;
  std::string_view t(reinterpret_cast<const char*>(text));
  if (t == "int") return Store::ValueType::Int;
  if (t == "float") return Store::ValueType::Float;
  if (t == "string") return Store::ValueType::String;
  return std::nullopt;
}

bool isCorruptionCode(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Outcome of trying to use a file as our save.
struct OpenAttempt {
  enum class Result { Ok, NotASave, Unusable } result;
  sqlite3* db = nullptr;
  std::string reason;
};

int execute(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// Runs a single-row pragma or query and returns its first column as text.
int queryText(sqlite3* db, const char* sql, std::string& out) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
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

OpenAttempt fail(sqlite3* db, OpenAttempt::Result result, std::string reason) {
  sqlite3_close_v2(db);
  return OpenAttempt{result, nullptr, std::move(reason)};
}

OpenAttempt failFromCode(sqlite3* db, int rc, std::string_view doing) {
  std::string reason = std::string(doing) + ": " + sqlite3_errstr(rc);
  return fail(db, isCorruptionCode(rc) ? OpenAttempt::Result::NotASave
                                       : OpenAttempt::Result::Unusable,
              std::move(reason));
}

// Checks that an open database is an empty file or one of our saves, creating
// the schema in an empty one. Reads only, until it knows the file is ours:
// a file that gets moved aside must stay byte-identical.
OpenAttempt prepareSchema(sqlite3* db) {
  std::string appId, version, objects, columns, check;
  int rc = queryText(db, "PRAGMA application_id", appId);
  if (rc != SQLITE_OK) return failFromCode(db, rc, "reading the header");
  if ((rc = queryText(db, "PRAGMA user_version", version)) != SQLITE_OK)
    return failFromCode(db, rc, "reading the header");
  if ((rc = queryText(db, "SELECT count(*) FROM sqlite_schema", objects)) != SQLITE_OK)
    return failFromCode(db, rc, "reading the schema");

  if (appId == "0" && version == "0" && objects == "0") {
    // An empty or brand-new file: make it a save.
    std::string create = std::string("BEGIN IMMEDIATE;") + kCreateSchema + ";" +
                         "PRAGMA application_id = " + std::to_string(kApplicationId) +
                         ";PRAGMA user_version = " + std::to_string(kSchemaVersion) +
                         ";COMMIT;";
    rc = execute(db, create.c_str());
    if (rc != SQLITE_OK) {
      execute(db, "ROLLBACK");
      return failFromCode(db, rc, "creating the save");
    }
    return OpenAttempt{OpenAttempt::Result::Ok, db, {}};
  }

  if (appId != std::to_string(kApplicationId))
    return fail(db, OpenAttempt::Result::NotASave, "it is not a save of this game");
  if (version != std::to_string(kSchemaVersion))
    return fail(db, OpenAttempt::Result::NotASave,
                "unknown save format version " + version);
  rc = queryText(db,
                 "SELECT group_concat(name || ':' || pk, ',') FROM "
                 "(SELECT name, pk FROM pragma_table_info('saved_values') ORDER BY cid)",
                 columns);
  if (rc != SQLITE_OK) return failFromCode(db, rc, "reading the schema");
  if (columns != "key:1,type:0,value:0")
    return fail(db, OpenAttempt::Result::NotASave, "its table layout is wrong");
  // Catches truncated files and damaged pages before the game relies on them.
  if ((rc = queryText(db, "PRAGMA quick_check(1)", check)) != SQLITE_OK)
    return failFromCode(db, rc, "checking the file");
  if (check != "ok") {
    // SQLite's report spans lines; the log line must not.
    for (char& c : check)
      if (c == '\n') c = ' ';
    return fail(db, OpenAttempt::Result::NotASave, "integrity check failed: " + check);
  }
  return OpenAttempt{OpenAttempt::Result::Ok, db, {}};
}

OpenAttempt tryOpen(const std::filesystem::path& path) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                           nullptr);
  if (rc != SQLITE_OK) {
    std::string reason = std::string("opening it: ") +
                         (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    sqlite3_close_v2(db);
    return OpenAttempt{OpenAttempt::Result::Unusable, nullptr, std::move(reason)};
  }
  sqlite3_extended_result_codes(db, 1);
  // Another process (the save command, a second game) may hold the lock for a
  // moment; wait for it rather than fail.
  sqlite3_busy_timeout(db, 2000);

  OpenAttempt attempt = prepareSchema(db);
  if (attempt.result != OpenAttempt::Result::Ok) return attempt;

  // WAL with synchronous=NORMAL: each commit is in the OS before the write
  // returns, so it survives the process being killed, at ~30 µs a write.
  std::string mode;
  rc = queryText(db, "PRAGMA journal_mode = WAL", mode);
  if (rc != SQLITE_OK) return failFromCode(db, rc, "switching to WAL");
  if ((rc = execute(db, "PRAGMA synchronous = NORMAL")) != SQLITE_OK)
    return failFromCode(db, rc, "setting synchronous");
  return attempt;
}

std::string timestampNow() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
  return buf;
}

std::filesystem::path withSuffix(const std::filesystem::path& path, std::string_view suffix) {
  std::filesystem::path out = path;
  out += std::string(suffix);
  return out;
}

// Moves a bad save and its SQLite side files to <name>.corrupt-<time>[-n].
// Returns the new name of the main file, or nothing when the move failed.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& path,
                                               std::string& error) {
  namespace fs = std::filesystem;
  const std::string base = ".corrupt-" + timestampNow();
  fs::path aside;
  std::error_code ec;
  for (int n = 1;; ++n) {
    aside = withSuffix(path, n == 1 ? base : base + "-" + std::to_string(n));
    bool taken = fs::exists(aside, ec) || fs::exists(withSuffix(aside, "-wal"), ec) ||
                 fs::exists(withSuffix(aside, "-journal"), ec);
    if (!taken) break;
  }
  fs::rename(path, aside, ec);
  if (ec) {
    error = ec.message();
    return std::nullopt;
  }
  // A stale journal or WAL left at the old name would be replayed into the
  // fresh save; it belongs with the file it was written for.
  for (const char* side : {"-wal", "-shm", "-journal"}) {
    fs::path from = withSuffix(path, side);
    if (fs::exists(from, ec)) fs::rename(from, withSuffix(aside, side), ec);
  }
  return aside;
}

}  // namespace

struct Store::Statements {
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* has = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_stmt* find = nullptr;
  sqlite3_stmt* dump = nullptr;

  ~Statements() {
    for (sqlite3_stmt* s : {get, has, upsert, remove, find, dump}) sqlite3_finalize(s);
  }
};

Store::Store(sqlite3* db, std::filesystem::path path, Log& log)
    : db_(db), stmts_(std::make_unique<Statements>()), path_(std::move(path)), log_(log) {
  auto prepare = [this](const char* sql, sqlite3_stmt** out) {
    int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr);
    if (rc != SQLITE_OK)
      throw std::runtime_error(std::string("saved-state store: cannot prepare '") + sql +
                               "': " + sqlite3_errmsg(db_));
  };
  try {
    prepare("SELECT type, value FROM saved_values WHERE key = ?1", &stmts_->get);
    prepare("SELECT 1 FROM saved_values WHERE key = ?1", &stmts_->has);
    // REPLACE rather than an ON CONFLICT upsert: same result on this table
    // (no triggers, no foreign keys) and a third of the cost when the key
    // already exists.
    prepare("INSERT OR REPLACE INTO saved_values (key, type, value) VALUES (?1, ?2, ?3)",
            &stmts_->upsert);
    prepare("DELETE FROM saved_values WHERE key = ?1", &stmts_->remove);
    prepare("SELECT key, type, value FROM saved_values WHERE key = ?1", &stmts_->find);
    prepare("SELECT key, type, value FROM saved_values ORDER BY key", &stmts_->dump);
  } catch (...) {
    stmts_.reset();
    sqlite3_close_v2(db_);
    throw;
  }
}

Store::~Store() {
  stmts_.reset();
  sqlite3_close_v2(db_);
}

std::unique_ptr<Store> Store::inMemoryFallback(Log& log) {
  OpenAttempt attempt = tryOpen(":memory:");
  if (attempt.result != OpenAttempt::Result::Ok)
    throw std::runtime_error("saved-state store: cannot open an in-memory database: " +
                             attempt.reason);
  return std::unique_ptr<Store>(new Store(attempt.db, {}, log));
}

std::unique_ptr<Store> Store::openInMemory(Log& log) { return inMemoryFallback(log); }

std::unique_ptr<Store> Store::open(const std::filesystem::path& path, Log& log) {
  const std::string shown = "'" + path.string() + "'";
  auto runInMemory = [&](const std::string& why) {
    log.error("saved-state file " + shown + " cannot be used (" + why +
              "); the game runs without saving progress this time");
    return inMemoryFallback(log);
  };

  std::error_code ec;
  if (path.has_parent_path()) {
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) return runInMemory("creating its folder: " + ec.message());
  }

  OpenAttempt attempt = tryOpen(path);
  if (attempt.result == OpenAttempt::Result::Ok)
    return std::unique_ptr<Store>(new Store(attempt.db, path, log));
  if (attempt.result == OpenAttempt::Result::Unusable) return runInMemory(attempt.reason);

  std::string moveError;
  std::optional<std::filesystem::path> aside = moveAside(path, moveError);
  if (!aside)
    return runInMemory(attempt.reason + "; it could not be moved aside: " + moveError +
                       "; it was left untouched");

  OpenAttempt fresh = tryOpen(path);
  if (fresh.result != OpenAttempt::Result::Ok)
    return runInMemory("starting a fresh save after moving the old one to '" +
                       aside->string() + "': " + fresh.reason);
  log.error("saved-state file " + shown + " is not a valid save (" + attempt.reason +
            "); progress was reset to a fresh save; the old file was kept as '" +
            aside->string() + "'");
  return std::unique_ptr<Store>(new Store(fresh.db, path, log));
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

void Store::reportFailure(std::string_view what) const {
  log_.error("saved-state store: " + std::string(what) + ": " + sqlite3_errmsg(db_));
}

namespace {

// The row under `key`, positioned on the statement, or false when absent.
bool findRow(sqlite3_stmt* get, std::string_view key, Store::ValueType wanted,
             bool& failed) {
  bindText(get, 1, key);
  int rc = sqlite3_step(get);
  if (rc == SQLITE_DONE) return false;
  if (rc != SQLITE_ROW) {
    failed = true;
    return false;
  }
  return parseType(sqlite3_column_text(get, 0)) == wanted;
}

}  // namespace

std::int32_t Store::getInt(std::string_view key, std::int32_t def) const {
  StatementScope scope(stmts_->get);
  bool failed = false;
  if (!findRow(stmts_->get, key, ValueType::Int, failed)) {
    if (failed) reportFailure("reading '" + std::string(key) + "'");
    return def;
  }
  if (sqlite3_column_type(stmts_->get, 1) != SQLITE_INTEGER) return def;
  sqlite3_int64 v = sqlite3_column_int64(stmts_->get, 1);
  if (v < std::numeric_limits<std::int32_t>::min() ||
      v > std::numeric_limits<std::int32_t>::max())
    return def;
  return static_cast<std::int32_t>(v);
}

float Store::getFloat(std::string_view key, float def) const {
  StatementScope scope(stmts_->get);
  bool failed = false;
  if (!findRow(stmts_->get, key, ValueType::Float, failed)) {
    if (failed) reportFailure("reading '" + std::string(key) + "'");
    return def;
  }
  switch (sqlite3_column_type(stmts_->get, 1)) {
    case SQLITE_FLOAT: return static_cast<float>(sqlite3_column_double(stmts_->get, 1));
    case SQLITE_NULL: return std::numeric_limits<float>::quiet_NaN();
    default: return def;
  }
}

std::optional<std::string> Store::getString(std::string_view key) const {
  StatementScope scope(stmts_->get);
  bool failed = false;
  if (!findRow(stmts_->get, key, ValueType::String, failed)) {
    if (failed) reportFailure("reading '" + std::string(key) + "'");
    return std::nullopt;
  }
  if (sqlite3_column_type(stmts_->get, 1) != SQLITE_TEXT) return std::nullopt;
  const auto* text = static_cast<const char*>(sqlite3_column_blob(stmts_->get, 1));
  int size = sqlite3_column_bytes(stmts_->get, 1);
  return std::string(text ? text : "", static_cast<std::size_t>(size));
}

std::string Store::getString(std::string_view key, std::string_view def) const {
  std::optional<std::string> value = getString(key);
  return value ? std::move(*value) : std::string(def);
}

void Store::write(std::string_view key, ValueType type, sqlite3_stmt* bound) {
  bindText(bound, 1, key);
  bindText(bound, 2, typeName(type));
  if (sqlite3_step(bound) != SQLITE_DONE) reportFailure("writing '" + std::string(key) + "'");
}

void Store::setInt(std::string_view key, std::int32_t value) {
  StatementScope scope(stmts_->upsert);
  sqlite3_bind_int64(stmts_->upsert, 3, value);
  write(key, ValueType::Int, stmts_->upsert);
}

void Store::setFloat(std::string_view key, float value) {
  StatementScope scope(stmts_->upsert);
  sqlite3_bind_double(stmts_->upsert, 3, static_cast<double>(value));
  write(key, ValueType::Float, stmts_->upsert);
}

void Store::setString(std::string_view key, std::string_view value) {
  StatementScope scope(stmts_->upsert);
  bindText(stmts_->upsert, 3, value);
  write(key, ValueType::String, stmts_->upsert);
}

bool Store::has(std::string_view key) const {
  StatementScope scope(stmts_->has);
  bindText(stmts_->has, 1, key);
  int rc = sqlite3_step(stmts_->has);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) reportFailure("reading '" + std::string(key) + "'");
  return rc == SQLITE_ROW;
}

void Store::remove(std::string_view key) {
  StatementScope scope(stmts_->remove);
  bindText(stmts_->remove, 1, key);
  if (sqlite3_step(stmts_->remove) != SQLITE_DONE)
    reportFailure("removing '" + std::string(key) + "'");
}

namespace {

// Turns a row (key, type, value) of `stmt` into an entry, starting at column
// `first`; rows of an unknown type are skipped.
std::optional<Store::Entry> rowToEntry(sqlite3_stmt* s, int first) {
  using ValueType = Store::ValueType;
  std::optional<ValueType> type = parseType(sqlite3_column_text(s, first + 1));
  if (!type) return std::nullopt;
  Store::Entry entry;
  const auto* key = static_cast<const char*>(sqlite3_column_blob(s, first));
  entry.key.assign(key ? key : "", static_cast<std::size_t>(sqlite3_column_bytes(s, first)));
  entry.type = *type;
  const int col = first + 2;
  char buf[64];
  switch (*type) {
    case ValueType::Int: {
      auto end = std::to_chars(buf, buf + sizeof buf, sqlite3_column_int64(s, col)).ptr;
      entry.text.assign(buf, end);
      break;
    }
    case ValueType::Float: {
      float v = sqlite3_column_type(s, col) == SQLITE_NULL
                    ? std::numeric_limits<float>::quiet_NaN()
                    : static_cast<float>(sqlite3_column_double(s, col));
      auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
      entry.text.assign(buf, end);
      break;
    }
    case ValueType::String: {
      const auto* text = static_cast<const char*>(sqlite3_column_blob(s, col));
      entry.text.assign(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(s, col)));
      break;
    }
  }
  return entry;
}

}  // namespace

std::optional<Store::Entry> Store::find(std::string_view key) const {
  StatementScope scope(stmts_->find);
  bindText(stmts_->find, 1, key);
  int rc = sqlite3_step(stmts_->find);
  if (rc == SQLITE_ROW) return rowToEntry(stmts_->find, 0);
  if (rc != SQLITE_DONE) reportFailure("reading '" + std::string(key) + "'");
  return std::nullopt;
}

std::vector<Store::Entry> Store::dump() const {
  std::vector<Entry> out;
  StatementScope scope(stmts_->dump);
  int rc;
  while ((rc = sqlite3_step(stmts_->dump)) == SQLITE_ROW)
    if (std::optional<Entry> entry = rowToEntry(stmts_->dump, 0)) out.push_back(std::move(*entry));
  if (rc != SQLITE_DONE) reportFailure("listing the saved keys");
  return out;
}

}  // namespace sniper
