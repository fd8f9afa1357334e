#pragma once
// A character won at the end of a run, announced through a shared variable (never saved).

#include "data/items/CharacterItem.h"
#include "engine/Asset.h"
#include "engine/SharedVariable.h"

namespace Quorvale::Scripts::SoScript::SaveData {

struct RewardEndGameData {
    Engine::AssetRef<GRV::Scripts::Core::CharacterItem> characterRewardEndGame;

    template <class V>
    void Fields(V& v) {
        v("characterRewardEndGame", characterRewardEndGame);
    }
};

ENGINE_SHARED_VARIABLE(RewardEndGameDataVariable, RewardEndGameData);

}  // namespace Quorvale::Scripts::SoScript::SaveData
