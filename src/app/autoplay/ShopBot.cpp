// Browsing, buying and equipping in the gun shop.
#include "app/autoplay/ShopBot.h"

#include <stdexcept>
#include <string>

#include "app/autoplay/BotHands.h"
#include "platform/core/Engine.h"
#include "platform/ui/Ui.h"
#include "state/Keys.h"
#include "state/SavedState.h"

namespace sniper {

namespace {
constexpr const char* kNext = "Canvas/Next";
constexpr const char* kBuy = "Canvas/Buy";
constexpr const char* kEquip = "Canvas/Equip";
constexpr const char* kEquipLabel = "Canvas/Equip/Label";
constexpr const char* kBack = "Canvas/Back";

// Object names count from 1 while k counts from 0, so k = 0 gives "Canvas/Item1".
std::string itemPath(int k) { return "Canvas/Item" + std::to_string(k + 1); }
}  // namespace

bool ShopBot::wantsVisit(std::int32_t coins) const {
  if (!visited_) return coins > 0;
  // After a visit, an empty nextPrice_ means no rifle past the chosen one is left to buy, so the
  // answer stays false.
  return nextPrice_ && coins >= *nextPrice_;
}

// Resets only the state of one visit; visited_, nextPrice_ and the bought and equipped results
// carry over.
void ShopBot::begin() {
  items_.assign(keys::gunCount, Item{});
  target_ = -1;
  tries_ = 0;
  framesIn_ = 0;
  done_ = false;
  pause();
}

void ShopBot::pause() { nextActionAt_ = engine_.clock().realTime + random_.range(0.25f, 0.5f); }

int ShopBot::shownItem() const {
  for (int k = 0; k < static_cast<int>(items_.size()); ++k)
    if (hands_.shown(itemPath(k))) return k;
  return -1;
}

// The best rifle it owns or can pay for; the shop lists them cheapest first.
int ShopBot::choose() const {
  const std::int32_t coins = SavedState(engine_.store()).coinsvalue();
  int best = 0;
  // Later matches overwrite earlier ones, so the highest index wins: with rifle 0 owned, prices
  // 500 and 900 and 600 coins, the result is 1.
  for (int k = 0; k < static_cast<int>(items_.size()); ++k)
    if (items_[k].owned || items_[k].price <= coins) best = k;
  return best;
}

bool ShopBot::act() {
  if (done_) return true;
  if (++framesIn_ <= 2 || engine_.clock().realTime < nextActionAt_) return false;
  const int k = shownItem();
  if (k < 0) return false;

  // Survey phase: until a target is set, each turn notes the rifle on screen and pages on.
  if (target_ < 0) {
    Item& item = items_[k];
    if (!item.seen) {
      item.seen = true;
      item.owned = !hands_.shown(itemPath(k) + "/Lock");
      if (!item.owned) {
        GameObject* label = hands_.find(itemPath(k) + "/Lock/Price");
        Text* text = label ? label->get<Text>() : nullptr;
        try {
          item.price = text ? std::stoi(text->text) : 0;
        } catch (const std::exception&) {
          item.price = 0;
        }
      }
    }
    bool all = true;
    for (const Item& i : items_) all = all && i.seen;
    if (!all) {
      hands_.click(kNext);
      pause();
      return false;
    }
    target_ = choose();
    nextPrice_.reset();
    // Rifles past target_ are neither owned nor affordable; in the example of choose() this stores
    // 900.
    for (int n = target_ + 1; n < static_cast<int>(items_.size()); ++n)
      if (!items_[n].owned) {
        nextPrice_ = items_[n].price;
        break;
      }
  }

  if (k != target_) {
    hands_.click(kNext);
  } else if (++tries_ > 4) {
    // The fifth turn on the chosen rifle gives up and leaves visited_ and equipped_ as they were.
    done_ = hands_.click(kBack);
  } else if (hands_.shown(kBuy)) {
    // Counts accepted presses; a later turn finds out whether the Buy button has gone.
    if (hands_.click(kBuy)) ++bought_;
  } else if (GameObject* label = hands_.find(kEquipLabel);
             label && label->get<Text>() && label->get<Text>()->text != "Equiped") {
    hands_.click(kEquip);
  } else {
    // Reached once Buy is hidden and the label reads "Equiped", spelled as in the comparison
    // above, or has no text component.
    visited_ = true;
    equipped_ = target_;
    if (GameObject* name = hands_.find(itemPath(k) + "/Name"); name && name->get<Text>())
      equippedName_ = name->get<Text>()->text;
    // If this press fails, done_ stays false and the next turn tries again.
    done_ = hands_.click(kBack);
  }
  pause();
  return done_;
}

}  // namespace sniper
