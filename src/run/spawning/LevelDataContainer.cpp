/*
 * Checks the level catalogue once it has loaded, before the wave code uses its entries.
 * OnConfigLoaded runs CheckZone over the story zones and both endless zones, and CheckZone drops
 * and reports each wave entry for which EntryProblem finds a problem. Pool entries and endless
 * enemies with an unknown id are reported too but stay in the data, so code that reads them must
 * cope with such ids.
 */
#include "run/spawning/LevelDataContainer.h"

#include <string>

#include "data/items/CharacterCollection.h"
#include "data/items/EnemyCharacterItem.h"
#include "framework/game_util/GRVUltis.h"

namespace GRV::Scripts::Core {
ENGINE_REGISTER_TYPE(LevelDataContainer);

namespace {

bool IsEnemy(const std::string& id) {
    // The level catalogue may load before the character catalogue does.
    if (!CharacterCollection::Instance())
        Engine::Assets::Load<CharacterCollection>(CharacterCollection::StaticTypeName);
    // An id that belongs to another kind of character fails as well, because the cast yields null
    // for it just as for a null result.
    return dynamic_cast<const EnemyCharacterItem*>(GRVUltis::GetCharacter(id)) != nullptr;
}

// The first problem of a wave entry, with the field it lies in; empty when the entry is sound.
std::string EntryProblem(const PositionSpawnInMap& entry, std::string& field) {
    // field is written only together with a problem, and the checks stop at the first one, so an
    // entry with several problems gets a single report.
    if (entry.Radius < 1 || entry.Radius > 4) {
        field = "Radius";
        return "Radius " + std::to_string(entry.Radius) + " is not a ring 1..4";
    }
    // 0 passes: such an entry is sound and simply makes no request.
    if (entry.loopCount < -1) {
        field = "loopCount";
        return "loopCount " + std::to_string(entry.loopCount) + " is below -1";
    }
    if (entry.enemyIDs.empty()) {
        field = "enemyIDs";
        return "the entry names no enemy";
    }
    for (size_t i = 0; i < entry.enemyIDs.size(); ++i)
        if (!IsEnemy(entry.enemyIDs[i].enemyID)) {
            field = "enemyIDs[" + std::to_string(i) + "].enemyID";
            return "'" + entry.enemyIDs[i].enemyID + "' is not an enemy of the character catalogue";
        }
    for (size_t g = 0; g < entry.dropItemsPerEntity.size(); ++g) {
        const auto& items = entry.dropItemsPerEntity[g].items;
        // Equal bounds pass, since the roll then gives quantityFrom: 2 to 2 drops 2, while 2 to 5
        // drops 2, 3 or 4.
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].quantityTo < items[i].quantityFrom) {
                field = "dropItemsPerEntity[" + std::to_string(g) + "].items[" + std::to_string(i) +
                        "].quantityTo";
                return "quantityTo " + std::to_string(items[i].quantityTo) + " is below quantityFrom " +
                       std::to_string(items[i].quantityFrom);
            }
    }
    return {};
}

void CheckZone(ZoneData& zone, const std::string& file, const std::string& path) {
    for (size_t d = 0; d < zone.levels.size(); ++d) {
        auto& entries = zone.levels[d].spawnInfo;
        std::vector<PositionSpawnInMap> kept;
        kept.reserve(entries.size());
        // e counts positions in the loaded list, not in kept, so a report names the entry by its
        // loaded index: when entry 0 is dropped, the next one is still spawnInfo[1].
        for (size_t e = 0; e < entries.size(); ++e) {
            std::string field;
            std::string problem = EntryProblem(entries[e], field);
            if (problem.empty()) {
                kept.push_back(std::move(entries[e]));
                continue;
            }
            Engine::DataIssues::Report(
                {file, 0,
                 path + ".levels[" + std::to_string(d) + "].spawnInfo[" + std::to_string(e) + "]." + field,
                 problem + "; the wave entry is skipped"});
        }
        // The surviving entries get new addresses here. Wave sequences hold plain pointers to
        // entries, so this must be finished before a wave of the zone is started.
        entries = std::move(kept);
        for (size_t p = 0; p < zone.levels[d].poolEnemy.size(); ++p)
            if (!IsEnemy(zone.levels[d].poolEnemy[p].enemyID))
                Engine::DataIssues::Report(
                    {file, 0,
                     path + ".levels[" + std::to_string(d) + "].poolEnemy[" + std::to_string(p) + "].enemyID",
                     "'" + zone.levels[d].poolEnemy[p].enemyID +
                         "' is not an enemy of the character catalogue; no pool is made"});
    }
}

}  // namespace

void LevelDataContainer::OnConfigLoaded() {
    for (size_t z = 0; z < zoneData.size(); ++z)
        CheckZone(zoneData[z], file(), "zoneData[" + std::to_string(z) + "]");
    CheckZone(endlessData.zoneEndless, file(), "endlessData.zoneEndless");
    CheckZone(endlessData.zoneFallBack, file(), "endlessData.zoneFallBack");
    for (size_t i = 0; i < endlessData.enemies.size(); ++i)
        if (!IsEnemy(endlessData.enemies[i].enemyID))
            Engine::DataIssues::Report(
                {file(), 0, "endlessData.enemies[" + std::to_string(i) + "].enemyID",
                 "'" + endlessData.enemies[i].enemyID + "' is not an enemy of the character catalogue"});
}

}  // namespace GRV::Scripts::Core
