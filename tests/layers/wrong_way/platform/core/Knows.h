// Fixture for check_includes_test.sh: a platform header that reaches up.
#pragma once

#include "platform/core/World.h"
#include "level/GamePlay.h"
