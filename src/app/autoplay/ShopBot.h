// The autoplay bot in the gun shop: a player who upgrades his rifle when
// he can. It pages through the rifles once (the shop opens on the first),
// notes which are owned and what the others cost, then goes to the best
// one it owns or can pay for, buys it if need be, equips it and goes back
// to the main menu. It remembers the price of the next better rifle, so the
// menu bot only comes back when the coins reach it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/AppServices.h"

namespace sniper {

class BotHands;
class Engine;

class ShopBot {
 public:
  ShopBot(Engine& engine, BotHands& hands, Random& random) : engine_(engine), hands_(hands), random_(random) {}

  // Whether a visit is worth it with `coins`: always before the first one
  // (prices unknown), later only once the next better rifle is affordable.
  bool wantsVisit(std::int32_t coins) const;

  void begin();
  // True once the bot has pressed back.
  bool act();

  int bought() const { return bought_; }
  int equipped() const { return equipped_; }  // shop index, -1 before any visit
  const std::string& equippedName() const { return equippedName_; }

 private:
  int shownItem() const;
  void pause();
  int choose() const;

  Engine& engine_;
  BotHands& hands_;
  Random& random_;
  bool visited_ = false;
  std::optional<std::int32_t> nextPrice_;

  struct Item {
    bool seen = false;
    bool owned = false;
    std::int32_t price = 0;
  };
  std::vector<Item> items_;
  int target_ = -1;
  int framesIn_ = 0;
  double nextActionAt_ = 0.0;
  bool done_ = false;
  int tries_ = 0;  // presses on the chosen rifle; a shop that will not sell is left
  int bought_ = 0;
  int equipped_ = -1;
  std::string equippedName_;
};

}  // namespace sniper
