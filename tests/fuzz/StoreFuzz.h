// The store's fuzzers; each prints one line of figures and returns 0 when
// nothing was lost, changed silently or left broken.
#pragma once

#include <iosfwd>

#include "FuzzSupport.h"

namespace sniper::fuzz {

int killDuringSaveSet(Dice& dice, int trials, std::ostream& out);
int killDuringAutoplay(Dice& dice, int trials, std::ostream& out);
int byteFlips(Dice& dice, int trials, std::ostream& out);
int headerSweep(std::ostream& out);

}  // namespace sniper::fuzz
