// TargetTrackingSetup: out-of-line destructor, so the record's vtable has
// one home.
#include "level/bullettime/TargetTrackingSetup.h"

namespace sniper {

TargetTrackingSetup::~TargetTrackingSetup() = default;

}  // namespace sniper
