// Fixture for check_includes_test.sh: a script including downward only.
#pragma once

#include "Beside.h"
#include "platform/core/World.h"
#include "platform/components/fps/FpsPlayer.h"
#include "state/SavedState.h"
#include "menus/mainmenu.h"
