// Saved-state store: integers, floats and strings by case-sensitive key, kept
// in one SQLite file. Every write is committed before the call returns, so a
// killed process keeps it. A file that is not a save of ours is moved aside
// (never deleted) and a fresh store starts in its place, with an error line.
// Owned by the Engine (or a command); used from the main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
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

  // Opens (or creates, with its parent folders) the save at `path`. Never
  // returns null: when the file cannot be used at all (a folder in the way,
  // no permission) the store runs in memory and says so on the error channel.
  // Keeps a reference to `log`, which must outlive the store.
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

  // The file behind the store; empty when it runs in memory.
  const std::filesystem::path& path() const { return path_; }

  static std::string_view typeName(ValueType type);

 private:
  struct Statements;

  Store(sqlite3* db, std::filesystem::path path, Log& log);
  static std::unique_ptr<Store> inMemoryFallback(Log& log);
  void write(std::string_view key, ValueType type, sqlite3_stmt* bound);
  void reportFailure(std::string_view what) const;

  sqlite3* db_;
  std::unique_ptr<Statements> stmts_;
  std::filesystem::path path_;
  Log& log_;
};

}  // namespace sniper
