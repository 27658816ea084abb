// The autoplay driver: which bot plays the active scene, what each scene
// change means for the campaign (an attempt begins, is won or lost, a story
// shows), the frame loop, and the report.
#include "app/Autoplay.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ostream>

#include "app/autoplay/BotHands.h"
#include "app/autoplay/MenuBot.h"
#include "app/autoplay/MissionBot.h"
#include "app/autoplay/ResultBot.h"
#include "app/autoplay/ShopBot.h"
#include "platform/core/Engine.h"
#include "state/Keys.h"
#include "state/SavedState.h"

namespace sniper {

namespace {

using WallClock = std::chrono::steady_clock;

double secondsSince(WallClock::time_point start) {
  return std::chrono::duration<double>(WallClock::now() - start).count();
}

// A negative count prints as "-", matching the -1 that closeAttempt stores for a lost attempt; 125
// prints as "2:05", the seconds padded to two digits.
std::string timeText(int seconds) {
  if (seconds < 0) return "-";
  char buf[16];
  std::snprintf(buf, sizeof buf, "%d:%02d", seconds / 60, seconds % 60);
  return buf;
}

// The bot draws from its own stream so its choices leave the game's
// random numbers (sight checks, ad fills) as they would be without it.
std::uint64_t botSeed(std::uint64_t seed) { return seed * 0x9E3779B97F4A7C15ull + 0x5EEDull; }

// The mission scene is known under two spellings, and either one must start an attempt and hand
// the frame to the mission bot.
bool isMission(const std::string& scene) { return scene == scenes::gameplay || scene == scenes::Gameplay; }

}  // namespace

// Walks the missions asked for, not the wins, so a mission won twice counts once and a win outside
// the range counts nothing: for missions 3-5 with wins 3, 3 and 4 the result is 2.
int AutoplayReport::wonAsked() const {
  int n = 0;
  for (int m = firstMission; m <= lastMission; ++m)
    n += std::find(missionsWon.begin(), missionsWon.end(), m) != missionsWon.end();
  return n;
}

// A run with a stop reason fails even if every mission asked for had been won by then.
bool AutoplayReport::allWon() const { return stopped.empty() && wonAsked() == asked(); }

// A won attempt shows the time left and the final shot, a lost one the reason and its place among
// the allowed attempts. The first try counts too, so maxRetries 3 gives "attempt 1 of 4".
std::string formatAttempt(const AutoplayMission& m, int maxRetries) {
  char buf[256];
  if (m.won) {
    std::snprintf(buf, sizeof buf,
                  "mission %2d  won   kills %2d/%-2d  coins %4d  time left %5s  final shot %-3s  "
                  "real %6.2f s  sim %6.1f s",
                  m.mission, m.kills, m.total, m.coins, timeText(m.secondsLeft).c_str(),
                  m.finalShot ? "yes" : "no", m.realSeconds, m.simSeconds);
  } else {
    std::snprintf(buf, sizeof buf,
                  "mission %2d  lost  kills %2d/%-2d  coins %4d  (%s, attempt %d of %d)  "
                  "real %6.2f s  sim %6.1f s",
                  m.mission, m.kills, m.total, m.coins, m.lost.empty() ? "unknown" : m.lost.c_str(),
                  m.attempt, maxRetries + 1, m.realSeconds, m.simSeconds);
  }
  return buf;
}

std::string formatSummary(const AutoplayReport& r) {
  std::string stories;
  // The separator goes in front of each number but the first, so stories after 15 and 30 read "15
  // and 30"; an empty list becomes "none" below.
  for (int s : r.stories) stories += (stories.empty() ? "" : " and ") + std::to_string(s);
  char buf[320];
  std::snprintf(buf, sizeof buf,
                "summary: %d of %d missions won, %d coins earned, balance %+d, story after %s; "
                "real %.2f s, simulated %.1f s (%llu frames)",
                r.wonAsked(), r.asked(), r.coinsEarned, r.balanceChange,
                stories.empty() ? "none" : stories.c_str(), r.realSeconds, r.simSeconds,
                static_cast<unsigned long long>(r.frames));
  return buf;
}

namespace {

// One run of the campaign: the bots, where the plan stands (the next
// mission, the attempt), the scene being played and the report so far.
class CampaignRun {
 public:
  CampaignRun(Engine& engine, const AutoplayOptions& options, std::ostream& out)
      : engine_(engine),
        options_(options),
        out_(out),
        random_(botSeed(engine.options().seed)),
        hands_(engine),
        menu_(engine, hands_, random_),
        mission_(engine, hands_, random_),
        result_(engine, hands_, random_),
        shop_(engine, hands_, random_) {
    mission_.setTrace(options.trace);
    report_.firstMission = options.firstMission;
    report_.lastMission = options.lastMission;
    next_ = options.firstMission;
    sceneSince_ = simStart_ = engine.clock().realTime;
    frameStart_ = engine.clock().frameCount;
    coinsStart_ = saved().coinsvalue();
  }

