// The gun shop's rules.
#include "menus/gunselection.h"

#include "state/Keys.h"
#include "state/SavedState.h"

namespace sniper {

const ShopRules gunselection::kRules{
    keys::gunCount,
    &SavedState::gunFlag,
    &SavedState::setGunFlag,
    &SavedState::gunvalue,
    &SavedState::gunvalueForPaging,
    &SavedState::setGunvalue,
    /*hideDisplayOnBack=*/false,
    /*unmuteOnStart=*/true,
    /*openEmptyAddresses=*/true,
};

}  // namespace sniper
