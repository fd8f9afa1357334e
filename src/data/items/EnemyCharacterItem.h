#pragma once
// An enemy or boss definition: a character with its weapon and the experience it gives.

#include <memory>

#include "data/items/CharacterItem.h"
#include "data/stats/AddictiveLevel.h"

namespace GRV::Scripts::Core {

class EnemyCharacterItem : public CharacterItem {
    ENGINE_SERIALIZABLE(EnemyCharacterItem)
public:
    Engine::AssetRef<WeaponItem> weapon;
    float exp = 0;  // experience at level 1
    std::shared_ptr<IMathUpLevel> expPerLevel =
        std::make_shared<AddictiveLevel>(std::vector<ConfigUnitLevel>{ConfigUnitLevel(2, 10)});

    // The experience the enemy gives at a level.
    double GetExpLevel(int level) const {
        return expPerLevel ? expPerLevel->GetValueAtLevel(exp, level) : exp;
    }

    template <class V>
    void Fields(V& v) {
        CharacterItem::Fields(v);
        v("weapon", weapon);
        v("exp", exp);
        v("expPerLevel", expPerLevel);
    }
};

}  // namespace GRV::Scripts::Core
