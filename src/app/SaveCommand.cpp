// The `save` command: dump, get and set on a saved-state file. Store errors
// (a bad file moved aside, a failed write) are passed on to `err`. Keys and
// values are printed with backslash escapes (\\, \t, \n, \r, \0), so every
// line of a dump is one key whatever it holds; `set` and `get` read the same
// escapes back.
#include "app/SaveCommand.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <system_error>

#include "platform/core/FloatChars.h"
#include "platform/services/Log.h"
#include "platform/services/Store.h"

namespace sniper {

namespace {

constexpr const char* kUsage =
    "usage: sniper [--save PATH] save dump\n"
    "       sniper [--save PATH] save get KEY\n"
    "       sniper [--save PATH] save set KEY int|float|string VALUE\n"
    "Keys and values are written with the escapes \\\\ \\t \\n \\r \\0.\n";

int usage(std::ostream& err, const std::string& problem) {
  err << "save: " << problem << "\n" << kUsage;
  return 2;
}

std::optional<std::int32_t> parseInt(const std::string& text) {
  std::int32_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}

std::optional<float> parseFloat(const std::string& text) {
  float value = 0.f;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = floatFromChars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || text.empty() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::string escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\0': out += "\\0"; break;
      default: out += c;
    }
  }
  return out;
}

// The text an escaped word stands for; nothing on an unknown or cut escape.
std::optional<std::string> unescaped(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    if (++i == text.size()) return std::nullopt;
    switch (text[i]) {
      case '\\': out += '\\'; break;
      case 't': out += '\t'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case '0': out += '\0'; break;
      default: return std::nullopt;
    }
  }
  return out;
}

// Copies the store's error lines since `mark` to `err`; true if there were any.
bool forwardErrors(const Log& log, std::uint64_t mark, std::ostream& err) {
  bool any = false;
  for (const LogLine* line : log.since(mark)) {
    if (line->channel != LogChannel::Error) continue;
    err << "error: " << line->text << "\n";
    any = true;
  }
  return any;
}

}  // namespace

int runSaveCommand(const std::vector<std::string>& args, const std::filesystem::path& savePath,
                   std::ostream& out, std::ostream& err) {
  if (args.empty()) return usage(err, "missing command");
  const std::string& command = args[0];

  std::optional<Store::ValueType> setType;
  std::optional<std::int32_t> intValue;
  std::optional<float> floatValue;
  std::optional<std::string> key, text;
  if (command == "dump") {
    if (args.size() != 1) return usage(err, "dump takes no arguments");
  } else if (command == "get") {
    if (args.size() != 2) return usage(err, "get takes one KEY");
  } else if (command == "set") {
    if (args.size() != 4) return usage(err, "set takes KEY, a type and VALUE");
    const std::string& type = args[2];
    const std::string& value = args[3];
    if (type == "int") {
      setType = Store::ValueType::Int;
      if (!(intValue = parseInt(value)))
        return usage(err, "'" + value + "' is not a 32-bit integer");
    } else if (type == "float") {
      setType = Store::ValueType::Float;
      if (!(floatValue = parseFloat(value)))
        return usage(err, "'" + value + "' is not a finite number");
    } else if (type == "string") {
      setType = Store::ValueType::String;
      if (!(text = unescaped(value)))
        return usage(err, "'" + value + "' has a backslash that is not one of the escapes");
    } else {
      return usage(err, "unknown type '" + type + "' (use int, float or string)");
    }
  } else {
    return usage(err, "unknown command '" + command + "'");
  }
  if (args.size() > 1 && !(key = unescaped(args[1])))
    return usage(err, "key '" + args[1] + "' has a backslash that is not one of the escapes");

  // Reading a save that does not exist yet shows an empty one rather than
  // leaving a new file behind.
  std::error_code ec;
  if (!setType && !std::filesystem::exists(savePath, ec)) {
    if (command == "get") {
      err << "save: key '" << args[1] << "' is not set (no save at '" << savePath.string()
          << "')\n";
      return 1;
    }
    return 0;
  }

  Log log;
  log.setEchoErrors(false);
  std::unique_ptr<Store> store = Store::open(savePath, log);
  forwardErrors(log, 0, err);
  // The store falls back to memory when the file cannot be used, and reads a
  // read-only file into memory; a write would not reach the file, so say so
  // instead of pretending.
  if (store->backing() == Store::Backing::Memory ||
      (setType && store->backing() != Store::Backing::File))
    return 1;
  const std::uint64_t mark = log.mark();

  int status = 0;
  if (command == "dump") {
    for (const Store::Entry& entry : store->dump())
      out << escaped(entry.key) << '\t' << Store::typeName(entry.type) << '\t'
          << escaped(entry.text) << '\n';
  } else if (command == "get") {
    if (std::optional<Store::Entry> entry = store->find(*key)) {
      out << escaped(entry->text) << '\n';
    } else {
      err << "save: key '" << args[1] << "' is not set\n";
      status = 1;
    }
  } else {
    switch (*setType) {
      case Store::ValueType::Int: store->setInt(*key, *intValue); break;
      case Store::ValueType::Float: store->setFloat(*key, *floatValue); break;
      case Store::ValueType::String: store->setString(*key, *text); break;
    }
  }

  if (forwardErrors(log, mark, err) && status == 0) status = 1;
  return status;
}

}  // namespace sniper
