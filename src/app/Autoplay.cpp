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

std::string timeText(int seconds) {
  if (seconds < 0) return "-";
  char buf[16];
  std::snprintf(buf, sizeof buf, "%d:%02d", seconds / 60, seconds % 60);
  return buf;
}

// The bot draws from its own stream so its choices leave the game's
// random numbers (sight checks, ad fills) as they would be without it.
std::uint64_t botSeed(std::uint64_t seed) { return seed * 0x9E3779B97F4A7C15ull + 0x5EEDull; }

bool isMission(const std::string& scene) { return scene == scenes::gameplay || scene == scenes::Gameplay; }

}  // namespace

int AutoplayReport::wonAsked() const {
  int n = 0;
  for (int m = firstMission; m <= lastMission; ++m)
    n += std::find(missionsWon.begin(), missionsWon.end(), m) != missionsWon.end();
  return n;
}

bool AutoplayReport::allWon() const { return stopped.empty() && wonAsked() == asked(); }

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

Autoplay::Autoplay(Engine& engine, AutoplayOptions options, std::ostream& out)
    : engine_(engine), options_(options), out_(out) {}

AutoplayReport Autoplay::run() {
  World& world = engine_.world();
  Random random(botSeed(engine_.options().seed));
  BotHands hands(engine_);
  MenuBot menu(engine_, hands, random);
  MissionBot mission(engine_, hands, random);
  mission.setTrace(options_.trace);
  ResultBot result(engine_, hands, random);
  ShopBot shop(engine_, hands, random);

  AutoplayReport report;
  report.firstMission = options_.firstMission;
  report.lastMission = options_.lastMission;
  const auto wallStart = WallClock::now();
  const double simStart = engine_.clock().realTime;
  const std::uint64_t frameStart = engine_.clock().frameCount;
  const int coinsStart = SavedState(engine_.store()).coinsvalue();

  int next = options_.firstMission;  // the next mission of the plan
  int attempt = 1;
  AutoplayMission current;
  auto attemptWall = WallClock::now();
  double attemptSim = 0.0;

  std::string scene;
  ObjRef marker;  // an object of the scene instance, to notice a reload of the same name
  bool hadMarker = false;
  double sceneSince = engine_.clock().realTime;
  bool done = false;
  bool shopReported = false;
  int boughtBefore = 0, equippedBefore = 0;

  auto closeAttempt = [&](bool won) {
    const MissionBot::Result& r = mission.result();
    current.won = won;
    current.lost = won ? std::string() : r.lost;
    current.kills = r.kills;
    current.total = r.total;
    current.secondsLeft = won ? r.secondsLeft : -1;
    current.finalShot = won && r.finalShot;
    current.coins = SavedState(engine_.store()).collectedcoins();
    current.realSeconds = secondsSince(attemptWall);
    current.simSeconds = engine_.clock().realTime - attemptSim;
    current.shots = r.shots;
    current.covers = r.covers;
    current.powers = r.powers;
    current.videos = r.videos;
    current.refills = r.refills;
    current.revives = r.revives;
    report.attempts.push_back(current);
    out_ << formatAttempt(current, options_.maxRetries) << std::endl;
  };

  auto enter = [&](const std::string& name) {
    sceneSince = engine_.clock().realTime;
    if (name == scenes::mainmenu) {
      const bool more = next <= options_.lastMission;
      menu.begin(more ? next : 0, more && shop.wantsVisit(SavedState(engine_.store()).coinsvalue()));
    } else if (name == scenes::gunselection) {
      shop.begin();
      shopReported = false;
      boughtBefore = shop.bought();
      equippedBefore = SavedState(engine_.store()).gunvalue();
    } else if (isMission(name)) {
      current = AutoplayMission{};
      current.mission = SavedState(engine_.store()).levelvalue1ForMission();
      current.attempt = attempt;
      attemptWall = WallClock::now();
      attemptSim = engine_.clock().realTime;
      mission.begin();
    } else if (name == scenes::winscene) {
      closeAttempt(true);
      if (current.mission == next) ++next;
      report.missionsWon.push_back(current.mission);
      attempt = 1;
      // Next plays the mission after the one won; after 15 and 30 the screen
      // goes on to the story by itself.
      const bool onward = next <= options_.lastMission && next == current.mission + 1;
      result.begin(onward ? ResultBot::Choice::Next : ResultBot::Choice::Home);
    } else if (name == scenes::failscene) {
      closeAttempt(false);
      if (attempt <= options_.maxRetries) {
        ++attempt;
        result.begin(ResultBot::Choice::Retry);
      } else {
        attempt = 1;
        if (current.mission == next) ++next;
        result.begin(ResultBot::Choice::Home);
      }
    } else if (name == scenes::storyscene) {
      const int after = report.missionsWon.empty() ? 0 : report.missionsWon.back();
      report.stories.push_back(after);
      out_ << "story after mission " << after << std::endl;
    }
  };

  while (!done) {
    const std::string& now = world.activeSceneName();
    if (now != scene || (hadMarker && !marker.get())) {
      scene = now;
      GameObject* canvas = world.findPath("Canvas");
      marker = canvas;
      hadMarker = canvas != nullptr;
      enter(scene);
    }

    hands.beforeFrame();
    double frame = options_.frameTime;
    if (scene == scenes::mainmenu) {
      switch (menu.act()) {
        case MenuBot::Status::Locked:
          report.stopped = "mission " + std::to_string(next) + " is locked (missions up to " +
                           std::to_string(menu.highestOpen()) + " are open)";
          done = true;
          break;
        case MenuBot::Status::Idle: done = true; break;
        default: break;
      }
    } else if (isMission(scene)) {
      mission.act();
      frame = mission.frameTime(options_.frameTime, options_.fastHolds);
    } else if (scene == scenes::winscene || scene == scenes::failscene) {
      // Home instead of next when the credited coins buy a better rifle.
      if (scene == scenes::winscene && result.choice() == ResultBot::Choice::Next &&
          shop.wantsVisit(SavedState(engine_.store()).coinsvalue()))
        result.setChoice(ResultBot::Choice::Home);
      result.act();
    } else if (scene == scenes::gunselection) {
      if (!shopReported && shop.act()) {
        shopReported = true;
        if (shop.equipped() != equippedBefore && !shop.equippedName().empty())
          out_ << "gun shop: " << (shop.bought() != boughtBefore ? "bought and equipped " : "equipped ")
               << shop.equippedName() << std::endl;
      }
    } else if (scene != scenes::storyscene && engine_.clock().realTime - sceneSince > 5.0) {
      report.stopped = "the bot does not play scene '" + scene + "'";
      done = true;
    }
    if (done) break;

    if (options_.beforeFrame) options_.beforeFrame(engine_);
    engine_.setFixedFrameTime(frame);
    engine_.step();
    hands.afterFrame();

    if (engine_.app().quitRequested()) {
      report.stopped = "the game asked to quit";
      done = true;
    } else if (engine_.clock().realTime - sceneSince > options_.sceneTimeout) {
      report.stopped = "stuck in scene '" + scene + "' for " + std::to_string(int(options_.sceneTimeout)) + " s";
      done = true;
    }
  }
  engine_.setFixedFrameTime(options_.frameTime);

  report.realSeconds = secondsSince(wallStart);
  report.simSeconds = engine_.clock().realTime - simStart;
  report.frames = engine_.clock().frameCount - frameStart;
  report.balanceChange = SavedState(engine_.store()).coinsvalue() - coinsStart;
  for (const AutoplayMission& m : report.attempts) report.coinsEarned += m.coins;
  return report;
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
  if (!report.stopped.empty()) err << "autoplay stopped: " << report.stopped << "\n";
  return autoplayExitCode(report);
}

int autoplayExitCode(const AutoplayReport& report) { return report.allWon() ? 0 : 1; }

}  // namespace sniper
