// The character shop's rules.
#include "menus/characterselection.h"

#include "state/Keys.h"
#include "state/SavedState.h"

namespace sniper {

// Fills the carousel's rules by position: the start-up and paging getters share a type, so the
// compiler would not notice them swapped.
const ShopRules characterselection::kRules{
    keys::characterCount,
    &SavedState::characterFlag,
    &SavedState::setCharacterFlag,
    &SavedState::charactervalue,
    &SavedState::charactervalueForPaging,
    &SavedState::setCharactervalue,
    /*hideDisplayOnBack=*/true,
    /*unmuteOnStart=*/false,
    /*openEmptyAddresses=*/false,
};

}  // namespace sniper
