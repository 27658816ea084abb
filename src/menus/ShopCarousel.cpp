// Shop start-up, browsing with wrap-around, buying, equipping and the
// video coins, for both shops.
#include "menus/ShopCarousel.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/core/ObjectRefs.h"
#include "platform/core/Engine.h"
#include "platform/core/Saturate.h"
#include "platform/core/SceneLoader.h"
#include "rewards/ProgressAchievementHandle.h"
#include "state/Keys.h"
#include "state/SavedState.h"

namespace sniper {


namespace {
// Runs either shop through rules_, whose member pointers choose the SavedState methods to read and
// write. onStart has to come first: it loads the coins, the equipped item and the owned flags, and
// takes the lock signs off owned items. After that the lock sign of the item on show decides
// between Buy and Equip, while purchases are checked against coinsvalue, the copy of the balance
// held here.
constexpr std::int32_t kVideoCoins = 100;

// A price is checked against the balance first, so the difference fits;
// the clamp only guards a negative price set by mistake.
std::int32_t pay(std::int32_t balance, std::int32_t price) {
  // Worked out in 64 bits so the subtraction cannot overflow: a balance of 2000000000 and a price
  // of -500000000 give 2500000000, which the clamp brings down to 2147483647.
  const std::int64_t left = static_cast<std::int64_t>(balance) - price;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      left, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}
}  // namespace

const OperationTable& ShopCarousel::operations() const {
  // Built on the first call and then shared by every carousel, so the table must not depend on
  // rules_.
  static const OperationTable table = [] {
    OperationTable t;
    Operations<ShopCarousel> ops(t);
    ops("onnext", &ShopCarousel::onnext);
    ops("onpreviouscar", &ShopCarousel::onpreviouscar);
    ops("OnBuyClick", &ShopCarousel::OnBuyClick);
    ops("OnEquipCar", &ShopCarousel::OnEquipCar);
    ops("Onwatchvideogemsclick", &ShopCarousel::Onwatchvideogemsclick);
    ops("onbackclick", &ShopCarousel::onbackclick);
    ops("OnBackClick", &ShopCarousel::OnBackClick);
    ops("Onrateusclick", &ShopCarousel::Onrateusclick);
    ops("OnPrivacyPolicyclick", &ShopCarousel::OnPrivacyPolicyclick);
    return t;
  }();
  return table;
}

void ShopCarousel::onStart() {
  if (rules_.unmuteOnStart)
    if (AudioSource* s = musicsource.get()) s->mute = false;
  SavedState saved(engine().store());
  // Calls the method that rules_ points at; the result is written straight back through
  // setEquipped.
  equipvalue = (saved.*rules_.equippedAtStart)();
  (saved.*rules_.setEquipped)(equipvalue);

  coinsvalue = saved.coinsvalue();
  saved.setCoinsvalue(coinsvalue);
  setCoinsText();

  ownedvalues.assign(static_cast<std::size_t>(rules_.itemCount), 0);
  for (int k = 0; k < rules_.itemCount; ++k) {
    ownedvalues[static_cast<std::size_t>(k)] = (saved.*rules_.ownedFlag)(k);
    if (ownedvalues[static_cast<std::size_t>(k)] == 1) showOwned(k);
  }
  // Has to follow the loop, because lockShown reads the sign that showOwned has just switched off.
  showBuyOrEquip(lockShown(0));
  if (equipvalue == 0) setEquipLabel(kEquipedLabel);
}

void ShopCarousel::setCoinsText() {
  if (Text* t = coinstext.get()) t->text = std::to_string(coinsvalue);
}

bool ShopCarousel::lockShown(int k) const {
  GameObject* panel = entry(carunlocklockbutton, k);
  return shownSelf(panel ? panel->child(0) : nullptr);
}

void ShopCarousel::showBuyOrEquip(bool locked) {
  if (GameObject* buy = entry(carepuipandbuybutton, 0)) buy->setActive(locked);
  if (GameObject* equip = entry(carepuipandbuybutton, 1)) equip->setActive(!locked);
}

void ShopCarousel::showOwned(int k) {
  GameObject* panel = entry(carunlocklockbutton, k);
  if (!panel) return;
  if (GameObject* lock = panel->child(0)) lock->setActive(false);
  if (GameObject* owned = panel->child(1)) owned->setActive(true);
}

void ShopCarousel::setEquipLabel(const char* label) {
  GameObject* equip = entry(carepuipandbuybutton, 1);
  GameObject* caption = equip ? equip->child(0) : nullptr;
  if (Text* t = caption ? caption->get<Text>() : nullptr) t->text = label;
}

void ShopCarousel::showItem(int k, bool shown) {
  if (GameObject* panel = entry(carunlocklockbutton, k)) panel->setActive(shown);
  if (GameObject* model = entry(Cars, k)) model->setActive(shown);
}

void ShopCarousel::browse(int step) {
  if (AudioSource* s = musicsource.get()) s->playOneShot(buttonsound);
  SavedState saved(engine().store());
  // Read again on each step because OnEquipCar saves the new choice without updating equipvalue.
  // The label below would otherwise compare with the old one.
  equipvalue = (saved.*rules_.equippedPaging)();
  // Hidden before showcarvalue moves, since the old index is not kept.
  showItem(showcarvalue, false);
  // At least 1, so an item count of 0 cannot cause a division by zero.
  const int n = std::max(1, rules_.itemCount);
  // The remainder keeps its sign in C++, hence the added n. With 5 items, a step back from 0 gives
  // -1, then 4; a step on from 4 gives 5, then 0.
  showcarvalue = ((showcarvalue + step) % n + n) % n;
  setEquipLabel(showcarvalue == equipvalue ? kEquipedLabel : kEquipLabel);
  showItem(showcarvalue, true);
  showBuyOrEquip(lockShown(showcarvalue));
}

void ShopCarousel::onnext() { browse(+1); }
void ShopCarousel::onpreviouscar() { browse(-1); }

void ShopCarousel::OnBuyClick() {
  const int k = showcarvalue;
  // CarPrices is filled separately from the item count and may be shorter, so an item without a
  // price is logged, counted from 1, and nothing is charged.
  if (k < 0 || k >= static_cast<int>(CarPrices.size())) {
    engine().log().error(std::string(className()) + ": no price for item " +
                         std::to_string(k + 1) + "; CarPrices has " +
                         std::to_string(CarPrices.size()) + " entries");
    return;
  }
  const std::int32_t price = CarPrices[static_cast<std::size_t>(k)];
  // A balance equal to the price is enough and leaves 0. A refusal changes neither the coins nor
  // the owned flag.
  if (coinsvalue < price) {
    engine().log().info(std::to_string(price));
    if (AudioSource* own = object().get<AudioSource>()) own->playOneShot(notenoughgems);
    return;
  }
  if (AudioSource* s = musicsource.get()) s->playOneShot(carunlocked);
  coinsvalue = pay(coinsvalue, price);
  setCoinsText();
  SavedState saved(engine().store());
  saved.setCoinsvalue(coinsvalue);
  (saved.*rules_.setOwnedFlag)(k, 1);
  ProgressAchievementHandle::Report(engine(), achievementevents::purchase);
  // ownedvalues is sized by the item count, not by CarPrices, so the price check above does not
  // cover this index.
  if (k < static_cast<int>(ownedvalues.size())) ownedvalues[static_cast<std::size_t>(k)] = 1;
  // Buying does not equip: Equip takes the place of Buy, and the choice is saved only when
  // OnEquipCar runs.
  showBuyOrEquip(false);
  showOwned(k);
}

void ShopCarousel::OnEquipCar() {
  if (AudioSource* s = musicsource.get()) s->playOneShot(carequipedsound);
  SavedState saved(engine().store());
  (saved.*rules_.setEquipped)(showcarvalue);
  setEquipLabel(kEquipedLabel);
}

void ShopCarousel::Onwatchvideogemsclick() {
  SavedState saved(engine().store());
  // The held balance is replaced by the result of addCoins rather than raised by itself, so it
  // follows the saved state.
  coinsvalue = saved.addCoins(kVideoCoins);
  setCoinsText();
}

void ShopCarousel::onbackclick() {
  if (rules_.hideDisplayOnBack) setShown(itemDisplay, false);
  SceneLoader::request(world(), scenes::mainmenu);
}

// Differs from onbackclick in more than case: it loads the menu directly, without SceneLoader, and
// leaves the item display alone.
void ShopCarousel::OnBackClick() { world().loadScene(scenes::mainmenu); }

// The gun shop's rate and privacy buttons were never given an address; the
// platform refuses the empty one and logs it.
void ShopCarousel::Onrateusclick() {
  if (rules_.openEmptyAddresses) engine().app().openUrl("");
}
void ShopCarousel::OnPrivacyPolicyclick() {
  if (rules_.openEmptyAddresses) engine().app().openUrl("");
}

}  // namespace sniper
