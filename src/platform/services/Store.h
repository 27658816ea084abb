// Saved-state store: integers, floats and strings by case-sensitive key, kept
// in one SQLite file. Every write is committed before the call returns, so a
// killed process keeps it. Every row carries a checksum of its key, type and
// value, checked when the file is opened and on every read. A file the store
// cannot use (not a save, damaged, cut short) is set aside exactly as it was
// found, with its -wal and -shm, never deleted; a fresh save starts in its
// place holding every row whose checksum held, and an error line says where
// the old file went and which keys were lost. A read-only file is read but
// not written, and the error line says progress will not be kept.
// Owned by the Engine (or a command); used from the main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace sniper {

class Log;

class Store {
 public:
  enum class ValueType { Int, Float, String };

  struct Entry {
    std::string key;
    ValueType type;
    std::string text;  // the value as `save dump` prints it
  };

  // Where writes go: the file; a copy in memory of a read-only file; memory
  // only (the file could not be used at all).
  enum class Backing { File, ReadOnlyCopy, Memory };

  // Opens (or creates, with its parent folders) the save at `path`, a plain
  // file name (a name starting with "file:" is a file of that name, not an
  // SQLite address). Never returns null: when the file cannot be used at all
  // (a folder in the way, no permission) the store runs in memory and says so
  // on the error channel. Keeps a reference to `log`, which must outlive the
  // store.
  static std::unique_ptr<Store> open(const std::filesystem::path& path, Log& log);
  static std::unique_ptr<Store> openInMemory(Log& log);
  // $XDG_DATA_HOME/sniper/save.db, else ~/.local/share/sniper/save.db.
  static std::filesystem::path defaultPath();

  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  // A read returns `def` when the key is absent or holds another type; it
  // never stores anything.
  std::int32_t getInt(std::string_view key, std::int32_t def) const;
  float getFloat(std::string_view key, float def) const;
  std::optional<std::string> getString(std::string_view key) const;
  std::string getString(std::string_view key, std::string_view def) const;

  // A write replaces any value of any type under the key.
  void setInt(std::string_view key, std::int32_t value);
  void setFloat(std::string_view key, float value);
  void setString(std::string_view key, std::string_view value);

  bool has(std::string_view key) const;
  void remove(std::string_view key);

  // The entry under `key`, whatever its type.
  std::optional<Entry> find(std::string_view key) const;
  // Every key with its type and printed value, sorted by key (byte order).
  std::vector<Entry> dump() const;

  // The file behind the store; empty when writes do not reach a file.
  const std::filesystem::path& path() const { return path_; }
  Backing backing() const { return backing_; }

  static std::string_view typeName(ValueType type);

  // Logs `text` on the error channel the first time it is reported to this
  // store: the typed readers report each value out of its range once, not
  // at every read.
  void reportOnce(const std::string& text) const;

 private:
  struct Statements;

  struct Row;

  Store(sqlite3* db, std::filesystem::path path, Backing backing, Log& log);
  void attach(sqlite3* db);
  void detach();
  // The checked row under `key`: nothing when absent, unreadable or damaged
  // (damage sets the file aside first).
  std::optional<Row> readRow(std::string_view key) const;
  void write(std::string_view key, ValueType type,
             const std::function<void(sqlite3_stmt*)>& bindValue, std::int64_t checksum);
  static std::string printed(const Row& row);
  void reportFailure(std::string_view what, int rc) const;
  // Sets the damaged file aside and starts a fresh save holding its intact
  // rows, while the game runs. Reads may find damage, hence const.
  void recoverFromDamage(const std::string& why) const;

  // Replaced when damage found by a read sets the file aside.
  mutable sqlite3* db_;
  mutable std::unique_ptr<Statements> stmts_;
  std::filesystem::path path_;
  Backing backing_;
  Log& log_;
  mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace sniper
