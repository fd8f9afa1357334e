/*
 * Derives level caps for saved fields from the game configuration, looked up afresh on each call.
 */
#include "data/save/SavedFieldChecks.h"

#include <algorithm>

#include "data/config/GameConfig.h"

namespace Quorvale::Scripts::SoScript::SaveData {

int WeaponLevelCap() {
    const GRV::Scripts::Core::GameConfig* config = GRV::Scripts::Core::GameConfig::Instance();
    return config ? std::max(config->weaponStarMaxConfig, 0) : 0;
}

int RunLevelCap() {
    const GRV::Scripts::Core::GameConfig* config = GRV::Scripts::Core::GameConfig::Instance();
    // Row order does not matter: levels 10, 30, 20 give 30, and an empty table leaves 0.
    int cap = 0;
    if (config)
        for (const auto& row : config->levelConfig) cap = std::max(cap, row.level);
    return cap;
}

}  // namespace Quorvale::Scripts::SoScript::SaveData
