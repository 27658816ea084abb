// The autoplay bot in a mission: plays it like a decent player. It waits
// out the intro, zooms in, turns onto an enemy in sight, holds its breath
// and fires when the cross-hair rests on him (after a short, seeded
// reaction time); when hurt
// it ducks behind the parapet for a moment (and reloads there); it takes the
// power offer, the health video (through the ads stand-in, waiting for the
// video to close), the ammunition refill and the time-up revive; and it
// finishes with the final shot on the last enemy. It keeps what the report
// needs (kills, time left, whether the final shot was taken, how the
// mission was lost) as it goes, since the scene's objects die with it.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "app/autoplay/BotAim.h"
#include "platform/services/AppServices.h"

namespace sniper {

class BotHands;
class Engine;
class GamePlay;

class MissionBot {
 public:
  // Most time-up revives the bot takes in one attempt before giving up.
  static constexpr int kMaxRevives = 2;
  // The power's countdown at which the bot goes back behind cover.
  static constexpr int kPowerEndsSeconds = 2;
  // Longest real frame the bot steps through a slow-motion hold.
  static constexpr double kMaxHoldFrame = 1.0;

  MissionBot(Engine& engine, BotHands& hands, Random& random)
      : engine_(engine), hands_(hands), random_(random), aim_(engine) {}

  void begin();
  void act();
  // The fixed frame time for the coming frame. Through the kill camera's
  // slow motion after the win, with nothing on screen to answer, a frame
  // covers base / time scale of real time, so it covers the same game time
  // as a normal frame: the game steps as it would, in fewer frames.
  double frameTime(double base, bool fastHolds) const;

  struct Result {
    int level = 0;
    int kills = 0;
    int total = 0;
    int secondsLeft = -1;  // on the countdown when the mission was won
    bool won = false;
    bool finalShot = false;  // the final shot was fired and the mission won
    std::string lost;        // how it was lost: "time up", "critical health"
    int shots = 0;
    int covers = 0;
    int powers = 0;
    int videos = 0;
    int refills = 0;
    int revives = 0;
  };
  const Result& result() const { return result_; }
  // Where the bot says what it does (cover, shots, offers); none by default.
  void setTrace(std::ostream* trace) { trace_ = trace; }

 private:
  bool answerPanels();
  void combat();
  void takeCover();
  int powerShown() const;
  bool uiSettled() const;
  bool pressControl(const char* path);
  void snapshot(GamePlay& level);
  void note(const std::string& what) const;

  Engine& engine_;
  BotHands& hands_;
  Random& random_;
  BotAim aim_;
  Result result_;
  std::ostream* trace_ = nullptr;
  bool winSeen_ = false;
  bool finalFired_ = false;
  float lastHealth_ = 0.f;
  bool hurt_ = false;
  bool coverAfterShot_ = false;
  bool reloadTapped_ = false;
  double coverUntil_ = 0.0;      // game time
  double shotDueAt_ = -1.0;      // game time; < 0: no target held
  double nextShotAt_ = 0.0;      // game time: the rifle's interval after our last shot
  double nextPanelAt_ = 0.0;     // real time of the next click on an offer panel
  double peekSince_ = -1.0;      // game time the bot last came up from cover
  std::uint64_t lastControlFrame_ = 0;
  bool healthVideoShown_ = false;
  bool timeUpShown_ = false;
  bool breathWanted_ = false;
};

}  // namespace sniper
