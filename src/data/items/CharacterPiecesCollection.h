/*
 * Keeps the piece items together in one global configuration, with the list as its single
 * serialized field.
 */
#pragma once
// The pieces of every character.

#include <vector>

#include "data/items/CharacterPieces.h"
#include "framework/core/GlobalConfig.h"

namespace Quorvale::Scripts::SoScript::Characters {

class CharacterPiecesCollection : public ZentrikEngine::Core::GlobalConfig<CharacterPiecesCollection> {
    ENGINE_SERIALIZABLE(CharacterPiecesCollection)
public:
    // A reference may be empty, so test it before use, as CharacterCollection::GetCharacterData
    // does.
    std::vector<Engine::AssetRef<GRV::Scripts::Core::CharacterPieces>> listPieces;

    template <class V>
    void Fields(V& v) {
        v("listPieces", listPieces);
    }
};

}  // namespace Quorvale::Scripts::SoScript::Characters
