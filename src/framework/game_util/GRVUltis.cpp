/*
 * Answers questions about items, characters, zones, stats and prices, and carries out the actions
 * that change the game: dealing damage, applying an item's effects and unlocking a character. No
 * state is kept here between calls; it lives in the singletons returned by Instance() and in the
 * objects passed in. A singleton that is not loaded yields nullptr, 0, a plain base price or no
 * action, in places with an error line. The stat totals feed the damage formula, which announces a
 * hit on the event bus before the health takes it.
 */
#include "framework/game_util/GRVUltis.h"

#include <algorithm>
#include <cmath>

#include "combat/boosters/IBaseUseItemController.h"
#include "combat/weapons/Weapon.h"
#include "data/config/GameConfig.h"
#include "data/config/VariablesAndEventsRegister.h"
#include "data/inventory/CharacterInstanceSave.h"
#include "data/inventory/SlotInventory.h"
#include "data/items/CharacterCollection.h"
#include "data/items/CommonItemCollection.h"
#include "data/items/EnemyCharacterItem.h"
#include "data/items/EquipmentItemCollection.h"
#include "data/items/WeaponCollection.h"
#include "data/save/MainGameData.h"
#include "data/stats/IStatController.h"
#include "data/stats/IWeaponStatController.h"
#include "data/stats/controllers/BaseWeaponStatController.h"
#include "engine/EventBus.h"
#include "engine/Random.h"
#include "framework/game_util/UnlockCharacterEvent.h"
#include "run/actors/Character.h"
#include "run/core/GameCoreManager.h"
#include "run/damage/Health.h"
#include "run/spawning/LevelDataContainer.h"

