#pragma once
// The main saved record (key "SaveMainData"): achievement progress, the zone records, the owned
// characters, the account inventory (gems, upgrade cards, seasonal hats) and collected character
// pieces. Written whole by GameManager::SaveMainData whenever a screen grants or spends.

#include <memory>
#include <vector>

#include "data/achievements/AchievementInstance.h"
#include "data/inventory/Inventory.h"
#include "data/save/CharacterInventorySave.h"
#include "data/save/CharacterPiecesInstanceSave.h"
#include "data/save/PlayMode.h"
#include "data/save/ZoneInstanceSave.h"
#include "engine/SharedVariable.h"

namespace Quorvale::Scripts::SoScript::SaveData {

class MainGameData {
public:
    std::vector<std::shared_ptr<GRV::Scripts::Core::AchievementInstance>> achievementInstances;
    std::vector<std::shared_ptr<ZoneInstanceSave>> listZoneSave;  // story zones played, at most one endless
    std::vector<CharacterInventorySave> listCharacter;            // owned characters
    std::shared_ptr<GRV::Scripts::Core::Inventory> inventory =
        std::make_shared<GRV::Scripts::Core::Inventory>();
    std::vector<CharacterPiecesInstanceSave> listCharacterPieces;

    // Story: the first story record of that zone. Endless and CoOp: the first record of that mode
    // (the zone is not used). nullptr when none matches; a mode outside the three throws
    // std::invalid_argument.
    std::shared_ptr<ZoneInstanceSave> GetListZoneSave(PlayMode modePlay, int zoneIndex) const;
    // Removes the first Endless record, if any.
    void RemoveEndlessZoneSave();

    template <class V>
    void Fields(V& v) {
        RepairedRecordListField(v, "achievementInstances", achievementInstances);
        v("listZoneSave", listZoneSave);
        v("listCharacter", listCharacter);
        v("inventory", inventory);
        v("listCharacterPieces", listCharacterPieces);
    }
};

ENGINE_SHARED_VARIABLE(MainGameDataVariable, std::shared_ptr<MainGameData>);

}  // namespace Quorvale::Scripts::SoScript::SaveData
