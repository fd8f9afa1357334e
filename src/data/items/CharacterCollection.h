#pragma once
// The catalogue of characters: the playable ones and the enemies.

#include <vector>

#include "data/items/CharacterItem.h"
#include "framework/core/GlobalConfig.h"

namespace GRV::Scripts::Core {

class CharacterCollection : public ZentrikEngine::Core::GlobalConfig<CharacterCollection> {
    ENGINE_SERIALIZABLE(CharacterCollection)
public:
    std::vector<Engine::AssetRef<CharacterItem>> characters;

    // The first character of that id; nullptr when none.
    CharacterItem* GetCharacterData(const std::string& id) const;

    template <class V>
    void Fields(V& v) {
        v("characters", characters);
    }
};

}  // namespace GRV::Scripts::Core
