// The shop rifles' numbers. Each better rifle magnifies further and drifts
// less; the best reaches 12x so the farthest soldiers of the last missions
// stand well over 40 pixels tall at 720p.
#include "content/RifleTable.h"

namespace sniper {

const RifleData kRifles[kRifleCount] = {
    {"M24 SCOUT", 0, {0.25f, 0.25f, 0.22f, 1.f}, 30.f, 4.f, 0.30f},
    {"KESTREL .308", 800, {0.35f, 0.30f, 0.22f, 1.f}, 27.f, 6.f, 0.27f},
    {"VANGUARD SR-9", 1800, {0.20f, 0.24f, 0.20f, 1.f}, 24.f, 8.f, 0.24f},
    {"LONGBOW .338", 3500, {0.30f, 0.32f, 0.36f, 1.f}, 21.f, 10.f, 0.21f},
    {"TITAN .50", 6000, {0.12f, 0.12f, 0.14f, 1.f}, 18.f, 12.f, 0.18f},
};

}  // namespace sniper
