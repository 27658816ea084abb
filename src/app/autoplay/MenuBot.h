// The autoplay bot in the main menu: accepts the privacy notice and types
// a call sign on a first start, waits out the welcome, then opens the
// mission panel, turns to the page of the wanted mission, presses its level
// button and the play button, as a player would. A locked mission is not
// played: the bot stops and says so.
#pragma once

#include <string>

#include "platform/services/AppServices.h"

namespace sniper {

class BotHands;
class Engine;

class MenuBot {
 public:
  enum class Status {
    Working,  // still clicking its way to the mission
    Started,  // the play button was pressed; the mission is loading
    Shopping, // the rifles button was pressed; the gun shop is loading
    Locked,   // the wanted mission is not open yet
    Idle,     // nothing more to play: settled in the menu
  };

  MenuBot(Engine& engine, BotHands& hands, Random& random) : engine_(engine), hands_(hands), random_(random) {}

  // A fresh main menu; `mission` 0 means only settle (first-start dialogs).
  // With `visitShop` the bot first goes to the gun shop.
  void begin(int mission, bool visitShop = false);
  Status act();

  const std::string& callSign() const { return callSign_; }
  int highestOpen() const { return highestOpen_; }

 private:
  bool ready();
  void pause(double minSeconds, double maxSeconds);
  Status chooseMission();

  Engine& engine_;
  BotHands& hands_;
  Random& random_;
  int mission_ = 0;
  bool visitShop_ = false;
  int framesIn_ = 0;
  double nextActionAt_ = 0.0;
  bool typed_ = false;
  bool chosen_ = false;
  Status status_ = Status::Working;
  std::string callSign_;
  int highestOpen_ = 0;
};

}  // namespace sniper
