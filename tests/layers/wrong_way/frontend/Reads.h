// Fixture for check_includes_test.sh: the window reading a saved key and an
// old, pre-room platform path.
#pragma once

#include "platform/components/ads/AdsService.h"
#include "state/Keys.h"
#include "platform/World.h"
