#pragma once
// A character that has cleared a story zone.

#include <string>

#include "data/save/SavedFieldChecks.h"

namespace Quorvale::Scripts::SoScript::SaveData {

struct ClearZoneStoryModeData {
    int zoneId = 0;
    std::string characterId;

    // The entry's label in the editor's list: "Zone: {0}".
    std::string LabelZoneID() const;

    template <class V>
    void Fields(V& v) {
        ClampedField(v, "zoneId", zoneId, 0, std::numeric_limits<int>::max(), "zone");
        v("characterId", characterId);
    }
};

}  // namespace Quorvale::Scripts::SoScript::SaveData
