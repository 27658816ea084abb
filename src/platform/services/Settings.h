// Build and device settings read from one file at start: rate links, the
// privacy page, the ads service's ids and stand-in knobs, and the like.
// Format: `key = value` per line, `#` comments, blank lines ignored. A
// malformed line is an error in the log naming the file and line; the line is
// skipped and the rest still loads, so a bad edit never stops the game.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace sniper {

class Log;

class Settings {
 public:
  // Built-in defaults for the addresses and the ads stand-in's knobs. The ads
  // service's app id and unit ids have none: they come from the file only.
  Settings();

  // Returns the number of malformed lines (each logged as an error).
  int loadFile(const std::filesystem::path& path, Log& log);
  int loadText(std::string_view text, std::string_view sourceName, Log& log);

  std::string getString(std::string_view key, std::string_view fallback = {}) const;
  double getDouble(std::string_view key, double fallback) const;
  // A number that must lie in lo..hi: a value outside (or not a number) is
  // an error line naming the key and the value, and reads as `fallback`.
  double getDoubleIn(std::string_view key, double fallback, double lo, double hi, Log& log) const;
  int getInt(std::string_view key, int fallback) const;
  bool getBool(std::string_view key, bool fallback) const;
  void set(std::string key, std::string value) { values_[std::move(key)] = std::move(value); }
  bool has(std::string_view key) const { return values_.find(key) != values_.end(); }

  // Folder holding data/ content: $SNIPER_DATA_DIR, else the source tree's.
  static std::filesystem::path dataDir();

 private:
  std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace sniper
