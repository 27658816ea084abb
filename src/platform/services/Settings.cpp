// Settings file parsing with per-line errors.
#include "platform/services/Settings.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/services/Log.h"

namespace sniper {

namespace {
// Dropping '\r' as well lets files with Windows line ends parse the same. The result is a view
// into the caller's text.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}
// An empty key is refused, so a line like "= 5" counts as an error. The cast to unsigned char is
// needed because isalnum is undefined for negative values.
bool validKey(std::string_view k) {
  if (k.empty()) return false;
  for (char c : k)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '-')) return false;
  return true;
}
}  // namespace

// Built-in values; a loaded file replaces just the keys it names.
Settings::Settings() {
  values_ = {
      {"rate.mainmenu", "https://play.google.com/store/apps/details?id=com.sniper.mission"},
      {"rate.missions", "market://details?id=com.sniper.mission"},
      {"privacy.url", "https://sniper-mission.example.org/privacy"},
      {"ads.latency", "0.5"},
      {"ads.fill_rate", "1.0"},
      {"ads.show_duration", "2.0"},
  };
}

// Returns the number of problems: 1 when the file can't be opened, with the current values kept,
// otherwise the count of bad lines.
int Settings::loadFile(const std::filesystem::path& path, Log& log) {
  std::ifstream in(path);
  if (!in) {
    log.error("settings file '" + path.string() + "' cannot be read; using built-in settings");
    return 1;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return loadText(ss.str(), path.string(), log);
}

int Settings::loadText(std::string_view text, std::string_view sourceName, Log& log) {
  int errors = 0;
  int lineNo = 0;
  while (!text.empty()) {
    // Without a final newline `nl` is npos, so the rest of the text becomes the last line and the
    // loop ends.
    auto nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
    ++lineNo;
    line = trim(line);
    // '#' starts a comment only at the front of a line; "a = 1 # x" stores "1 # x".
    if (line.empty() || line.front() == '#') continue;
    // Splits at the first '=', so a value may contain more of them, as the "?id=" in the store
    // links does.
    auto eq = line.find('=');
    std::string_view key = eq == std::string_view::npos ? line : trim(line.substr(0, eq));
    if (eq == std::string_view::npos || !validKey(key)) {
      ++errors;
      log.error(std::string(sourceName) + ":" + std::to_string(lineNo) +
                ": expected 'key = value' (keys use letters, digits, '.', '_', '-'); line skipped");
      continue;
    }
    std::string_view value = trim(line.substr(eq + 1));
    // Quotes come off after trimming, so they protect outer spaces: `" a "` stores " a ". The size
    // check keeps a lone quote from matching as both ends.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    // A key given twice keeps its last value.
    values_[std::string(key)] = std::string(value);
  }
  return errors;
}

std::string Settings::getString(std::string_view key, std::string_view fallback) const {
  auto it = values_.find(key);
  return it == values_.end() ? std::string(fallback) : it->second;
}

double Settings::getDouble(std::string_view key, double fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  char* end = nullptr;
  double v = std::strtod(it->second.c_str(), &end);
  // The whole value must be a number: "0.5s" stops at 's' and an empty value consumes nothing, so
  // both give the fallback.
  return end && *end == '\0' && end != it->second.c_str() ? v : fallback;
}

// Bounds are inclusive. A missing key falls back silently, while a present but unusable value is
// also logged, on each call.
double Settings::getDoubleIn(std::string_view key, double fallback, double lo, double hi,
                             Log& log) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  // NaN stands for "did not parse", so the isfinite test below rejects bad text and a literal
  // "inf" or "nan" alike.
  const double v = getDouble(key, std::nan(""));
  if (std::isfinite(v) && v >= lo && v <= hi) return v;
  std::ostringstream line;
  line << "settings: " << key << " = '" << it->second << "' is not a number from " << lo << " to "
       << hi << "; using " << fallback;
  log.error(line.str());
  return fallback;
}

int Settings::getInt(std::string_view key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  int v = 0;
  // Stricter than strtod: a leading space or '+' fails, and a number too large for int sets `ec`
  // instead of wrapping. "12x" stops early and gives the fallback.
  auto [p, ec] = std::from_chars(it->second.data(), it->second.data() + it->second.size(), v);
  return ec == std::errc() && p == it->second.data() + it->second.size() ? v : fallback;
}

bool Settings::getBool(std::string_view key, bool fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  // Matching is case-sensitive, so "True" gives the fallback.
  if (it->second == "1" || it->second == "true" || it->second == "yes") return true;
  if (it->second == "0" || it->second == "false" || it->second == "no") return false;
  return fallback;
}

std::filesystem::path Settings::dataDir() {
  // An empty variable counts as unset. The last resort, "data", is relative to the working
  // directory.
  if (const char* env = std::getenv("SNIPER_DATA_DIR"); env && *env) return env;
#ifdef SNIPER_SOURCE_DIR
  return std::filesystem::path(SNIPER_SOURCE_DIR) / "data";
#else
  return "data";
#endif
}

}  // namespace sniper
