#pragma once
// The best day a character has reached in a zone.

#include <string>

#include "data/save/SavedFieldChecks.h"

namespace Quorvale::Scripts::SoScript::SaveData {

struct BestDayInZone {
    int bestOfDay = 0;
    std::string characterId;

    // The entry's label in the editor's list.
    std::string LabelID() const { return "Character: " + characterId; }

    template <class V>
    void Fields(V& v) {
        ClampedField(v, "bestOfDay", bestOfDay, 0, kMaxSavedLevel, "day");
        v("characterId", characterId);
    }
};

}  // namespace Quorvale::Scripts::SoScript::SaveData
