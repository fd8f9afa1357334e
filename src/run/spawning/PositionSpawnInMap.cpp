/*
 * Runs one wave entry: SpawnCharacter starts a repeating sequence whose callback is Request, and
 * Request picks a position around the hero, then hands one enemy or a whole formation to the run
 * manager. EnemyRecord supplies the data of each enemy, reusing a waiting record where it can. The
 * sequence and the drop roll keep a plain pointer to the entry, so the entry must stay at its
 * address until they are done.
 */
#include "run/spawning/PositionSpawnInMap.h"

#include <algorithm>

#include "data/inventory/WeaponInstance.h"
#include "data/items/EnemyCharacterItem.h"
#include "data/items/WeaponItem.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "framework/game_util/GRVUltis.h"
#include "run/actors/Character.h"
#include "run/core/GameCoreManager.h"

namespace GRV::Scripts::Core {

namespace {

void AddWeaponSlot(Inventory& inventory, const WeaponItem* weapon) {
    // An unset weapon adds no slot, so callers can pass the reference's result unchecked.
    if (!weapon) return;
    auto instance = std::make_shared<WeaponInstance>();
    instance->levelWeapon = 1;
    instance->weaponID = weapon->ID;
    instance->dayLeft = 999;
    inventory.AddItem(weapon->ID, CategoryItem::Weapon, 1, instance);
}

}  // namespace

std::shared_ptr<CharacterInstanceSave> EnemyRecord(const EnemySelector& selector) {
    const auto* enemy = dynamic_cast<const EnemyCharacterItem*>(GRVUltis::GetCharacter(selector.enemyID));
    if (!enemy) return nullptr;
    if (GameCoreManager* core = GameCoreManager::Instance()) {
        // A match is shared, not copied, and is not taken out of the list here. Its level and stat
        // levels are overwritten for this request, while its weapons stay as they were.
        for (const auto& cached : core->CacheDataEnemy) {
            if (!cached || cached->characterID != selector.enemyID) continue;
            cached->levelCharacter = selector.level;
            for (const auto& stat : cached->statInstances)
                if (stat) stat->levelStat = selector.level;
            return cached;
        }
    }
    auto record = std::make_shared<CharacterInstanceSave>();
    record->characterID = selector.enemyID;
    record->levelCharacter = selector.level;
    for (const StatConfig& stat : enemy->stats)
        record->statInstances.push_back(std::make_shared<StatInstance>(stat.StatID, selector.level));
    for (const ListWeaponItem& entry : enemy->defaultWeapons)
        AddWeaponSlot(*record->inventory, entry.defaultWeapon.Get());
    AddWeaponSlot(*record->inventory, enemy->weapon.Get());
    return record;
}

Engine::Vector2 PositionSpawnInMap::RingOf(const RadiusArray& radiusArray) const {
    // The map's size is not a (min, max) pair, so one is made from it: 40 x 30 gives 30..40, and
    // 30 x 40 gives 40..40.
    if (Radius == 4) {
        const Engine::Vector2 size = radiusArray[3];
        return {size.y, std::max(size.x, size.y)};
    }
    return radiusArray[size_t(std::clamp(Radius, 1, 4) - 1)];
}

Engine::Vector2 PositionSpawnInMap::GetPosRadius(const RadiusArray& radiusArray) const {
    const Engine::Vector2 ring = RingOf(radiusArray);
    // r is the limit for this draw, not the distance itself: with r 10 and a point 0.3 from the
    // unit circle's centre, the offset is 3 long.
    const float r = Engine::Random::Range(ring.x, ring.y);
    return r * Engine::Random::insideUnitCircle();
}

Engine::Vector2 PositionSpawnInMap::BossPosition(Engine::Vector2 hero, const RadiusArray& radiusArray) const {
    Engine::Vector2 position = hero + GetPosRadius(radiusArray);
    // The cap ends the search when the ring's limit is below BossMinDistance; the boss then stands
    // nearer than that.
    for (int i = 0; i < MaxBossRedraws && Engine::Vector2::Distance(position, hero) < BossMinDistance; ++i)
        position = hero + GetPosRadius(radiusArray);
    return position;
}

std::vector<ItemWithQuantity> PositionSpawnInMap::GetItemDrop() const {
    std::vector<ItemWithQuantity> drops;
    for (const ItemDropGroup& group : dropItemsPerEntity) group.Roll(drops);
    return drops;
}

void PositionSpawnInMap::Request(const RadiusArray& radiusArray) const {
    GameCoreManager* core = GameCoreManager::Instance();
    if (!core || enemyIDs.empty() || Radius < 1 || Radius > 4) return;
    Character* hero = core->MainPlayer();
    // Without a hero the position is taken around the world origin.
    const Engine::Vector2 heroPosition = hero ? hero->transform().position() : Engine::Vector2{};
    const Engine::Vector2 position =
        waveBoss ? BossPosition(heroPosition, radiusArray) : heroPosition + GetPosRadius(radiusArray);
    const ItemDropRoll roll = [this] { return GetItemDrop(); };
    if (!singleEntity) {
        formation.SpawnCharacter(enemyIDs, roll, position, waveBoss);
        return;
    }
    std::shared_ptr<CharacterInstanceSave> record = EnemyRecord(enemyIDs.front());
    if (!record) return;
    core->SpawnEnemy(record, "Enemies", GameCoreManager::LayerEnemies, position, roll, waveBoss);
}

void PositionSpawnInMap::SpawnCharacter(const RadiusArray& radiusArray) const {
    if (loopCount == 0) return;
    const PositionSpawnInMap* entry = this;
    // The callback comes before the interval, so the first request does not wait: loopCount 3 and
    // durationLoop 2 give requests at 0, 2 and 4 s. The rings are copied because the sequence
    // outlives this call.
    Engine::Tween::Sequence()
        .SetId(SpawnEnemyTween)
        .SetLoops(loopCount)
        .AppendCallback([entry, radiusArray] { entry->Request(radiusArray); })
        .AppendInterval(durationLoop);
}

}  // namespace GRV::Scripts::Core
