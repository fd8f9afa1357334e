/*
 * Prepares and starts one day of a zone. Preload fills the pools for the day's enemies and their
 * weapons, Init builds the map from its template or as a solid outline, and SpawnCharacter hands
 * the zone's rings to the day's waves. Days are counted from 1 while the levels vector starts at
 * 0; for a day outside it Preload and SpawnCharacter do nothing.
 */
#include "run/spawning/ZoneData.h"

#include "data/items/EnemyCharacterItem.h"
#include "data/items/WeaponItem.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Template.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/LineRenderer.h"
#include "framework/game_util/GRVUltis.h"
#include "framework/util/GameObjectExtensions.h"
#include "run/core/GameCoreManager.h"

namespace GRV::Scripts::Core {

namespace {

// The map's edge when the zone has no map template of its own.
constexpr Engine::Color MapOutlineColor{0.55f, 0.6f, 0.7f, 1};
constexpr float MapOutlineWidth = 0.2f;  // world units

Engine::GameObject* BuildOutline(Engine::Vector2 size) {
    Engine::GameObject* map = Engine::GameObject::Create("Map");
    // Without a run manager the map stays where it was created.
    if (GameCoreManager* manager = GameCoreManager::Instance())
        map->transform().SetPosition(manager->transform().position());
    auto* line = map->AddComponent<Engine::LineRenderer>();
    // In the map's own space, so the outline stays centred wherever the map is placed.
    line->useWorldSpace = false;
    line->loop = true;
    line->startWidth = line->endWidth = MapOutlineWidth;
    line->startColor = line->endColor = MapOutlineColor;
    // The line and the collider take the same corners, measured from the centre: a 40 x 30 map
    // runs from (-20, -15) to (20, 15). Change both lists together, or the drawn edge no longer
    // matches the solid one.
    const Engine::Vector2 h{size.x / 2, size.y / 2};
    line->SetPositions({{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}});
    // The edge is solid: actors stay on the map.
    map->SetLayer(Engine::LayerMask::NameToLayer("Bounds"));
    map->AddComponent<Engine::EdgeCollider2D>()->SetPoints(
        {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}}, true);
    return map;
}

}  // namespace

void ZoneData::Preload(int level) const {
    // Testing for values below 1 first keeps level - 1 from wrapping to a huge index in the cast.
    if (level < 1 || size_t(level) > levels.size()) return;
    for (const EnemySelectorPool& entry : levels[size_t(level - 1)].poolEnemy) {
        const auto* enemy = dynamic_cast<const EnemyCharacterItem*>(GRVUltis::GetCharacter(entry.enemyID));
        // The catalogue check reports an unknown enemy but keeps its pool entry, so it is passed
        // over here.
        if (!enemy) continue;
        if (const Engine::Template* model = enemy->Model())
            GameObjectExtensions::CreatOrExpandPool(*model, GRVUltis::Constant::POOL_CHARACTER,
                                                    entry.poolSize);
        const WeaponItem* weapon = enemy->weapon.Get();
        if (!weapon) continue;
        // Each of the weapon's pool sizes is multiplied by the number of enemies, cut to 80 % and
        // rounded down: 10 with 6 enemies gives 48, and 1 with 1 enemy gives 0.
        for (const PoolObject& pool : weapon->pools)
            if (const Engine::Template* prefab = Engine::Template::Find(pool.prefab))
                GameObjectExtensions::CreatOrExpandPool(*prefab, pool.poolName,
                                                        int(double(pool.poolSize * entry.poolSize) * 0.8));
        if (const Engine::Template* model = weapon->Model())
            GameObjectExtensions::CreatOrExpandPool(*model, GRVUltis::Constant::POOL_WEAPON, entry.poolSize);
    }
}

// The day is ignored, so all days of a zone share its map. A named template that does not exist
// falls through to the outline, and a sizeMap without a positive width and height gives null,
// which the caller must expect.
Engine::GameObject* ZoneData::Init(int) const {
    const std::string& templateName = MapInfo.titleMap.key;
    if (!templateName.empty()) {
        if (const Engine::Template* map = Engine::Template::Find(templateName)) return map->Instantiate();
        Engine::Log::Error("ZoneData: zone '", zoneName, "' names the map template '", templateName,
                           "', which does not exist; its outline is drawn instead");
    }
    if (MapInfo.sizeMap.x <= 0 || MapInfo.sizeMap.y <= 0) {
        Engine::Log::Warning("ZoneData: zone '", zoneName, "' has no map template and its sizeMap (",
                             MapInfo.sizeMap.x, ", ", MapInfo.sizeMap.y, ") is not a size; no map is built");
        return nullptr;
    }
    return BuildOutline(MapInfo.sizeMap);
}

void ZoneData::SpawnCharacter(int level) const {
    if (level < 1 || size_t(level) > levels.size()) return;
    levels[size_t(level - 1)].SpawnCharacter(MapInfo);
}

}  // namespace GRV::Scripts::Core
