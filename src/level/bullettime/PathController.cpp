// PathController: the base of the candidate tracks. The probes live in the
// two derived kinds; the base only holds the author's track and box.
#include "level/bullettime/PathController.h"

namespace sniper {

PathController::~PathController() = default;

}  // namespace sniper
