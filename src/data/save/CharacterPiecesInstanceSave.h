#pragma once
// Collected pieces of a character (the id of a CharacterPieces item).

#include <string>

#include "data/save/SavedFieldChecks.h"

namespace Quorvale::Scripts::SoScript::SaveData {

struct CharacterPiecesInstanceSave {
    std::string characterPiecesId;
    int piecesQuantity = 0;

    template <class V>
    void Fields(V& v) {
        v("characterPiecesId", characterPiecesId);
        QuantityField(v, "piecesQuantity", piecesQuantity);
    }
};

}  // namespace Quorvale::Scripts::SoScript::SaveData
