// Command-line parsing with errors that name the bad option.
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace sniper {

// Turns the argument words into a CommandLine and checks the paths it names, with the help text
// alongside. Parsing works on the words alone and stops at the first bad one, leaving a message in
// error. The path check takes a finished CommandLine and looks at the disk. The two signal failure
// in opposite ways: an empty optional means failure from parseCommandLine but success from
// commandLinePathError.
const char* usageText() {
  // The limits and defaults are plain text here, so a change to a range in the parser has to be
  // repeated in this string.
  return "usage: sniper [options]                play (windowed when a display exists)\n"
         "       sniper --headless [options]     play without a window\n"
         "       sniper [--save PATH] save dump | get KEY | set KEY int|float|string VALUE\n"
         "options:\n"
         "  --scenario FILE     play a scenario and exit with its result\n"
         "  --screenshot FILE   with --scenario: write the last frame as a PNG (window)\n"
         "  --autoplay          play the campaign like a player (headless)\n"
         "  --missions A-B      missions for --autoplay (default 1-30)\n"
         "  --save PATH         saved-state file (default under $XDG_DATA_HOME/sniper)\n"
         "  --fresh-save        start from an empty save (the old file is removed)\n"
         "  --settings PATH     settings file (default data/settings.ini)\n"
         "  --seed N            random seed (default 1)\n"
         "  --frame-time S      fixed frame time, 0.0001 to 1 s (default 1/60 headless and\n"
         "                      for scenarios; a window plays in real time)\n"
         "  --window WxH        window size in pixels (default 1280x720; 200 to 8192 each)\n"
         "  --fullscreen        fill the primary screen\n"
         "  --verbose           echo the normal log channel to stdout\n";
}

// One pass from left to right. A repeated option overwrites its earlier value, so the last one
// wins; error is written only on failure.
std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args, std::string& error) {
  CommandLine cl;
  // Takes i by reference and moves it onto the value, so the loop's own ++i then steps past it.
  // The next word is taken whatever it looks like: "--save --headless" makes "--headless" the
  // path.
  auto need = [&](std::size_t& i, const std::string& opt) -> const std::string* {
    if (i + 1 >= args.size()) {
      error = "option " + opt + " needs a value";
      return nullptr;
    }
    return &args[++i];
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "save") {
      // Everything after the word save belongs to the save command, so options such as --save PATH
      // count only when they come before it.
      cl.saveCommand = true;
      cl.saveArgs.assign(args.begin() + static_cast<long>(i) + 1, args.end());
      break;
    } else if (a == "--headless") {
      cl.headless = true;
    } else if (a == "--fresh-save") {
      cl.freshSave = true;
    } else if (a == "--verbose") {
      cl.verbose = true;
    } else if (a == "--autoplay") {
      cl.autoplay = true;
    } else if (a == "--fullscreen") {
      cl.fullscreen = true;
    } else if (a == "--window") {
      const std::string* v = need(i, a);
      if (!v) return std::nullopt;
      std::string_view sv(*v);
      auto x = sv.find('x');
      int w = 0, h = 0;
      bool ok = x != std::string_view::npos;
      if (ok) {
        auto [p1, e1] = std::from_chars(sv.data(), sv.data() + x, w);
        auto [p2, e2] = std::from_chars(sv.data() + x + 1, sv.data() + sv.size(), h);
        // Both numbers must use up their whole part: "800x600" splits at index 3 into 800 and 600,
        // while "800x600x2" fails because the height stops at the second x.
        ok = e1 == std::errc() && e2 == std::errc() && p1 == sv.data() + x && p2 == sv.data() + sv.size();
      }
      if (!ok || w < 200 || h < 200 || w > 8192 || h > 8192) {
        error = "--window expects WIDTHxHEIGHT in pixels, each from 200 to 8192, got '" + *v + "'";
        return std::nullopt;
      }
      cl.windowWidth = w;
      cl.windowHeight = h;
    } else if (a == "--help" || a == "-h") {
      // Parsing goes on after this, so a bad option later in the line still ends in an error.
      cl.help = true;
    } else if (a == "--scenario" || a == "--screenshot" || a == "--save" || a == "--settings") {
      const std::string* v = need(i, a);
      if (!v) return std::nullopt;
      if (a == "--scenario") cl.scenario = *v;
      if (a == "--screenshot") cl.screenshot = *v;
      if (a == "--save") cl.savePath = *v;
      if (a == "--settings") cl.settingsPath = *v;
    } else if (a == "--seed") {
      const std::string* v = need(i, a);
      if (!v) return std::nullopt;
      auto [p, ec] = std::from_chars(v->data(), v->data() + v->size(), cl.seed);
      // The end pointer check refuses trailing characters, such as the "a" in "12a", which
      // from_chars alone would accept as 12.
      if (ec != std::errc() || p != v->data() + v->size()) {
        error = "--seed expects a whole number, got '" + *v + "'";
        return std::nullopt;
      }
    } else if (a == "--frame-time") {
      const std::string* v = need(i, a);
      if (!v) return std::nullopt;
      char* end = nullptr;
      double t = std::strtod(v->c_str(), &end);
      // Below 0.1 ms a run of a few game seconds takes longer than anyone waits.
      if (!end || *end != '\0' || !std::isfinite(t) || t < kMinFrameTime || t > kMaxFrameTime) {
        error = "--frame-time expects seconds from 0.0001 to 1, got '" + *v + "'";
        return std::nullopt;
      }
      cl.frameTime = t;
    } else if (a == "--missions") {
      const std::string* v = need(i, a);
      if (!v) return std::nullopt;
      int first = 0, last = 0;
      auto dash = v->find('-');
      std::string_view sv(*v);
      bool ok = false;
      if (dash == std::string::npos) {
        auto [p, ec] = std::from_chars(sv.data(), sv.data() + sv.size(), first);
        // A single number is a range of one: "5" plays missions 5 to 5.
        last = first;
        ok = ec == std::errc() && p == sv.data() + sv.size();
      } else {
        auto [p1, e1] = std::from_chars(sv.data(), sv.data() + dash, first);
        auto [p2, e2] = std::from_chars(sv.data() + dash + 1, sv.data() + sv.size(), last);
        ok = e1 == std::errc() && e2 == std::errc() && p1 == sv.data() + dash &&
             p2 == sv.data() + sv.size();
      }
      // With first at least 1 and first <= last, last needs only the upper limit checked.
      if (!ok || first < 1 || last > keys::missionCount || first > last) {
        error = "--missions expects A-B with 1 <= A <= B <= " + std::to_string(keys::missionCount) + ", got '" + *v + "'";
        return std::nullopt;
      }
      cl.firstMission = first;
      cl.lastMission = last;
    } else {
      error = "unknown option '" + a + "'";
      return std::nullopt;
    }
  }
  // Checked after the loop because the two options may come in either order.
  if (cl.screenshot && !cl.scenario) {
    error = "--screenshot needs --scenario";
    return std::nullopt;
  }
  return cl;
}

