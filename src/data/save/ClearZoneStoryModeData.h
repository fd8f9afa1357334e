#pragma once
// A character that has cleared a story zone.

#include <string>

namespace Quorvale::Scripts::SoScript::SaveData {

struct ClearZoneStoryModeData {
    int zoneId = 0;
    std::string characterId;

    // The entry's label in the editor's list: "Zone: {0}".
    std::string LabelZoneID() const;

    template <class V>
    void Fields(V& v) {
        v("zoneId", zoneId);
        v("characterId", characterId);
    }
};

}  // namespace Quorvale::Scripts::SoScript::SaveData