  // Plays one frame; false when the run is over.
  bool playFrame() {
    noticeSceneChange();
    hands_.beforeFrame();
    const double frame = actInScene();
    if (!report_.stopped.empty() || idle_) return false;
    if (options_.beforeFrame) options_.beforeFrame(engine_);
    engine_.setFixedFrameTime(frame);
    engine_.step();
    hands_.afterFrame();
    if (engine_.app().quitRequested()) {
      report_.stopped = "the game asked to quit";
    } else if (engine_.clock().realTime - sceneSince_ > options_.sceneTimeout) {
      report_.stopped = "stuck in scene '" + scene_ + "' for " + std::to_string(int(options_.sceneTimeout)) + " s";
    }
    return report_.stopped.empty();
  }

  AutoplayReport finish() {
    engine_.setFixedFrameTime(options_.frameTime);
    report_.realSeconds = secondsSince(wallStart_);
    report_.simSeconds = engine_.clock().realTime - simStart_;
    report_.frames = engine_.clock().frameCount - frameStart_;
    report_.balanceChange = saved().coinsvalue() - coinsStart_;
    for (const AutoplayMission& m : report_.attempts) report_.coinsEarned += m.coins;
    return std::move(report_);
  }

 private:
  SavedState saved() const { return SavedState(engine_.store()); }

  // A new scene, or the same one loaded again (its canvas is gone).
  void noticeSceneChange() {
    const std::string& now = engine_.world().activeSceneName();
    if (now == scene_ && !(hadMarker_ && !marker_.get())) return;
    scene_ = now;
    GameObject* canvas = engine_.world().findPath("Canvas");
    marker_ = canvas;
    hadMarker_ = canvas != nullptr;
    enter(scene_);
  }

  // What arriving in a scene means for the campaign.
  void enter(const std::string& name) {
    sceneSince_ = engine_.clock().realTime;
    if (name == scenes::mainmenu) {
      const bool more = next_ <= options_.lastMission;
      menu_.begin(more ? next_ : 0, more && shop_.wantsVisit(saved().coinsvalue()));
    } else if (name == scenes::gunselection) {
      shop_.begin();
      shopReported_ = false;
      boughtBefore_ = shop_.bought();
      equippedBefore_ = saved().gunvalue();
    } else if (isMission(name)) {
      beginAttempt();
    } else if (name == scenes::winscene) {
      closeAttempt(true);
      if (current_.mission == next_) ++next_;
      report_.missionsWon.push_back(current_.mission);
      attempt_ = 1;
      // Next plays the mission after the one won; after 15 and 30 the screen
      // goes on to the story by itself.
      const bool onward = next_ <= options_.lastMission && next_ == current_.mission + 1;
      result_.begin(onward ? ResultBot::Choice::Next : ResultBot::Choice::Home);
    } else if (name == scenes::failscene) {
      closeAttempt(false);
      if (attempt_ <= options_.maxRetries) {
        ++attempt_;
        result_.begin(ResultBot::Choice::Retry);
      } else {
        attempt_ = 1;
        if (current_.mission == next_) ++next_;
        result_.begin(ResultBot::Choice::Home);
      }
    } else if (name == scenes::storyscene) {
      const int after = report_.missionsWon.empty() ? 0 : report_.missionsWon.back();
      report_.stories.push_back(after);
      out_ << "story after mission " << after << std::endl;
    }
  }

  void beginAttempt() {
    current_ = AutoplayMission{};
    current_.mission = saved().levelvalue1ForMission();
    current_.attempt = attempt_;
    attemptWall_ = WallClock::now();
    attemptSim_ = engine_.clock().realTime;
    mission_.begin();
  }

