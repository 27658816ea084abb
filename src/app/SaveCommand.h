// `sniper [--save PATH] save ...`: look at and edit a saved-state file from
// the command line (for testing and support). `args` are the words after
// `save`. Exit codes: 0 done, 1 key absent, 2 bad command line.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace sniper {

//   dump                             one "key<TAB>type<TAB>value" line per key, sorted
//   get KEY                          the value alone
//   set KEY int|float|string VALUE   numbers must be whole, in range and finite
int runSaveCommand(const std::vector<std::string>& args, const std::filesystem::path& savePath,
                   std::ostream& out, std::ostream& err);

}  // namespace sniper
