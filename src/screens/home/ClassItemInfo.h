#pragma once
// One character class with the player's owned characters of it: a row of the class list and the
// payload of the class information panel.

#include <vector>

#include "data/items/CharacterItem.h"
#include "data/items/ClassItem.h"
#include "engine/Asset.h"

namespace GRV::Scripts::Core {

struct ClassItemInfo {
    Engine::AssetRef<ClassItem> item;
    std::vector<Engine::AssetRef<CharacterItem>> unlockedCharacters;
};

}  // namespace GRV::Scripts::Core
