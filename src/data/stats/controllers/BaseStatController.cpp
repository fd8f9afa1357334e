/*
 * Holds the shared behaviour of character stat controllers. InitData binds owner, record and
 * configuration and then refreshes; CurrentStatValue computes the stat's own value, and
 * GetAllValueSameStat adds the other contributors in the owner's list and applies the cap. The
 * configuration is kept as a raw pointer, so it must outlive its use here.
 */
#include "data/stats/controllers/BaseStatController.h"

#include "data/config/GameConfig.h"
#include "data/inventory/CharacterInstanceSave.h"
#include "data/items/CharacterItem.h"
#include "data/items/EnemyCharacterItem.h"
#include "data/stats/StatConfig.h"
#include "data/stats/StatInstance.h"
#include "data/stats/controllers/StatTotals.h"
#include "run/actors/Character.h"

namespace GRV::Scripts::Core {

namespace {

const CharacterItem* DefinitionOf(const Character* character) {
    return character && character->Data ? character->Data->CharacterItem() : nullptr;
}

const MaxStatConfig* FindCap(const std::vector<MaxStatConfig>& caps, const std::string& statID) {
    for (auto& cap : caps)
        if (cap.StatID == statID) return &cap;
    return nullptr;
}

// Static, because StatID returns a reference that must stay valid when there is no record.
const std::string& NoStat() {
    static const std::string none;
    return none;
}

}  // namespace

Character* StatControllerCore::mainCharacter() const {
    return mainCharacter_.Get();
}
void StatControllerCore::SetMainCharacter(Character* character) {
    mainCharacter_ = character;
}

const std::string& StatControllerCore::StatID() const {
    return dataStatInstance_ ? dataStatInstance_->StatID : NoStat();
}

double StatControllerCore::CurrentStatValue() const {
    if (!statConfig_ || !dataStatInstance_) return 0;
    const Character* character = mainCharacter_.Get();
    // Enemies take the overload without raises, so historyUpLevel has no effect on them.
    if (dynamic_cast<const EnemyCharacterItem*>(DefinitionOf(character)))
        return statConfig_->GetValueAtLevel(dataStatInstance_->levelStat);
    int upgrade = character && character->Data ? character->Data->levelCharacterUpgrade : 1;
    return statConfig_->GetValueAtLevel(*dataStatInstance_, upgrade);
}

double StatControllerCore::GetAllValueSameStat() const {
    const Character* character = mainCharacter_.Get();
    // Not in an owner's list (or no owner): only its own value counts.
    double total = character ? SumSameStat(character->statsInstance, *this, StatOwnerKind::Character)
                             : CurrentStatValue();
    // Only the upper end is limited: with maxStat 60 a total of 75 returns 60, while -5 stays -5.
    if (MaxStatConfig && total > MaxStatConfig->maxStat) return MaxStatConfig->maxStat;
    return total;
}

void StatControllerCore::InitData(Character* controller, std::shared_ptr<StatInstance> dataInstance,
                                  const StatConfig* config) {
    if (config) {
        // The member MaxStatConfig hides the type of the same name here, hence the full
        // qualification.
        const ::GRV::Scripts::Core::MaxStatConfig* cap = nullptr;
        if (const CharacterItem* definition = DefinitionOf(controller))
            cap = FindCap(definition->maxStatConfig, config->StatID);
        if (!cap)
            if (const GameConfig* game = GameConfig::Instance())
                cap = FindCap(game->maxStatConfig, config->StatID);
        // A cap found by an earlier call stays when neither table has one now.
        if (cap) MaxStatConfig = *cap;
    }
    mainCharacter_ = controller;
    dataStatInstance_ = std::move(dataInstance);
    statConfig_ = config;
    // Must come last: subclasses read their total in it, which needs the cap, owner, record and
    // configuration set above.
    OnRefreshData();
}

}  // namespace GRV::Scripts::Core
