#pragma once
// One status effect that a hit may cast, with a chance that may grow with the level. The hit
// triggers' prototypes and all their clones share one array of these, so a user writes Level just
// before it reads Chance.

#include <memory>

#include "data/stats/IMathUpLevel.h"
#include "run/effects/EffectInstance.h"

namespace GRV::Scripts::Core {

struct ImpactCastEffect {
    float chance = 0;                               // 0 to 1
    std::shared_ptr<IMathUpLevel> mathLevelChance;  // none: chance at every level
    EffectInstance effect;
    int Level = 1;

    // mathLevelChance at Level over chance when the rule is set, else chance.
    float Chance() const {
        return mathLevelChance ? float(mathLevelChance->GetValueAtLevel(chance, Level)) : chance;
    }

    // Level is the user's, written before each read; it is not data.
    template <class V>
    void Fields(V& v) {
        v("chance", chance);
        v("mathLevelChance", mathLevelChance);
        v("effect", effect);
    }
};

}  // namespace GRV::Scripts::Core
