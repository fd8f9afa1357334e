#pragma once
// The records a character definition is made of: its starting weapons, its upgrade rows and the
// rules by which it can be bought.

#include "data/items/CharacterPieces.h"
#include "data/items/WeaponItem.h"

namespace GRV::Scripts::Core {

// A weapon the character may start with from an upgrade level on; the first is the default weapon.
struct ListWeaponItem {
    int weaponUnlockLevel = 0;
    Engine::AssetRef<WeaponItem> defaultWeapon;

    template <class V>
    void Fields(V& v) {
        v("weaponUnlockLevel", weaponUnlockLevel);
        v("defaultWeapon", defaultWeapon);
    }
};

// An upgrade row: the upgrade cards needed to reach `levelNeeded`. Rows ascend; position i holds
// level i + 1.
struct PieceConfig {
    int levelNeeded = 0;
    int numberOfPieces = 0;

    template <class V>
    void Fields(V& v) {
        v("levelNeeded", levelNeeded);
        v("numberOfPieces", numberOfPieces);
    }
};

enum class UnlockRule { PiecesCharacter = 0, Avatar = 1, Currency = 2 };

struct RulePiecesCharacter {
    Engine::AssetRef<CharacterPieces> characterPiecesItem;
    int valueItem = 0;

    template <class V>
    void Fields(V& v) {
        v("characterPiecesItem", characterPiecesItem);
        v("valueItem", valueItem);
    }
};

// One way to buy a character: enough gems (Currency) or enough of its pieces (PiecesCharacter).
struct CharacterUnlockRule {
    UnlockRule unlockRule = UnlockRule::PiecesCharacter;
    RulePiecesCharacter piecesCharacterValue;
    int gemValue = 0;

    template <class V>
    void Fields(V& v) {
        v("unlockRule", unlockRule);
        v("piecesCharacterValue", piecesCharacterValue);
        v("gemValue", gemValue);
    }
};

}  // namespace GRV::Scripts::Core

ENGINE_ENUM_NAMES(GRV::Scripts::Core::UnlockRule, "PiecesCharacter", "Avatar", "Currency");
