/*
 * Looks a character up by exact id in list order, passing over empty references.
 */
#include "data/items/CharacterCollection.h"

namespace GRV::Scripts::Core {

CharacterItem* CharacterCollection::GetCharacterData(const std::string& id) const {
    for (const auto& character : characters)
        if (character && character->ID == id) return character.Get();
    return nullptr;
}

}  // namespace GRV::Scripts::Core
