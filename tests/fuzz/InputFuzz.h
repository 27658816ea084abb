// Fuzzers of the mission table and of scenario files; each prints its
// figures and returns 0 when no trial crashed or hung.
#pragma once

#include <filesystem>
#include <iosfwd>

#include "FuzzSupport.h"

namespace sniper::fuzz {

int missionTables(Dice& dice, int trials, std::ostream& out);
int scenarioFiles(Dice& dice, int trials, const std::filesystem::path& examples, std::ostream& out);

}  // namespace sniper::fuzz
