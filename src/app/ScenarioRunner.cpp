// Scenario parsing (quotes, comments, the rest-of-line text argument) and
// the run loop.
#include "app/ScenarioRunner.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <ostream>
#include <sstream>

#include "app/ScenarioCommands.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"

namespace sniper {

namespace {

// Turns scenario text into checked command lines and runs them in order against an Engine. Each
// line is stripped of its comment, split into tokens, matched to a command and has its arguments
// checked; the first bad line rejects the whole text before a command runs. While running, each
// command steps frames through a counted callback, and the first failure ends the run. Results are
// 0 for a pass, 1 for a failed line and 2 for text that cannot be read or parsed. A token keeps
// its offset in the stripped line, opening quote included, so the parser can cut the rest of the
// line from there.
struct Token {
  std::string text;
  std::size_t start;
};

// Splits on blanks; "double quotes" group a token. Returns false on an
// unterminated quote.
bool tokenize(std::string_view line, std::vector<Token>& out) {
  // For example, `press "New Game" 2` gives press at 0, New Game at 6 and 2 at 17. A quote groups
  // only at the start of a token; inside a word it is an ordinary character.
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) break;
    std::size_t start = i;
    std::string tok;
    if (line[i] == '"') {
      ++i;
      while (i < line.size() && line[i] != '"') tok += line[i++];
      if (i >= line.size()) return false;
      // Steps over the closing quote. An empty pair of quotes still yields a token, with empty
      // text.
      ++i;
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t') tok += line[i++];
    }
    out.push_back({tok, start});
  }
  return true;
}

std::string_view stripLine(std::string_view line) {
  // A '#' outside quotes starts a comment.
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') quoted = !quoted;
    if (line[i] == '#' && !quoted) {
      line = line.substr(0, i);
      break;
    }
  }
  // Also drops the blanks left before a removed comment, and the carriage return of files with
  // CRLF line ends.
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r'))
    line.remove_suffix(1);
  return line;
}

// Quotes go only when both ends have one: `"Game over"` loses them, `say "hi"` stays whole.
std::string unquote(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
  return std::string(s);
}

// What the usage's argument names ask of each argument (the text that ends
// a rest-of-line command is left to its own check).
std::optional<std::string> checkArguments(const ScenarioCommand& cmd, const std::vector<std::string>& args) {
  std::istringstream usage(cmd.usage);
  std::string word;
  usage >> word;  // the command's name
  // A command with maxArgs of -1 has at least one argument here, because the parser always adds
  // the rest of the line. For set-key this checks the key and type but not the value.
  const std::size_t checked = cmd.maxArgs < 0 ? args.size() - 1 : args.size();
  // Usage words and arguments advance together, so an omitted optional argument simply ends the
  // loop. Names with no rule below, such as KEY or SCENE, pass unchecked.
  for (std::size_t i = 0; i < checked && usage >> word; ++i) {
    if (word.size() > 2 && word.front() == '[' && word.back() == ']') word = word.substr(1, word.size() - 2);
    const std::string& a = args[i];
    if (word == "N" || word == "COUNT" || word == "CODE") {
      const std::optional<long> v = scenarioInteger(a);
      if (!v) return "expected an integer for " + word + ", got '" + a + "'";
      const long most = word == "N" ? kMaxScenarioFrames : std::numeric_limits<std::int32_t>::max();
      if (*v < 0 || *v > most)
        return "expected " + word + " from 0 to " + std::to_string(most) + ", got '" + a + "'";
    }
    if (word == "S" || word == "MAX_SECONDS" || word == "DELTA" || word == "SCALE" ||
        word == "HEALTH") {
      const std::optional<double> v = scenarioNumber(a);
      if (!v) return "expected a number for " + word + ", got '" + a + "'";
      if ((word == "S" || word == "MAX_SECONDS") && (*v < 0.0 || *v > kMaxScenarioSeconds))
        return "expected " + word + " from 0 to 1e6 seconds, got '" + a + "'";
      if (word == "HEALTH" && *v < 0.0) return "expected a health of 0 or more, got '" + a + "'";
    }
    // The bars on both sides make only whole words match: `|int|float|string|` contains `|int|`
    // but not `|in|`.
    if (word.find('|') != std::string::npos && ("|" + word + "|").find("|" + a + "|") == std::string::npos)
      return "expected one of " + word + ", got '" + a + "'";
  }
  if (cmd.check) return cmd.check(args);
  return std::nullopt;
}

}  // namespace

