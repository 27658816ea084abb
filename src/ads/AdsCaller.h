// Shows an interstitial each time the panel that carries it is shown. The
// scene's author puts it on the panels whose appearance brings an ad.
#pragma once

#include <string_view>

#include "platform/core/Component.h"

namespace sniper {

class AdsCaller : public ScriptOf<AdsCaller> {
 public:
  static constexpr std::string_view kClass = "AdsCaller";
  void onEnable() override;
};

}  // namespace sniper
