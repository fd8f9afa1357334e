#pragma once
// A piece of a character ("<character id>_Pieces"); the main saved record counts them.

#include "data/items/BaseItem.h"

namespace GRV::Scripts::Core {

class CharacterPieces : public BaseItem {
    ENGINE_SERIALIZABLE(CharacterPieces)
public:
    template <class V>
    void Fields(V& v) {
        BaseItem::Fields(v);
    }
};

}  // namespace GRV::Scripts::Core
