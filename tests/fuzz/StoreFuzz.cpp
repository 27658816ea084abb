// Fuzzers of the saved-state store: processes killed during `save set` and
// during autoplay, random byte flips in a save and a sweep of its header.
// Each prints its figures and returns non-zero when a value was lost or
// changed without a word, or a save never came back to a working one.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>

#include "FuzzSupport.h"
#include "StoreFuzz.h"
#include "app/Autoplay.h"
#include "app/SaveCommand.h"
#include "platform/core/Engine.h"
#include "platform/services/Log.h"
#include "platform/services/Store.h"
#include "state/Keys.h"
#include "state/SavedState.h"

namespace sniper::fuzz {

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeAll(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

int setAsideFiles(const fs::path& dir) {
  int n = 0;
  for (const auto& e : fs::directory_iterator(dir))
    n += e.path().filename().string().find(".corrupt-") != std::string::npos;
  return n;
}

bool anyError(const Log& log) { return log.containsSince(0, "", LogChannel::Error); }

// A save as a player a third of the way through holds it.
void fillGameSave(Store& store) {
  SavedState s(store);
  s.setLevelvalue(12);
  s.setLevelvalue1(11);
  s.setCoinsvalue(48250);
  s.setCollectedcoins(350);
  s.setCharactervalue(3);
  s.setGunvalue(2);
  for (int k = 0; k < keys::characterCount; ++k) s.setCharacterFlag(k, k < 4 ? 1 : 0);
  for (int k = 0; k < keys::gunCount; ++k) s.setGunFlag(k, k < 3 ? 1 : 0);
  s.setDialogvalue(2);
  s.setUsername("Ghost\tof the\nhills");
  s.setPrivacyvalue(1);
  for (int id = 0; id < 12; ++id) s.setAchievementClaimed(id, id % 2);
  s.setVolumeValue(0.8f);
  s.setMusicFlag(1);
  s.setSoundFlag(0);
  s.setVibrationFlag(1);
  s.setSensitivityValue(1.35f);
  s.setQualityLevelValue(1);
}

std::map<std::string, std::string> entries(Store& store) {
  std::map<std::string, std::string> out;
  for (const Store::Entry& e : store.dump())
    out[e.key] = std::string(Store::typeName(e.type)) + ":" + e.text;
  return out;
}

}  // namespace

int killDuringSaveSet(Dice& dice, int trials, std::ostream& out) {
  TempFolder dir("kill-set");
  const fs::path save = dir.path() / "save.db";
  {
    Log log;
    auto store = Store::open(save, log);
    fillGameSave(*store);
    store->setInt("coinsvalue", 0);
  }
  int lost = 0, corrupt = 0, killedMidway = 0;
  for (int i = 1; i <= trials; ++i) {
    pid_t child = ::fork();
    if (child == 0) {
      std::ostringstream sink;
      std::_Exit(runSaveCommand({"set", "coinsvalue", "int", std::to_string(i)}, save, sink, sink));
    }
    // A `save set` takes a few milliseconds: kill it anywhere in them, and
    // sometimes after it ended.
    ::usleep(static_cast<useconds_t>(dice.below(25000)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    killedMidway += WIFSIGNALED(status);
    Log log;
    log.setEchoErrors(false);
    auto store = Store::open(save, log);
    const int coins = store->getInt("coinsvalue", -1);
    // The write either happened or not; nothing in between, nothing else lost.
    if (coins != i && coins != i - 1) ++lost;
    if (store->getInt("levelvalue", 0) != 12 || store->getString("username") != "Ghost\tof the\nhills") ++lost;
    if (anyError(log) || setAsideFiles(dir.path()) > 0) ++corrupt;
    // The next trial starts from whatever this one left.
    if (coins != i) store->setInt("coinsvalue", i);
  }
  out << "kill -9 during save set: " << trials << " trials (" << killedMidway
      << " killed before the command ended), " << lost << " lost, " << corrupt << " corrupt\n";
  return lost + corrupt == 0 ? 0 : 1;
}

int killDuringAutoplay(Dice& dice, int trials, std::ostream& out) {
  constexpr int kChains = 6;
  TempFolder dir("kill-autoplay");
  struct Chain {
    fs::path save;
    pid_t child = 0;
    std::chrono::steady_clock::time_point killAt;
    int level = 0;
  };
  std::vector<Chain> chains(kChains);
  for (int c = 0; c < kChains; ++c) chains[c].save = dir.path() / ("save" + std::to_string(c) + ".db");
  int started = 0, finished = 0, killed = 0, lost = 0, corrupt = 0, rangeErrors = 0;
  auto start = [&](Chain& chain) {
    const std::uint64_t seed = dice.raw();
    chain.killAt = std::chrono::steady_clock::now() +
                   std::chrono::microseconds(50000 + dice.below(2500000));
    chain.child = ::fork();
    if (chain.child == 0) {
      EngineOptions o;
      o.seed = seed;
      o.savePath = chain.save;
      Engine engine(o);
      engine.log().setEchoErrors(false);
      engine.world().loadSceneNow("mainmenu");
      std::ostringstream sink;
      AutoplayOptions a;
      std::_Exit(runAutoplay(engine, a, sink, sink) == 0 ? 0 : 1);
    }
    ++started;
  };
  auto check = [&](Chain& chain) {
    Log log;
    log.setEchoErrors(false);
    auto store = Store::open(chain.save, log);
    SavedState s(*store);
    const int level = s.levelvalueForMenus();
    s.coinsvalue();
    s.charactervalue();
    s.gunvalue();
    s.sensitivityValue();
    s.volumeValue();
    if (level < chain.level) ++lost;  // progress never goes back
    chain.level = level;
    if (log.containsSince(0, "saved key", LogChannel::Error)) ++rangeErrors;
    if (log.containsSince(0, "saved-state", LogChannel::Error)) ++corrupt;
    ++finished;
  };
  for (Chain& c : chains)
    if (started < trials) start(c);
  while (finished < started) {
    for (Chain& c : chains) {
      if (c.child == 0) continue;
      int status = 0;
      pid_t done = ::waitpid(c.child, &status, WNOHANG);
      if (done == 0 && std::chrono::steady_clock::now() >= c.killAt) {
        ::kill(c.child, SIGKILL);
        ::waitpid(c.child, &status, 0);
        killed += WIFSIGNALED(status);
        done = c.child;
      }
      if (done == c.child) {
        c.child = 0;
        check(c);
        if (started < trials) start(c);
      }
    }
    ::usleep(2000);
  }
  corrupt += setAsideFiles(dir.path());
  out << "kill -9 during autoplay: " << finished << " trials on " << kChains << " saves (" << killed
      << " killed before the bot ended), " << lost
      << " lost, " << corrupt << " corrupt, " << rangeErrors << " values out of range\n";
  return lost + corrupt + rangeErrors == 0 ? 0 : 1;
}

namespace {

// What opening a damaged copy of the save did.
enum FlipResult {
  kHarmless = 0,   // nothing said, every value as it was
  kSalvaged = 1,   // damage reported, the intact values kept, the others named or in a reported unreadable part
  kReset = 2,      // damage reported, nothing could be kept
  kSilent = 5,     // a value differs, or vanished, without a word
  kNotRecovered = 6,  // the save did not come back to one that opens cleanly
};

int openDamaged(const fs::path& save, const std::map<std::string, std::string>& before) {
  Log log;
  log.setEchoErrors(false);
  std::map<std::string, std::string> after;
  {
    auto store = Store::open(save, log);
    after = entries(*store);
  }
  const bool reported = anyError(log);
  const bool unreadablePart =
      log.containsSince(0, "could not be read") || log.containsSince(0, "progress was reset");
  for (const auto& [key, value] : after) {
    auto it = before.find(key);
    if (it == before.end() || it->second != value) return kSilent;
  }
  // A value that vanished must have been reported lost: by its key, or by
  // the garbled key the damage left it under (counted), or in a part of the
  // file that could not be read.
  std::size_t missing = 0;
  for (const auto& [key, value] : before) {
    if (after.count(key)) continue;
    if (!reported) return kSilent;
    ++missing;
  }
  if (missing > 0 && !unreadablePart && !log.containsSince(0, "keys lost: ")) return kSilent;
  Log again;
  again.setEchoErrors(false);
  if (entries(*Store::open(save, again)) != after || anyError(again)) return kNotRecovered;
  if (!reported) return kHarmless;
  return after.empty() ? kReset : kSalvaged;
}

struct FlipFigures {
  int counts[7] = {};
  int crashes = 0, hangs = 0;
  std::string notable;  // where the damage did more than a salvage could mend
  void add(const Outcome& o, std::size_t at) {
    if (o.kind == Outcome::Crashed) ++crashes;
    else if (o.kind == Outcome::Hung) ++hangs;
    else if (o.code >= 0 && o.code < 7) ++counts[o.code];
    if (o.kind != Outcome::Exited || (o.code != kHarmless && o.code != kSalvaged)) {
      const char* what = o.kind == Outcome::Crashed ? "crash"
                         : o.kind == Outcome::Hung  ? "hang"
                         : o.code == kReset         ? "nothing kept"
                         : o.code == kSilent        ? "silent"
                                                    : "never recovered";
      notable += "  byte " + std::to_string(at) + ": " + what + "\n";
    }
  }
  bool clean() const { return counts[kSilent] + counts[kNotRecovered] + crashes + hangs == 0; }
  void print(std::ostream& out, const std::string& what, int trials) const {
    out << what << ": " << trials << " trials, " << counts[kHarmless] << " harmless, "
        << counts[kSalvaged] << " detected and salvaged, " << counts[kReset]
        << " detected with nothing to keep, " << counts[kSilent] << " silent changes, "
        << counts[kNotRecovered] << " never recovered, " << crashes << " crashes, " << hangs
        << " hangs\n"
        << notable;
  }
};

fs::path makeGameSave(const fs::path& dir) {
  const fs::path save = dir / "template.db";
  Log log;
  auto store = Store::open(save, log);
  fillGameSave(*store);
  return save;
}

// A game save to damage: its bytes and the entries it holds.
struct SaveToDamage {
  std::string bytes;
  std::map<std::string, std::string> before;
};

SaveToDamage saveToDamage(const fs::path& folder) {
  const fs::path templ = makeGameSave(folder);
  SaveToDamage s;
  s.bytes = readAll(templ);
  Log log;
  s.before = entries(*Store::open(templ, log));
  return s;
}

// Writes `damaged` as a save of its own and opens it as the game would.
void tryDamaged(FlipFigures& figures, const std::string& damaged, std::size_t at,
                const std::map<std::string, std::string>& before) {
  TempFolder trial("flip");
  const fs::path save = trial.path() / "save.db";
  writeAll(save, damaged);
  figures.add(isolated([&] { return openDamaged(save, before); }, 10.0), at);
}

}  // namespace

int byteFlips(Dice& dice, int trials, std::ostream& out) {
  TempFolder dir("flips");
  const SaveToDamage s = saveToDamage(dir.path());
  FlipFigures figures;
  for (int i = 0; i < trials; ++i) {
    std::string damaged = s.bytes;
    const std::size_t at = dice.below(damaged.size());
    damaged[at] = static_cast<char>(damaged[at] ^ static_cast<char>(1 + dice.below(255)));
    tryDamaged(figures, damaged, at, s.before);
  }
  figures.print(out, "random byte flips", trials);
  return figures.clean() ? 0 : 1;
}

int headerSweep(std::ostream& out) {
  TempFolder dir("header");
  const SaveToDamage s = saveToDamage(dir.path());
  FlipFigures figures;
  int trials = 0;
  for (std::size_t at = 0; at < 100; ++at)
    for (unsigned char mask : {0x01, 0x10, 0x80, 0xff}) {
      std::string damaged = s.bytes;
      damaged[at] = static_cast<char>(damaged[at] ^ mask);
      tryDamaged(figures, damaged, at, s.before);
      ++trials;
    }
  figures.print(out, "header bytes 0-99 (4 flips each)", trials);
  return figures.clean() ? 0 : 1;
}

}  // namespace sniper::fuzz
