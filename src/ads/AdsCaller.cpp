// Interstitial on every showing of its panel.
#include "ads/AdsCaller.h"

#include "ads/AdsManager_GT.h"

namespace sniper {

void AdsCaller::onEnable() { AdsManager_GT::ShowInterstitial(engine()); }

}  // namespace sniper
