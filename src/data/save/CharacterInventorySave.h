#pragma once
// An owned character and its permanent upgrade level.

#include <string>

#include "data/save/SavedFieldChecks.h"

namespace Quorvale::Scripts::SoScript::SaveData {

struct CharacterInventorySave {
    std::string characterId;
    int characterLevelUpgrade = 0;

    template <class V>
    void Fields(V& v) {
        v("characterId", characterId);
        LevelField(v, "characterLevelUpgrade", characterLevelUpgrade);
    }
};

}  // namespace Quorvale::Scripts::SoScript::SaveData
