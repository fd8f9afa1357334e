#pragma once
// The record of one zone played: the day reached, the run's character record kept to continue the
// run, the mode, and which characters cleared it and how far each got.

#include <memory>
#include <vector>

#include "data/inventory/CharacterInstanceSave.h"
#include "data/save/BestDayInZone.h"
#include "data/save/ClearZoneStoryModeData.h"
#include "data/save/PlayMode.h"
#include "data/save/SavedFieldChecks.h"

namespace Quorvale::Scripts::SoScript::SaveData {

struct ZoneInstanceSave {
    int currentZoneIndex = 0;    // 0-based story zone; endless records from the character selection carry 99
    int currentLevelInZone = 0;  // the day reached
    std::shared_ptr<GRV::Scripts::Core::CharacterInstanceSave> characterInstanceSave;
    PlayMode playMode = PlayMode::Story;
    std::vector<ClearZoneStoryModeData> listCharacterClearZone;
    std::vector<BestDayInZone> listBestDayInZone;

    template <class V>
    void Fields(V& v) {
        ClampedField(v, "currentZoneIndex", currentZoneIndex, 0, std::numeric_limits<int>::max(), "zone");
        ClampedField(v, "currentLevelInZone", currentLevelInZone, 0, kMaxSavedLevel, "day");
        v("characterInstanceSave", characterInstanceSave);
        CheckedEnumField(v, "playMode", playMode);
        v("listCharacterClearZone", listCharacterClearZone);
        v("listBestDayInZone", listBestDayInZone);
    }
};

}  // namespace Quorvale::Scripts::SoScript::SaveData
