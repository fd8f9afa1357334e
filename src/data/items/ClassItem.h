#pragma once
// A character class: the stat boosters and skills the run gives a hero of the class.

#include <memory>
#include <vector>

#include "combat/skills/ISkillController.h"
#include "data/items/BaseAbstractItem.h"
#include "data/stats/BoosterStat.h"

namespace GRV::Scripts::Core {

class ClassItem : public BaseAbstractItem {
    ENGINE_SERIALIZABLE(ClassItem)
public:
    std::vector<BoosterStat> characterStatsBooster;
    std::vector<std::shared_ptr<ISkillController>> skills;  // prototypes

    template <class V>
    void Fields(V& v) {
        BaseAbstractItem::Fields(v);
        v("characterStatsBooster", characterStatsBooster);
        v("skills", skills);
    }
};

}  // namespace GRV::Scripts::Core