// Stops at the first error and leaves the lines parsed so far in the result, so callers must test
// `error` before using `lines`.
ParsedScenario parseScenario(std::string_view text) {
  ParsedScenario result;
  int number = 0;
  while (!text.empty()) {
    auto nl = text.find('\n');
    std::string_view raw = text.substr(0, nl);
    // Without a newline the last line takes all that is left, and the emptied view ends the loop.
    text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
    ++number;
    std::string_view line = stripLine(raw);
    std::vector<Token> tokens;
    if (!tokenize(line, tokens)) {
      result.error = "line " + std::to_string(number) + ": unterminated quote";
      return result;
    }
    // Blank and comment lines are skipped after being counted, so reported numbers match the file.
    if (tokens.empty()) continue;
    const ScenarioCommand* cmd = ScenarioCommands::find(tokens[0].text);
    if (!cmd) {
      std::string known;
      for (const std::string& name : ScenarioCommands::names()) known += (known.empty() ? "" : ", ") + name;
      result.error = "line " + std::to_string(number) + ": unknown command '" + tokens[0].text +
                     "'; the commands are " + known;
      return result;
    }
    ScenarioLine parsed{number, tokens[0].text, {}};
    const int given = static_cast<int>(tokens.size()) - 1;
    if (cmd->maxArgs < 0) {
      // Fixed arguments first, then the rest of the line as one text.
      const int fixed = cmd->minArgs - 1;
      if (given < cmd->minArgs) {
        result.error = "line " + std::to_string(number) + ": usage: " + cmd->usage;
        return result;
      }
      for (int i = 1; i <= fixed; ++i) parsed.args.push_back(tokens[i].text);
      // Cut from the line itself, not joined from tokens, so inner spacing survives. For set-key
      // two arguments are fixed and the text starts at the fourth token: `set-key k string Red
      // Fox` keeps both blanks.
      parsed.args.push_back(unquote(line.substr(tokens[fixed + 1].start)));
    } else {
      if (given < cmd->minArgs || given > cmd->maxArgs) {
        result.error = "line " + std::to_string(number) + ": usage: " + cmd->usage;
        return result;
      }
      for (int i = 1; i <= given; ++i) parsed.args.push_back(tokens[i].text);
    }
    if (auto bad = checkArguments(*cmd, parsed.args)) {
      result.error = "line " + std::to_string(number) + ": " + *bad + " (usage: " + cmd->usage + ")";
      return result;
    }
    result.lines.push_back(std::move(parsed));
  }
  return result;
}

int runScenario(Engine& engine, std::string_view text, std::ostream& out, std::ostream& err,
                long frameBudget) {
  ParsedScenario parsed = parseScenario(text);
  if (!parsed.error.empty()) {
    err << parsed.error << "\n";
    return 2;
  }
  // The frame time falls back to 1/60 s when the engine has no fixed one. The zero marks are
  // replaced below, so the first check ignores what was logged or played before the scenario.
  ScenarioContext ctx{engine, engine.options().fixedFrameTime.value_or(1.0 / 60.0), 0, 0, 0, {}};
  ctx.out = &out;
  ctx.logMark = engine.log().mark();
  ctx.soundMark = engine.service<AudioDevice>().mark();
  // The frame budget: a run that would step past it stops at that line.
  struct OverBudget {};
  long stepped = 0;
  ctx.frame = [&engine, &stepped, frameBudget] {
    // Thrown before the step, so a budget of 100 allows 100 frames and the 101st request ends the
    // run. The exception leaves a command's loop without that command having to test for it.
    if (++stepped > frameBudget) throw OverBudget{};
    engine.step();
  };
  for (const auto& line : parsed.lines) {
    ctx.line = line.number;
    // Not tested for null: parsing has already found each of these names in the table.
    const ScenarioCommand* cmd = ScenarioCommands::find(line.command);
    ScenarioResult r;
    try {
      r = cmd->run(ctx, line.args);
    } catch (const OverBudget&) {
      // Reported like a failed check, against the line that ran out of frames.
      r = "expected the scenario to end within " + std::to_string(frameBudget) +
          " frames, got more";
    }
    if (r) {
      err << "line " << line.number << ": " << *r << "\n";
      return 1;
    }
    // A requested quit skips the remaining lines and still counts as a pass.
    if (engine.app().quitRequested()) break;
  }
  out << "scenario passed (" << parsed.lines.size() << " commands, "
      << engine.clock().frameCount << " frames)\n";
  return 0;
}

int runScenarioFile(Engine& engine, const std::string& path, std::ostream& out, std::ostream& err) {
  std::error_code ec;
  // Tested first, since some platforms let a folder be opened as a stream. With `ec` a missing
  // path gives false instead of throwing, and the open below reports it.
  if (std::filesystem::is_directory(path, ec)) {
    err << "scenario '" << path << "' is a folder, not a file\n";
    return 2;
  }
  std::ifstream in(path);
  if (!in) {
    err << "cannot read scenario file '" << path << "'\n";
    return 2;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return runScenario(engine, ss.str(), out, err);
}

}  // namespace sniper