namespace GRV::Scripts::Core {

namespace {

// The member pointer names the list to scan, so one search serves catalogues that keep their
// entries under different member names. Empty entries are skipped, and the result still belongs to
// the catalogue.
template <class Collection, class List>
const BaseAbstractItem* FindById(const Collection* collection, const List Collection::*list,
                                 const std::string& id) {
    if (!collection) return nullptr;
    for (const auto& item : collection->*list)
        if (item && item->ID == id) return item.Get();
    return nullptr;
}

// The current day of the run, from the register.
int CurrentDay() {
    const VariablesAndEventsRegister* reg = VariablesAndEventsRegister::Instance();
    // Both the register and its day variable can be null. Day 0 then removes the day's share from
    // the prices computed below.
    if (!reg || !reg->currentLevel) {
        Engine::Log::Error("GRVUltis: the register's current day is not loaded; day 0 is used");
        return 0;
    }
    return reg->currentLevel->Value();
}

// Callers must handle nullptr: GetPriceItem falls back to the item's base price and GetPriceRoll
// to 0.
const GameConfig* Config() {
    const GameConfig* config = GameConfig::Instance();
    if (!config)
        Engine::Log::Error("GRVUltis: the game configuration is not loaded; no price increase is applied");
    return config;
}

// The first stat controller of that id in an owner's list that is of the kind asked for.
template <class Kind>
const Kind* FirstController(const std::vector<std::shared_ptr<IBaseStatController>>& list,
                            const std::string& statID) {
    for (const auto& entry : list) {
        if (!entry || entry->StatID() != statID) continue;
        // A controller with the right id but of another kind does not end the search; a later
        // entry may still match both.
        if (const auto* typed = dynamic_cast<const Kind*>(entry.get())) return typed;
    }
    return nullptr;
}

}  // namespace

const BaseAbstractItem* GRVUltis::GetItem(const std::string& itemID, CategoryItem categoryItem) {
    switch (categoryItem) {
        case CategoryItem::Common:
        case CategoryItem::Currency:
            return FindById(CommonItemCollection::Instance(), &CommonItemCollection::items, itemID);
        case CategoryItem::Weapon:
            return FindById(WeaponCollection::Instance(), &WeaponCollection::weapons, itemID);
        case CategoryItem::ItemEquip:
            return FindById(EquipmentItemCollection::Instance(), &EquipmentItemCollection::items, itemID);
        default:
            Engine::Log::Error(itemID, Engine::EnumName(categoryItem));
            return nullptr;
    }
}

const BaseAbstractItem* GRVUltis::GetItem(const SlotInventory& slot) {
    return GetItem(slot.item, slot.cateGory);
}

const EquipmentItem* GRVUltis::GetEquipmentItem(const SlotInventory& slot) {
    // Testing the category first keeps other slots out of GetItem, which would write an error line
    // for a category it does not know.
    if (slot.cateGory != CategoryItem::ItemEquip && slot.cateGory != CategoryItem::Weapon) return nullptr;
    return dynamic_cast<const EquipmentItem*>(GetItem(slot));
}

const CharacterItem* GRVUltis::GetCharacter(const std::string& characterID) {
    const CharacterCollection* collection = CharacterCollection::Instance();
    return collection ? collection->GetCharacterData(characterID) : nullptr;
}

const ZoneData* GRVUltis::GetCurrentZoneByIndex(int indexZone) {
    const LevelDataContainer* levels = LevelDataContainer::Instance();
    if (!levels || indexZone < 0 || size_t(indexZone) >= levels->zoneData.size()) return nullptr;
    // The pointer goes into the zone vector itself, so it holds only while that vector is not
    // resized.
    return &levels->zoneData[size_t(indexZone)];
}

int GRVUltis::GetIndexFromLevelInZone(int level) {
    const LevelDataContainer* levels = LevelDataContainer::Instance();
    if (!levels) return 0;
    level = std::max(level, 1);  // a saved day of 0 or less is day 1, never index -1
    int before = 0;
    // With zones of 3 and 4 days, level 5 passes the first zone (before becomes 3) and gives 5 - 3
    // - 1 = 1, the second day of the second zone. Level 3 stays in the first zone and gives 2;
    // level 8 runs out of zones and gives 0.
    for (const ZoneData& zone : levels->zoneData) {
        int days = int(zone.levels.size());
        if (before + days >= level) return level - before - 1;
        before += days;
    }
    return 0;
}

int GRVUltis::GetIndexFromLevelInZoneEndless(int level) {
    const LevelDataContainer* levels = LevelDataContainer::Instance();
    if (!levels) return 0;
    level = std::max(level, 1);
    // With 10 endless days, level 10 gives 9 and level 11 gives 0; it does not wrap round to later
    // days.
    return level <= int(levels->endlessData.zoneEndless.levels.size()) ? level - 1 : 0;
}

double GRVUltis::GetStatValue(const Character* character, const std::string& statID) {
    if (!character) return 0;
    const IStatController* stat = FirstController<IStatController>(character->statsInstance, statID);
    return stat ? stat->GetAllValueSameStat() : 0;
}

double GRVUltis::GetBaseStatValue(const Character* character, const std::string& statID) {
    if (!character) return 0;
    const IStatController* stat = FirstController<IStatController>(character->statsInstance, statID);
    // Same search as GetStatValue, but it reads the controller's own value and not the sum over
    // the contributors.
    return stat ? stat->CurrentStatValue() : 0;
}

double GRVUltis::GetStatValue(const Weapon* weapon, const std::string& statID) {
    if (!weapon) return 0;
    // The owner's capped total once, plus the weapon's own contributors: the weapon controller's
    // full total already holds the owner's part and would count it twice.
    double value = GetStatValue(weapon->Owner(), statID);
    // A weapon without an owner gets 0 for the first term, so its own part stands alone. A
    // controller not derived from the core class cannot give a self-only total, so its current
    // value is taken.
    if (const IWeaponStatController* own =
            FirstController<IWeaponStatController>(weapon->statsInstance, statID)) {
        const auto* core = dynamic_cast<const WeaponStatControllerCore*>(own);
        value += core ? core->GetAllValueSelfStat() : own->CurrentStatValue();
    }
    return value;
}

void GRVUltis::CalculateDamage(Health* mainHealth, double damage, Character* characterCause,
                               Weapon* weaponCause, Engine::GameObject* damageObject) {
    if (!mainHealth) return;
    // A health without a character owner takes this raw amount: no dodge, no armour, no critical.
    double dealt = damage;
    bool critical = false;
    if (Character* target = mainHealth->CharacterOwner()) {
        const double dodge = GetStatValue(target, Constant::STAT_DODGE_ID);
        const double armor = GetStatValue(target, Constant::STAT_ARMOR_ID);
        const float dodgeRoll = Engine::Random::Range(0.0f, 100.0f);  // drawn for every call
        // The stat is a percentage: dodge 30 avoids rolls below 30, and dodge 0 avoids none
        // because the comparison is strict. A dodged hit returns here, so neither DamageEvent nor
        // CauseDamage follows.
        if (damage > 0 && dodge > dodgeRoll) {
            mainHealth->Dodge();
            Engine::EventBus::Trigger(DodgeEvent{mainHealth});
            return;
        }
        // Damage 10 against armour 4 gives 6; damage 3 against armour 5 gives 1; damage -5 against
        // armour 0 gives 0. A fractional hit is lifted too: 0.5 against armour 0 gives 1. Negative
        // armour adds to the hit.
        dealt = damage - armor >= 1 ? damage - armor : (damage > 0 ? 1 : 0);
        if (characterCause) {
            const double chance = GetStatValue(characterCause, Constant::STAT_CRITICAL_ID);
            const double bonus = GetStatValue(characterCause, Constant::STAT_CRITICAL_DAMAGE_ID);
            if (chance > Engine::Random::Range(0.0f, 100.0f)) {
                critical = true;
                // The bonus is a percentage added after armour: 6 with a bonus of 50 becomes 9.
                dealt *= bonus / 100 + 1;
            }
        }
    }
    // The record is filled by position, so its order must follow the fields of DamageEvent. It is
    // raised before the health changes and before the dead boss rule, so listeners can see an
    // amount above 0 for a hit that ends up dealing 0.
    const DamageEvent record{damageObject, weaponCause, characterCause, mainHealth, critical, dealt};
    Engine::EventBus::Trigger(record);
    if (weaponCause && weaponCause->OnDamageEvent.Count() > 0) weaponCause->OnDamageEvent.Invoke(record);

    // Armour already leaves at least 1 of a positive hit, but a critical bonus of -100 or lower
    // multiplies it to 0 or less; this restores 1.
    double amount = dealt <= 0 && damage > 0 ? 1 : dealt;
    // The dead attacker test comes first: the run manager is looked up only for a dead one.
    if (characterCause && characterCause->IsDead())
        if (GameCoreManager* core = GameCoreManager::Instance(); core && core->boss() == characterCause)
            amount = 0;
    // Also called with amount 0, so the health is still told of a hit that takes nothing.
    mainHealth->CauseDamage(amount, characterCause, weaponCause, damageObject, critical, false);
}

double GRVUltis::GetValueExp(const Character* character) {
    if (!character || !character->Data) return 0;
    // The saved data supplies only the id and the level; the experience curve comes from the
    // catalogue's definition, and the cast rejects characters that are not enemies.
    const auto* enemy = dynamic_cast<const EnemyCharacterItem*>(GetCharacter(character->Data->characterID));
    return enemy ? enemy->GetExpLevel(character->Data->levelCharacter) : 0;
}

double GRVUltis::GetPriceItem(const EquipmentItem& item, int overrideLevel) {
    const GameConfig* config = Config();
    if (!config) return item.price;
    // An override of 0 or less means the current day. With a price of 20, an increase of 1.5 and
    // day 4, the result is 20 + 6 = 26.
    int level = overrideLevel > 0 ? overrideLevel : CurrentDay();
    float increase = config->priceIncreaseBindLevel * float(level);
    return item.price + double(increase);
}

double GRVUltis::GetPriceRoll(int indexRoll) {
    const GameConfig* config = Config();
    if (!config) return 0;
    // The roll number and the day weigh the same: an increase of 2 with roll 1 on day 3 costs 2 *
    // (1 + 3) = 8.
    return double(config->priceIncreaseEachRoll * float(indexRoll + CurrentDay()));
}

// A day is worth 1000 points and an enemy 1: day 12 with 345 enemies scores 12345. From 1000
// enemies on, the count carries into the day's digits, so day 2 with 1500 enemies scores 3500.
int64_t GRVUltis::CalculateScore(int day, int totalEnemy) {
    // 32-bit arithmetic, widened afterwards, as the score has always been computed; done unsigned so
    // that an overflow wraps instead of being undefined.
    return int64_t(int32_t(uint32_t(day) * 1000u + uint32_t(totalEnemy)));
}

bool GRVUltis::Compare(float a, float b, CompareMethod method, float floatingPoint) {
    switch (method) {
        case CompareMethod::EqualTo:
            // The tolerance is inclusive and applies to this method alone; the ordered comparisons
            // ignore it.
            return std::fabs(a - b) <= floatingPoint;
        case CompareMethod::GreaterThan:
            return a > b;
        case CompareMethod::LessThan:
            return a < b;
        case CompareMethod::GreaterOrEqualTo:
            return a >= b;
        case CompareMethod::LessOrEqualTo:
            return a <= b;
    }
    return true;
}

// The spaces on both sides let the text be placed directly between two operands.
std::string GRVUltis::GetCompareString(CompareMethod method) {
    switch (method) {
        case CompareMethod::EqualTo:
            return " == ";
        case CompareMethod::GreaterThan:
            return " > ";
        case CompareMethod::LessThan:
            return " < ";
        case CompareMethod::GreaterOrEqualTo:
            return " >= ";
        case CompareMethod::LessOrEqualTo:
            return " <= ";
    }
    return "";
}

void GRVUltis::UseItem(const BaseItem& item, Character* Owner, Engine::GameObject* InstanceObject,
                       std::shared_ptr<SlotInventory> slot) {
    for (const auto& prototype : item.useItemControllers) {
        if (!prototype) continue;
        // The prototypes belong to the item definition and are shared by its users, so run-time
        // state must go into a clone. The clones share ownership of the slot.
        std::shared_ptr<IBaseUseItemController> clone = prototype->Clone();
        if (!clone) continue;
        // Set before Init, so the instance object is already in place when Init runs.
        clone->SetInstanceObject(InstanceObject);
        clone->Init(Owner, &item, slot);
        if (Owner) {
            // The move hands the clone over and leaves this pointer empty; starting and ending the
            // effect is then not done here.
            Owner->AddUseItemController(std::move(clone));
        } else {
            // No one keeps it: a one-shot effect.
            clone->OnStart();
            clone->OnDestroy();
        }
    }
}

void GRVUltis::UnlockCharacter(const std::string& id, bool showPanel) {
    using namespace Quorvale::Scripts::SoScript::SaveData;
    const VariablesAndEventsRegister* reg = VariablesAndEventsRegister::Instance();
    std::shared_ptr<MainGameData> data =
        reg && reg->mainGameSaveData ? reg->mainGameSaveData->Value() : nullptr;
    if (!data) {
        Engine::Log::Error("GRVUltis: cannot unlock '", id, "': the main saved record is not loaded");
        return;
    }
    // A second unlock of the same id returns before the event, so listeners are not told twice and
    // the stored upgrade level is kept.
    for (const CharacterInventorySave& owned : data->listCharacter)
        if (owned.characterId == id) return;
    CharacterInventorySave unlocked;
    unlocked.characterId = id;
    unlocked.characterLevelUpgrade = 1;
    // Added before the event is raised, so a listener that reads the record finds the character
    // owned. The shared pointer keeps the record alive meanwhile.
    data->listCharacter.push_back(unlocked);
    Engine::EventBus::Trigger(Quorvale::Scripts::UI::Popup::UnlockCharacterEvent{id, showPanel});
}

Engine::Asset* GRVUltis::LoadAssets(const AssetReference& reference) {
    // A finished asynchronous load is reused. The direct load below is not stored in the
    // reference, so IsDone stays false after it and a repeated call asks the engine again.
    if (reference.IsDone()) return reference.OperationHandle()->result();
    // A load under way, or none: the engine reads the asset at once, and an asynchronous load
    // under way finds it already loaded.
    if (reference.key.empty()) return nullptr;
    return Engine::Assets::LoadAny(reference.key);
}

std::string GRVUltis::Constant::GetPoolNameFromEnum(PoolEnum pool) {
    // The case labels are enumerators, while the returned names are the string constants of
    // Constant spelled the same way.
    switch (pool) {
        case PoolEnum::POOL_COMMON:
            return POOL_COMMON;
        case PoolEnum::POOL_BULLET:
            return POOL_BULLET;
        case PoolEnum::POOL_VFX:
            return POOL_VFX;
        case PoolEnum::POOL_CHARACTER:
            return POOL_CHARACTER;
        case PoolEnum::POOL_DROP_ITEM:
            return POOL_DROP_ITEM;
        case PoolEnum::POOL_EFFECT:
            return POOL_EFFECT;
        case PoolEnum::POOL_WEAPON:
            return POOL_WEAPON;
    }
    return "";
}

}  // namespace GRV::Scripts::Core
