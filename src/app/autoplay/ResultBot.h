// The autoplay bot on the screens that close a mission ("winscene" and
// "failscene"): lets the interstitial play out, closes the rate-us dialog
// with "later" when it comes up, then presses next, retry or home.
#pragma once

#include "platform/services/AppServices.h"

namespace sniper {

class BotHands;
class Engine;

class ResultBot {
 public:
  enum class Choice { Next, Retry, Home };

  ResultBot(Engine& engine, BotHands& hands, Random& random) : engine_(engine), hands_(hands), random_(random) {}

  void begin(Choice choice);
  Choice choice() const { return choice_; }
  // A change of mind before the press (the balance is credited as the
  // screen starts, so a shop visit can only be decided then).
  void setChoice(Choice choice) { choice_ = choice; }
  // True once the choice was pressed.
  bool act();

 private:
  Engine& engine_;
  BotHands& hands_;
  Random& random_;
  Choice choice_ = Choice::Home;
  int framesIn_ = 0;
  double nextActionAt_ = 0.0;
  bool done_ = false;
};

}  // namespace sniper
