// Scene set-up helpers for the ad manager and the ad trigger scripts.
#include "content/AdsContent.h"

#include "ads/AdsIds_GT.h"
#include "ads/AdsManager_GT.h"
#include "platform/core/World.h"

namespace sniper {

// Puts the ad scripts on scene objects and routes button clicks to them, each click naming its
// operation as a string beside a script reference. The binding helpers assign onClick whole, so a
// button ends up with one binding and calling a second helper on it replaces the first. Coins and
// health clicks go straight to the shared video script, while a gated offer goes through a gate
// added to the button's own object.
GameObject& addAdsManager(World& world) {
  GameObject& root = world.create("AdsManager");
  auto& ids = root.add<AdsIds_GT>();
  ids.bannerPosition = BannerPosition::Bottom;
  ids.bannerSize = BannerSize::Banner;
  root.add<AdsManager_GT>();
  return root;
}

AdsCaller& addAdsCaller(GameObject& panel) { return panel.add<AdsCaller>(); }

showrewardedvideoad& addRewardedVideos(GameObject& host) {
  return host.add<showrewardedvideoad>();
}

void bindCoinsVideo(Button& button, showrewardedvideoad& videos) {
  button.onClick = {{Ref<Script>(&videos), "Showrewardedad", "0"}};
}

void bindHealthVideo(Button& button, showrewardedvideoad& videos) {
  button.onClick = {{Ref<Script>(&videos), "Showrewardhealth", ""}};
}

RewardedVideoGate& bindRewardedOffer(Button& button, Script& target, std::string operation,
                                     std::string argument, GameObject* novideoavailable) {
  auto& gate = button.object().add<RewardedVideoGate>();
  gate.target = Ref<Script>(&target);
  gate.operation = std::move(operation);
  gate.argument = std::move(argument);
  gate.novideoavailable = ObjRef(novideoavailable);
  // The click reaches only the gate; the real operation and its argument wait in the gate's fields
  // set above.
  button.onClick = {{Ref<Script>(&gate), "Watch", ""}};
  return gate;
}

}  // namespace sniper
