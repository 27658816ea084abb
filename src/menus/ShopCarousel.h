// The one design both shops are built from: a carousel that shows one item
// at a time, Buy for a locked item and Equip for an owned one, coins as the
// only currency, the first item owned from the start. `characterselection`
// and `gunselection` are this carousel with their own ShopRules (item count,
// saved keys, and the few steps where the two shops differ); the operation
// table is shared, only the class name differs.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/AssetNames.h"
#include "platform/audio/Audio.h"
#include "platform/core/Component.h"
#include "platform/ui/Ui.h"

namespace sniper {

class SavedState;

// What tells one shop from the other.
struct ShopRules {
  int itemCount;
  // Owned flag of item k as read at start (item 0 defaults to 1).
  std::int32_t (SavedState::*ownedFlag)(int) const;
  void (SavedState::*setOwnedFlag)(int, std::int32_t);
  std::int32_t (SavedState::*equippedAtStart)() const;  // default 0
  std::int32_t (SavedState::*equippedPaging)() const;   // default 1
  void (SavedState::*setEquipped)(std::int32_t);
  bool hideDisplayOnBack;      // the character shop hides its models first
  bool unmuteOnStart;          // the gun shop unmutes its emitter first
  bool openEmptyAddresses;     // the gun shop's rate and privacy buttons
};

class ShopCarousel : public Script {
 public:
  static constexpr const char* kEquipedLabel = "Equiped";
  static constexpr const char* kEquipLabel = "Equip";

  SoundClip carunlocked;
  SoundClip notenoughgems;  // played on the emitter of the shop's own object
  SoundClip buttonsound;
  SoundClip carequipedsound;
  void listAssets(AssetNames& out) const override {
    for (const SoundClip* c : {&carunlocked, &notenoughgems, &buttonsound, &carequipedsound}) out.clip(*c);
  }
  Ref<AudioSource> musicsource;
  std::vector<ObjRef> Cars;               // item models, one per item
  std::vector<std::int32_t> CarPrices;    // price per item
  Ref<Text> coinstext;
  std::int32_t coinsvalue = 0;
  std::int32_t showcarvalue = 0;
  std::vector<ObjRef> carepuipandbuybutton;  // 0 Buy, 1 Equip (label is its child 0)
  std::vector<ObjRef> carunlocklockbutton;   // per item: child 0 lock sign, child 1 owned sign
  std::int32_t equipvalue = 0;
  // Owned flags as read at start, index k for item k.
  std::vector<std::int32_t> ownedvalues;

  const OperationTable& operations() const override;
  const ShopRules& rules() const { return rules_; }

  void onStart() override;

  void onnext();
  void onpreviouscar();
  void OnBuyClick();
  void OnEquipCar();
  void Onwatchvideogemsclick();
  void onbackclick();
  void OnBackClick();
  void Onrateusclick();
  void OnPrivacyPolicyclick();

 protected:
  explicit ShopCarousel(const ShopRules& rules) : rules_(rules) {}
  // The item display area (`Characters` or `Guns`).
  ObjRef itemDisplay;

 private:
  void browse(int step);
  void showItem(int k, bool shown);
  void showBuyOrEquip(bool locked);
  void showOwned(int k);  // lock sign off, owned sign on
  void setEquipLabel(const char* label);
  bool lockShown(int k) const;
  void setCoinsText();

  const ShopRules& rules_;
};

}  // namespace sniper
