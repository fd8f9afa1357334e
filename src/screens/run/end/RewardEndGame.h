#pragma once
// One row of the end-of-run rewards: gems, upgrade cards, the zone's character or seasonal hats.

#include <memory>
#include <optional>
#include <string>

#include "data/items/CharacterItem.h"
#include "data/items/ItemIcon.h"
#include "engine/Asset.h"
#include "screens/run/dialog/RewardType.h"

namespace Quorvale::Scripts::UI {

struct RewardEndGame {
    Engine::AssetRef<GRV::Scripts::Core::CharacterItem> itemCharacter;  // set only in a character row
    GRV::Scripts::Core::RewardType rewardType = GRV::Scripts::Core::RewardType::Currency;
    std::string piecesId;  // empty in every row the end screen builds
    std::optional<Quorvale::Scripts::SoScript::ItemIcon> icon;
    int quantity = 0;
};

// Rows are shared with the screen's list, so multiplying the quantities and setting the list again
// repaints the same rows with the new values.
using RewardEndGameEntry = std::shared_ptr<RewardEndGame>;

}  // namespace Quorvale::Scripts::UI