  void closeAttempt(bool won) {
    const MissionBot::Result& r = mission_.result();
    current_.won = won;
    current_.lost = won ? std::string() : r.lost;
    current_.kills = r.kills;
    current_.total = r.total;
    current_.secondsLeft = won ? r.secondsLeft : -1;
    current_.finalShot = won && r.finalShot;
    current_.coins = saved().collectedcoins();
    current_.realSeconds = secondsSince(attemptWall_);
    current_.simSeconds = engine_.clock().realTime - attemptSim_;
    current_.shots = r.shots;
    current_.covers = r.covers;
    current_.powers = r.powers;
    current_.videos = r.videos;
    current_.refills = r.refills;
    current_.revives = r.revives;
    report_.attempts.push_back(current_);
    out_ << formatAttempt(current_, options_.maxRetries) << std::endl;
  }

  // The bot of the active scene makes its move; returns the frame time to
  // step. Ends the run (idle_ or report_.stopped) when there is nothing left
  // to play.
  double actInScene() {
    double frame = options_.frameTime;
    if (scene_ == scenes::mainmenu) {
      switch (menu_.act()) {
        case MenuBot::Status::Locked:
          report_.stopped = "mission " + std::to_string(next_) + " is locked (missions up to " +
                            std::to_string(menu_.highestOpen()) + " are open)";
          break;
        case MenuBot::Status::Idle: idle_ = true; break;
        default: break;
      }
    } else if (isMission(scene_)) {
      mission_.act();
      frame = mission_.frameTime(options_.frameTime, options_.fastHolds);
    } else if (scene_ == scenes::winscene || scene_ == scenes::failscene) {
      // Home instead of next when the credited coins buy a better rifle.
      if (scene_ == scenes::winscene && result_.choice() == ResultBot::Choice::Next &&
          shop_.wantsVisit(saved().coinsvalue()))
        result_.setChoice(ResultBot::Choice::Home);
      result_.act();
    } else if (scene_ == scenes::gunselection) {
      if (!shopReported_ && shop_.act()) {
        shopReported_ = true;
        if (shop_.equipped() != equippedBefore_ && !shop_.equippedName().empty())
          out_ << "gun shop: " << (shop_.bought() != boughtBefore_ ? "bought and equipped " : "equipped ")
               << shop_.equippedName() << std::endl;
      }
    } else if (scene_ != scenes::storyscene && engine_.clock().realTime - sceneSince_ > 5.0) {
      report_.stopped = "the bot does not play scene '" + scene_ + "'";
    }
    return frame;
  }

  Engine& engine_;
  const AutoplayOptions& options_;
  std::ostream& out_;
  Random random_;
  BotHands hands_;
  MenuBot menu_;
  MissionBot mission_;
  ResultBot result_;
  ShopBot shop_;

  AutoplayReport report_;
  const WallClock::time_point wallStart_ = WallClock::now();
  double simStart_ = 0.0;
  std::uint64_t frameStart_ = 0;
  int coinsStart_ = 0;

  int next_ = 1;     // the next mission of the plan
  int attempt_ = 1;  // of the mission being played
  AutoplayMission current_;
  WallClock::time_point attemptWall_ = WallClock::now();
  double attemptSim_ = 0.0;

  std::string scene_;
  ObjRef marker_;  // an object of the scene instance, to notice a reload of the same name
  bool hadMarker_ = false;
  double sceneSince_ = 0.0;
  bool idle_ = false;  // the main menu has nothing left to start
  bool shopReported_ = false;
  int boughtBefore_ = 0, equippedBefore_ = 0;
};

}  // namespace

Autoplay::Autoplay(Engine& engine, AutoplayOptions options, std::ostream& out)
    : engine_(engine), options_(options), out_(out) {}

AutoplayReport Autoplay::run() {
  CampaignRun run(engine_, options_, out_);
  while (run.playFrame()) {
  }
  return run.finish();
}

int runAutoplay(Engine& engine, const AutoplayOptions& options, std::ostream& out, std::ostream& err) {
  char head[160];
  std::snprintf(head, sizeof head, "autoplay: missions %d-%d, seed %llu, frame %.4f s%s",
                options.firstMission, options.lastMission,
                static_cast<unsigned long long>(engine.options().seed), options.frameTime,
                options.fastHolds ? ", kill-camera slow motion in long frames" : "");
  out << head << std::endl;
  const AutoplayReport report = Autoplay(engine, options, out).run();
  out << formatSummary(report) << std::endl;
  // Progress and summary go to `out`; only the reason for an early stop goes to `err`.
  if (!report.stopped.empty()) err << "autoplay stopped: " << report.stopped << "\n";
  return autoplayExitCode(report);
}

int autoplayExitCode(const AutoplayReport& report) { return report.allWon() ? 0 : 1; }

}  // namespace sniper
