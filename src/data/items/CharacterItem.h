#pragma once
// A character definition: how it is drawn, its class, starting weapons, stats, boosters, caps,
// skills, upgrade rows and unlock rules. Playable characters and enemies share it.

#include <memory>
#include <optional>
#include <vector>

#include "combat/skills/ISkillController.h"
#include "data/config/MaxStatConfig.h"
#include "data/items/BaseAbstractItem.h"
#include "data/items/CharacterItemRecords.h"
#include "data/items/ClassItem.h"
#include "data/stats/BoosterStat.h"
#include "data/stats/StatConfig.h"

namespace GRV::Scripts::Core {

class Character;
class CharacterInstanceSave;

class CharacterItem : public BaseAbstractItem {
    ENGINE_SERIALIZABLE(CharacterItem)
public:
    // The actor's body, drawn in place of skeletal art.
    ItemIcon skeletonData;
    Engine::AssetRef<ClassItem> classCharacter;
    std::vector<ListWeaponItem> defaultWeapons;
    std::vector<StatConfig> stats;
    std::vector<BoosterStat> characterStatsBooster;
    std::vector<MaxStatConfig> maxStatConfig;                        // this character's caps
    std::vector<std::shared_ptr<ISkillController>> SkillController;  // prototypes
    std::vector<PieceConfig> listPieceConfig;
    int maxLevelWithPieces = 0;  // highest upgrade level
    bool freeUnlock = false;     // owned by a new player
    std::vector<CharacterUnlockRule> characterUnlockRule;
    bool isComingSoon = false;
    std::optional<ItemIcon> iconComingSoon;

    // Whether the unlock rules apply (the editor shows them only for playable characters).
    bool ShowRuleConfig() const { return categoryItem == CategoryItem::Character; }

    // Sets up an actor's stats from this definition and its record: every configured stat gets its
    // record (created at level 1 when missing) and its controller; then the boosters of the
    // record's character are appended at its upgrade level. The second step appends on every call,
    // so an actor set up again first empties its stat list.
    void InitData(Character* controller, CharacterInstanceSave& dataInstance) const;

    template <class V>
    void Fields(V& v) {
        BaseAbstractItem::Fields(v);
        v("skeletonData", skeletonData);
        v("classCharacter", classCharacter);
        v("defaultWeapons", defaultWeapons);
        v("stats", stats);
        v("characterStatsBooster", characterStatsBooster);
        v("maxStatConfig", maxStatConfig);
        v("SkillController", SkillController);
        v("listPieceConfig", listPieceConfig);
        v("maxLevelWithPieces", maxLevelWithPieces);
        v("freeUnlock", freeUnlock);
        v("characterUnlockRule", characterUnlockRule);
        v("isComingSoon", isComingSoon);
        v("iconComingSoon", iconComingSoon);
    }
};

}  // namespace GRV::Scripts::Core
