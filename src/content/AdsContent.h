// The ads pieces of the scenes as the game's author sets them up: the ad
// manager object (manager plus ids, the ids from the settings file), the
// interstitial caller on a panel, and the bindings of the rewarded-video
// buttons. Scene builders call these; each scene stays its owner's.
#pragma once

#include <string>

#include "ads/AdsCaller.h"
#include "ads/RewardedVideoGate.h"
#include "ads/showrewardedvideoad.h"
#include "platform/ui/Ui.h"

namespace sniper {

class GameObject;
class World;

// A top-level "AdsManager" object with AdsIds_GT (a bottom banner of the
// standard size) and AdsManager_GT. Add it to every scene that can be the
// first one played; duplicates remove themselves, the first one stays.
GameObject& addAdsManager(World& world);

// An interstitial each time `panel` is shown.
AdsCaller& addAdsCaller(GameObject& panel);

// The coins and health video buttons of the game's own rewarded offers:
// their clicks go to the scene's one showrewardedvideoad on `host`.
showrewardedvideoad& addRewardedVideos(GameObject& host);
void bindCoinsVideo(Button& button, showrewardedvideoad& videos);
void bindHealthVideo(Button& button, showrewardedvideoad& videos);

// Makes `button` run a rewarded video first and call target.operation
// (argument) only when one went on screen; the button's old bindings go.
// `novideoavailable`, when given, is shown when no video could be shown.
RewardedVideoGate& bindRewardedOffer(Button& button, Script& target, std::string operation,
                                     std::string argument = {},
                                     GameObject* novideoavailable = nullptr);

}  // namespace sniper
