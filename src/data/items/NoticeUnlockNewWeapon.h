#pragma once
// The badge of a newly unlocked starting weapon of a character.

#include <string>

#include "data/items/WeaponItem.h"

namespace Quorvale::Scripts::SoScript::Characters {

struct NoticeUnlockNewWeapon {
    Engine::AssetRef<GRV::Scripts::Core::WeaponItem> weaponUnlock;
    std::string characterID;

    template <class V>
    void Fields(V& v) {
        v("weaponUnlock", weaponUnlock);
        v("characterID", characterID);
    }
};

}  // namespace Quorvale::Scripts::SoScript::Characters