std::optional<std::string> commandLinePathError(const CommandLine& cl) {
  namespace fs = std::filesystem;
  // Passing ec selects the overloads that don't throw; a failed query simply counts as false.
  std::error_code ec;
  auto folder = [&](const std::optional<std::string>& path) {
    return path && fs::is_directory(*path, ec);
  };
  // Folders are tested first so that they get their own message; a missing path falls through to
  // the next check.
  if (folder(cl.scenario)) return "--scenario '" + *cl.scenario + "' is a folder, not a scenario file";
  if (cl.scenario && !fs::is_regular_file(*cl.scenario, ec))
    return "--scenario '" + *cl.scenario + "' is not a file that can be read";
  if (folder(cl.settingsPath))
    return "--settings '" + *cl.settingsPath + "' is a folder, not a settings file";
  if (cl.settingsPath && !fs::is_regular_file(*cl.settingsPath, ec))
    return "--settings '" + *cl.settingsPath + "' is not a file that can be read";
  // The save and the screenshot are outputs that may not exist yet, so only a folder is refused.
  if (folder(cl.savePath)) return "--save '" + *cl.savePath + "' is a folder, not a save file";
  if (folder(cl.screenshot)) return "--screenshot '" + *cl.screenshot + "' is a folder, not a PNG file";
  return std::nullopt;
}

}  // namespace sniper
