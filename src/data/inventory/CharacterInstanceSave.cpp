#include "data/inventory/CharacterInstanceSave.h"

#include <algorithm>

#include "data/inventory/ChangeExpEvent.h"
#include "data/items/CharacterCollection.h"
#include "data/items/CharacterItem.h"
#include "data/stats/StatConfig.h"
#include "engine/EventBus.h"
#include "engine/Random.h"
#include "framework/game_util/GRVUltis.h"
#include "run/core/GameCoreManager.h"

namespace GRV::Scripts::Core {

ENGINE_REGISTER_TYPE(CharacterInstanceSaveVariable);

const CharacterItem* CharacterInstanceSave::CharacterItem() const {
    const CharacterCollection* collection = CharacterCollection::Instance();
    if (cachedCharacter_ && cachedFrom_ == collection && cachedCharacter_->ID == characterID)
        return cachedCharacter_;
    cachedCharacter_ = collection ? collection->GetCharacterData(characterID) : nullptr;
    cachedFrom_ = collection;
    return cachedCharacter_;
}

void CharacterInstanceSave::SetCurrentExp(float value) {
    currentExp = value;
    Engine::EventBus::Trigger(ChangeExpEvent{this});
}

std::vector<std::shared_ptr<WeaponInstance>> CharacterInstanceSave::weaponInstances() const {
    std::vector<std::shared_ptr<WeaponInstance>> out;
    if (!inventory) return out;
    for (auto& slot : inventory->slots)
        if (slot->cateGory == CategoryItem::Weapon)
            if (auto weapon = std::dynamic_pointer_cast<WeaponInstance>(slot->dataExtend))
                out.push_back(weapon);
    return out;
}

namespace {

// The hero whose own stat values decide which stats may still be offered.
const Character* RunHero() {
    const GameCoreManager* manager = GameCoreManager::Instance();
    return manager ? manager->MainPlayer() : nullptr;
}

}  // namespace

std::vector<int> CharacterInstanceSave::GetArrayIndexStatUpLevel(
    const ::GRV::Scripts::Core::CharacterItem& character) {
    return GetArrayIndexStatUpLevel(character, RunHero());
}

std::vector<int> CharacterInstanceSave::NewArrayIndexStatUpLevel(
    const ::GRV::Scripts::Core::CharacterItem& character) {
    return NewArrayIndexStatUpLevel(character, RunHero());
}

std::vector<int> CharacterInstanceSave::GetArrayIndexStatUpLevel(
    const ::GRV::Scripts::Core::CharacterItem& character, const Character* hero) {
    const int count = int(character.stats.size());
    // The stored choices come back from the save file: the level-up box indexes the stats with
    // them, so three distinct positions inside the list are kept and anything else is drawn anew.
    if (arrayIndexStatUpLevel.size() == 3) {
        std::vector<int> sorted = arrayIndexStatUpLevel;
        std::sort(sorted.begin(), sorted.end());
        bool valid = sorted.front() >= 0 && sorted.back() < count &&
                     std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end();
        if (valid) return arrayIndexStatUpLevel;
    }

    std::vector<int> eligible;
    for (int i = 0; i < count; ++i) {
        const StatConfig& config = character.stats[i];
        if (config.maxUnit <= 0 || GRVUltis::GetBaseStatValue(hero, config.StatID) <= config.maxUnit)
            eligible.push_back(i);
    }
    // Distinct positions, each uniformly among those left; fewer than three when fewer are
    // eligible (drawing until three are found would never end).
    arrayIndexStatUpLevel.clear();
    while (arrayIndexStatUpLevel.size() < 3 && !eligible.empty()) {
        int pick = Engine::Random::Range(0, int(eligible.size()));
        arrayIndexStatUpLevel.push_back(eligible[pick]);
        eligible.erase(eligible.begin() + pick);
    }
    return arrayIndexStatUpLevel;
}

std::vector<int> CharacterInstanceSave::NewArrayIndexStatUpLevel(
    const ::GRV::Scripts::Core::CharacterItem& character, const Character* hero) {
    arrayIndexStatUpLevel.clear();
    return GetArrayIndexStatUpLevel(character, hero);
}

}  // namespace GRV::Scripts::Core
