// The command table and the runner's own commands: loading scenes, stepping
// time, pressing operations, writing keys, and the checks on scenes, keys,
// the time scale, objects, texts and the log.
#include "app/ScenarioCommands.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

#include "app/CommandLine.h"
#include "platform/core/Engine.h"
#include "platform/render/Rendering.h"
#include "platform/core/SceneRegistry.h"
#include "platform/ui/Ui.h"

namespace sniper {

namespace {
// Keeps one process-wide map from command name to entry and fills it with commands that drive an
// Engine through a ScenarioContext. The map is built on first use, so it exists before the first
// add(). A command's function receives the words after its name, so a[0] is the first argument,
// and it returns nothing on success or a message that fails the line. Commands that let time pass
// step through ctx.frame(), which keeps the runner's frame count right, while the expect- commands
// only compare the present state. Several functions dereference parsed numbers untested, relying
// on the argument checks having run first.
std::map<std::string, ScenarioCommand, std::less<>>& table() {
  static std::map<std::string, ScenarioCommand, std::less<>> t;
  return t;
}

// Default stream precision gives six significant digits and no trailing zeros: 60.0 prints as 60.
std::string fmt(double v) {
  std::ostringstream ss;
  ss << v;
  return ss.str();
}

std::string squote(const std::string& s) { return "'" + s + "'"; }

// Steps frames until `done` or `maxSeconds` of real time pass.
bool runUntil(ScenarioContext& ctx, double maxSeconds, const std::function<bool()>& done) {
  // Clamped before the conversion: a double past long's range is undefined.
  const double frames = std::min(maxSeconds / ctx.frameTime + 0.5, double(kMaxScenarioFrames) + 1.0);
  // Adding 0.5 rounds to the nearest frame: 1 s at 1/60 s per frame gives 60.5, cut to 60. Zero
  // seconds gives 0.5, cut to 0, so nothing is stepped.
  const long limit = frames > 0.0 ? static_cast<long>(frames) : 0;
  for (long i = 0; i < limit; ++i) {
    // Tested before each step, so a condition that already holds costs no frame.
    if (done()) return true;
    ctx.frame();
    if (ctx.engine.app().quitRequested()) break;
  }
  // The last frame, or the one that asked to quit, may have met the condition, so it is tested
  // once more.
  return done();
}

// For an absent key this returns empty text and leaves `type` untouched. A stored empty string
// looks the same, so callers that must tell them apart ask has().
std::string storedText(Store& store, const std::string& key, Store::ValueType* type) {
  auto e = store.find(key);
  if (!e) return {};
  *type = e->type;
  return e->text;
}

// The value of set-key for its type, checked before the run and again when
// the line runs.
ScenarioResult setKeyValueError(const std::vector<std::string>& a) {
  // a[0] is the key, a[1] the type and a[2] the value; all three exist because set-key takes at
  // least 3 arguments. An int of 2147483648 is refused here, one past the 32-bit range.
  if (a[1] == "int") {
    auto v = scenarioInteger(a[2]);
    if (!v || *v < INT32_MIN || *v > INT32_MAX) return "expected a 32-bit integer, got " + squote(a[2]);
  } else if (a[1] == "float") {
    if (!scenarioNumber(a[2])) return "expected a number, got " + squote(a[2]);
  } else if (a[1] != "string") {
    return "expected int, float or string, got " + squote(a[1]);
  }
  return std::nullopt;
}

}  // namespace

// strtod stops at the first character it cannot use, so the end must be the terminator: "1.5x" is
// refused. The finite test turns away "inf", "nan" and overflows such as "1e999".
std::optional<double> scenarioNumber(const std::string& s) {
  if (s.empty()) return std::nullopt;
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  if (!end || *end != '\0' || !std::isfinite(v)) return std::nullopt;
  return v;
}

// from_chars takes no leading blank or plus sign, so "+5" is refused. "5.0" stops at the point,
// short of the end, and a value past long's range sets `ec`.
std::optional<long> scenarioInteger(const std::string& s) {
  long v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}

// operator[] reuses an existing entry, so replacing a command overwrites it in place: a pointer
// from an earlier find() stays valid but then sees the new command.
void ScenarioCommands::add(ScenarioCommand command) {
  std::string name = command.name;
  table()[name] = std::move(command);
}

// The pointer leads into the map itself. It survives later additions, since std::map does not move
// its entries; an unknown name gives null.
const ScenarioCommand* ScenarioCommands::find(std::string_view name) {
  auto it = table().find(name);
  return it == table().end() ? nullptr : &it->second;
}

// The names come out in the map's sorted order, which is the order the parser's unknown-command
// message lists them in.
std::vector<std::string> ScenarioCommands::names() {
  std::vector<std::string> out;
  for (auto& [n, c] : table()) out.push_back(n);
  return out;
}

// Must run before any scenario is parsed, because the parser looks names up in the table. If two
// groups add the same name, the later call here wins.
void registerScenarioCommands() {
  registerRunnerCommands();
  registerAimCommands();
  registerCheatCommands();
  registerPointerCommands();
  registerSceneRequestCommands();
  registerTouchCommands();
}

using Args = std::vector<std::string>;

// Each entry lists name, least and most arguments, usage, function and optional check, in field
// order. The usage is more than help text: renaming an argument such as N changes which values the
// parser accepts.
void registerRunnerCommands() {
  ScenarioCommands::add(ScenarioCommand{"load", 1, 1, "load SCENE", [](ScenarioContext& ctx, const Args& a) -> ScenarioResult {
    // A refused scene fails the line before any frame is stepped.
    if (!ctx.engine.world().loadScene(a[0]))
      return "expected a registered scene, got " + squote(a[0]) + " (known: " +
             SceneRegistry::knownNames() + ")";
    ctx.frame();  // the load takes effect at the end of this frame
    ctx.frame();  // and the new scene's scripts start in the next one
    return std::nullopt;
  }});

  ScenarioCommands::add(ScenarioCommand{"frames", 1, 1, "frames N", [](ScenarioContext& ctx, const Args& a) -> ScenarioResult {
    auto n = scenarioInteger(a[0]);
    if (!n || *n < 0) return "expected a frame count, got " + squote(a[0]);
    // A quit request ends the loop early without failing the command; the runner then ends the
    // scenario.
    for (long i = 0; i < *n && !ctx.engine.app().quitRequested(); ++i) ctx.frame();
    return std::nullopt;
  }});

  // Steps N frames and reports the wall-clock time each took (simulation
  // and drawing): the same measurement in the window and in the browser.
  ScenarioCommands::add(ScenarioCommand{"time-frames", 1, 1, "time-frames N", [](ScenarioContext& ctx, const Args& a) -> ScenarioResult {
    auto n = scenarioInteger(a[0]);
    // The parser lets N be 0, but the figures below need at least one sample, so 0 fails here when
    // the line runs.
    if (!n || *n < 1) return "expected a frame count of 1 or more, got " + squote(a[0]);
    std::vector<double> ms;
    ms.reserve(static_cast<std::size_t>(*n));
    for (long i = 0; i < *n && !ctx.engine.app().quitRequested(); ++i) {
      const auto start = std::chrono::steady_clock::now();
      ctx.frame();
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    // No samples means a quit was already requested. That, like having nowhere to report, counts
    // as success.
    if (ms.empty() || !ctx.out) return std::nullopt;
    // The median and percentile are picked by position, so the times must be in order. With 10
    // samples they are ms[5] and ms[9]; an even count takes the upper of the two middle values.
    std::sort(ms.begin(), ms.end());
    double sum = 0.0;
    for (double v : ms) sum += v;
    char line[160];
    std::snprintf(line, sizeof line, "frame time over %zu frames: median %.2f ms, mean %.2f ms, 90th percentile %.2f ms",
                  ms.size(), ms[ms.size() / 2], sum / ms.size(), ms[ms.size() * 9 / 10]);
    *ctx.out << line << "\n";
    return std::nullopt;
  }});

  ScenarioCommands::add(ScenarioCommand{"seconds", 1, 1, "seconds S", [](ScenarioContext& ctx, const Args& a) -> ScenarioResult {
    auto s = scenarioNumber(a[0]);
    if (!s || *s < 0) return "expected a number of seconds, got " + squote(a[0]);
    // The condition is never true, so the whole duration is stepped: 0.5 s at 1/60 s per frame is
    // 30 frames.
    runUntil(ctx, *s, [] { return false; });
    return std::nullopt;
  }});

  // The frame time from here on, as `--frame-time` sets it for a whole run:
  // a scenario can play the same moment at several frame rates.
  ScenarioCommands::add(ScenarioCommand{"frame-time", 1, 1, "frame-time S", [](ScenarioContext& ctx, const Args& a) -> ScenarioResult {
    const double s = *scenarioNumber(a[0]);
    // The engine and the context must change together, since runUntil() turns seconds into frames
    // with ctx.frameTime. After `frame-time 0.01`, `seconds 1` steps 100 frames.
    ctx.engine.setFixedFrameTime(s);
    ctx.frameTime = s;
    return std::nullopt;
  }, [](const Args& a) -> std::optional<std::string> {
    // The bounds of --frame-time: below them a few game seconds take hours.
    auto s = scenarioNumber(a[0]);
    // Narrower than the parser's range for S, which starts at 0; a frame time of 0 would make
    // runUntil() divide by zero.
    if (!s || *s < kMinFrameTime || *s > kMaxFrameTime)
      return "expected seconds from 0.0001 to 1, got " + squote(a[0]);
    return std::nullopt;
  }});

  ScenarioCommands::add(ScenarioCommand{"until-scene", 1, 2, "until-scene NAME [MAX_SECONDS]",
                           [](ScenarioContext& ctx, const Args& a) -> ScenarioResult {
    // The limit in seconds when none is given: 3600 frames at 1/60 s each.
    double max = 60.0;
    if (a.size() > 1) {
      auto s = scenarioNumber(a[1]);
      if (!s || *s < 0) return "expected a number of seconds, got " + squote(a[1]);
      max = *s;
    }
    World& w = ctx.engine.world();
    // The active name is read afresh before each frame. A scene already active passes at once, and
    // a quit before it appears fails the line.
    if (runUntil(ctx, max, [&] { return w.activeSceneName() == a[0]; })) return std::nullopt;
    return "expected scene " + squote(a[0]) + " within " + fmt(max) + " s, got " +
           squote(w.activeSceneName());
  }});

  ScenarioCommands::add(ScenarioCommand{"press", 1, 2, "press OPERATION [ARG]", [](ScenarioContext& ctx, const Args& a) -> ScenarioResult {
    // An omitted ARG is passed as empty text. No frame is stepped here, so anything that needs one
    // waits for a later command.
    if (ctx.engine.world().press(a[0], a.size() > 1 ? a[1] : std::string()))
      return std::nullopt;
    return "expected an active script with operation " + squote(a[0]) + ", got none";
  }});

  ScenarioCommands::add(ScenarioCommand{"set-key", 3, -1, "set-key KEY int|float|string VALUE",
                           [](ScenarioContext& ctx, const Args& a) -> ScenarioResult {
    // Besides reporting a bad value, this makes the dereferences and the 32-bit cast below valid.
    if (auto bad = setKeyValueError(a)) return bad;
    Store& store = ctx.engine.store();
    if (a[1] == "int") store.setInt(a[0], static_cast<std::int32_t>(*scenarioInteger(a[2])));
    else if (a[1] == "float") store.setFloat(a[0], static_cast<float>(*scenarioNumber(a[2])));
    else store.setString(a[0], a[2]);
    return std::nullopt;
  }, setKeyValueError});

  ScenarioCommands::add(ScenarioCommand{"expect-scene", 1, 1, "expect-scene NAME", [](ScenarioContext& ctx, const Args& a) -> ScenarioResult {
    const std::string& now = ctx.engine.world().activeSceneName();
    if (now == a[0]) return std::nullopt;
    return "expected scene " + squote(a[0]) + ", got " + squote(now);
  }});

  ScenarioCommands::add(ScenarioCommand{"expect-key", 2, -1, "expect-key KEY VALUE", [](ScenarioContext& ctx, const Args& a) -> ScenarioResult {
    Store::ValueType type{};
    std::string got = storedText(ctx.engine.store(), a[0], &type);
    // has() separates a missing key from one holding empty text, which storedText() returns alike.
    if (!ctx.engine.store().has(a[0])) return "expected " + a[0] + " = " + a[1] + ", got no key";
    bool same = got == a[1];
    // Only floats get a tolerance, relative above 1 and absolute below: wanting 200 allows 0.002
    // either way, wanting 0.5 allows 0.00001. Other types must match character for character.
    if (!same && type == Store::ValueType::Float) {
      auto want = scenarioNumber(a[1]);
      auto have = scenarioNumber(got);
      same = want && have && std::fabs(*want - *have) <= 1e-5 * std::max(1.0, std::fabs(*want));
    }
    if (same) return std::nullopt;
    return "expected " + a[0] + " = " + a[1] + ", got " + got;
  }});

  ScenarioCommands::add(ScenarioCommand{"expect-no-key", 1, 1, "expect-no-key KEY", [](ScenarioContext& ctx, const Args& a) -> ScenarioResult {
    if (!ctx.engine.store().has(a[0])) return std::nullopt;
    Store::ValueType type{};
    return "expected no key " + a[0] + ", got " + storedText(ctx.engine.store(), a[0], &type);
  }});

  ScenarioCommands::add(ScenarioCommand{"expect-timescale", 1, 1, "expect-timescale SCALE",
                           [](ScenarioContext& ctx, const Args& a) -> ScenarioResult {
    auto want = scenarioNumber(a[0]);
    if (!want) return "expected a number, got " + squote(a[0]);
    double got = ctx.engine.world().timeScale();
    // The margin absorbs rounding, such as 0.3 held as a float, which is off by about 1.2e-8.
    if (std::fabs(got - *want) <= 1e-6) return std::nullopt;
    return "expected time scale " + a[0] + ", got " + fmt(got);
  }});

  ScenarioCommands::add(ScenarioCommand{"expect-quality", 1, 1, "expect-quality N", [](ScenarioContext& ctx, const Args& a) -> ScenarioResult {
    const int now = ctx.engine.service<RenderSettings>().qualityLevel();
    // The dereference relies on the usage naming this argument N, which makes the parser insist on
    // an integer.
    if (now == *scenarioInteger(a[0])) return std::nullopt;
    return "expected graphics quality " + a[0] + ", got " + std::to_string(now);
  }});

  ScenarioCommands::add(ScenarioCommand{"expect-active", 2, 2, "expect-active OBJECT true|false",
                           [](ScenarioContext& ctx, const Args& a) -> ScenarioResult {
    if (a[1] != "true" && a[1] != "false") return "expected true or false, got " + squote(a[1]);
    GameObject* o = ctx.engine.world().findPath(a[0]);
    // A missing object fails even when `false` is expected, so a mistyped path cannot pass as
    // inactive.
    if (!o) return "expected object " + squote(a[0]) + ", got none";
    bool want = a[1] == "true";
    if (o->activeInHierarchy() == want) return std::nullopt;
    return "expected " + a[0] + " active " + a[1] + ", got " + (o->activeInHierarchy() ? "true" : "false");
  }});

  ScenarioCommands::add(ScenarioCommand{"expect-text", 2, -1, "expect-text OBJECT TEXT", [](ScenarioContext& ctx, const Args& a) -> ScenarioResult {
    GameObject* o = ctx.engine.world().findPath(a[0]);
    if (!o) return "expected object " + squote(a[0]) + ", got none";
    std::string got;
    // Text is tried first, so an object with both components is judged by its Text alone.
    if (auto* t = o->get<Text>())
      got = t->text;
    else if (auto* f = o->get<InputField>())
      got = f->text;
    else
      return "expected a text on " + squote(a[0]) + ", got none";
    if (got == a[1]) return std::nullopt;
    return "expected text " + squote(a[1]) + " on " + a[0] + ", got " + squote(got);
  }});

  ScenarioCommands::add(ScenarioCommand{"expect-log", 1, -1, "expect-log TEXT", [](ScenarioContext& ctx, const Args& a) -> ScenarioResult {
    bool found = ctx.engine.log().containsSince(ctx.logMark, a[0]);
    // The mark moves after the search, whether or not the text was found. Two expect-log lines in
    // a row therefore do not see the same lines: the second searches only what was logged after
    // the first.
    ctx.logMark = ctx.engine.log().mark();
    if (found) return std::nullopt;
    return "expected a log line containing " + squote(a[0]) + " since the previous log check, got none";
  }});

  ScenarioCommands::add(ScenarioCommand{"expect-no-log", 1, -1, "expect-no-log TEXT", [](ScenarioContext& ctx, const Args& a) -> ScenarioResult {
    bool found = ctx.engine.log().containsSince(ctx.logMark, a[0]);
    // This is the same mark expect-log uses, so a check of either kind uses up the lines before
    // it.
    ctx.logMark = ctx.engine.log().mark();
    if (!found) return std::nullopt;
    return "expected no log line containing " + squote(a[0]) + " since the previous log check, got one";
  }});
}

}  // namespace sniper
