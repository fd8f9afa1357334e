/*
 * Turns a formation into enemy requests. SpawnCharacter asks Positions for the places around a
 * centre, takes an EnemyRecord for each and passes both to the run manager. The random draws are
 * made in Positions, so RandomRadiusMember gives the same result for the same inputs.
 */
#include "run/spawning/Formation.h"

#include "engine/Random.h"
#include "engine/Serialization.h"
#include "run/core/GameCoreManager.h"
#include "run/spawning/PositionSpawnInMap.h"

namespace GRV::Scripts::Core {

namespace {

constexpr float Epsilon = 1e-5f;

Engine::Vector2 UnitOrZero(Engine::Vector2 v) {
    return v.Magnitude() <= Epsilon ? Engine::Vector2{} : v.Normalized();
}

}  // namespace

Engine::Vector2 Formation::RandomRadiusMember(int i, Engine::Vector2 b, Engine::Vector2 u) const {
    const float c = u.Magnitude();
    Engine::Vector2 v = u;
    // With spread the member keeps the length c of its draw but takes its direction from b, turned
    // by whole steps: 7 members give 360 / 7 = 51, so the last gap is 54 degrees.
    if (spread) {
        const int step = countEnemy > 0 ? 360 / countEnemy : 0;
        v = c * UnitOrZero(b).Rotated(float(step * i));
    }
    // Maps c from 0..1 onto the band: radius 3, thickness 0.5 and c 0.5 give 3 * (0.5 + 0.5 * 0.5)
    // = 2.25.
    const float distance = radius * (c + (1 - c) * (1 - radiusThickNess));
    return distance * UnitOrZero(v);
}

std::vector<Engine::Vector2> Formation::Positions(Engine::Vector2 position) const {
    std::vector<Engine::Vector2> positions;
    if (FormationMode == FormationMode::Manual) {
        positions.reserve(formation.points.size());
        for (Engine::Vector2 point : formation.points) positions.push_back(position + point);
        return positions;
    }
    if (countEnemy <= 0) return positions;
    positions.reserve(size_t(countEnemy));
    // One base direction serves the whole formation; a new b per member would undo the even steps.
    const Engine::Vector2 b = Engine::Random::insideUnitCircle();
    for (int i = 0; i < countEnemy; ++i)
        positions.push_back(position + RandomRadiusMember(i, b, Engine::Random::insideUnitCircle()));
    return positions;
}

void Formation::SpawnCharacter(const std::vector<EnemySelector>& enemies, const ItemDropRoll& itemDrop,
                               Engine::Vector2 position, bool waveBoss) const {
    GameCoreManager* core = GameCoreManager::Instance();
    if (!core || enemies.empty()) return;
    const std::vector<Engine::Vector2> positions = Positions(position);
    for (size_t i = 0; i < positions.size(); ++i) {
        std::shared_ptr<CharacterInstanceSave> record = EnemyRecord(enemies[i % enemies.size()]);
        // An unknown enemy leaves its place empty; later members keep their kinds, which follow
        // the position index.
        if (!record) continue;
        core->SpawnEnemy(record, "Enemies", GameCoreManager::LayerEnemies, positions[i], itemDrop, waveBoss);
    }
}

}  // namespace GRV::Scripts::Core
