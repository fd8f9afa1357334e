#pragma once
// One wave entry of a day: at its time after the waves start it requests one enemy (or one
// formation) loopCount times, durationLoop apart, at a random distance from the hero within its
// ring. Every request builds (or reuses) its enemy records and rolls its own drops.

#include <array>
#include <memory>
#include <vector>

#include "data/inventory/CharacterInstanceSave.h"
#include "engine/Math.h"
#include "run/spawning/EnemySelector.h"
#include "run/spawning/Formation.h"
#include "run/spawning/ItemDropGroup.h"

namespace GRV::Scripts::Core {

// The id of every wave sequence: they are paused, played and killed together by it.
inline constexpr const char* SpawnEnemyTween = "SpawnEnemy";

// The rings of a day: [R2, R3, R4, sizeMap]; a wave entry's Radius 1..4 picks one.
using RadiusArray = std::array<Engine::Vector2, 4>;

struct PositionSpawnInMap {
    bool waveBoss = false;
    float time = 0;
    int Radius = 1;     // 1..4
    int loopCount = 1;  // -1: without end
    float durationLoop = 1;
    bool singleEntity = true;
    Core::Formation formation;
    std::vector<EnemySelector> enemyIDs;
    std::vector<ItemDropGroup> dropItemsPerEntity;

    // Starts this entry's repeating requests (a "SpawnEnemy" sequence on scaled time).
    void SpawnCharacter(const RadiusArray& radiusArray) const;
    // One request: the enemy or formation at a position around the hero.
    void Request(const RadiusArray& radiusArray) const;
    // A random offset from the hero within the entry's ring.
    Engine::Vector2 GetPosRadius(const RadiusArray& radiusArray) const;
    // The (min, max) of the ring's distance limit: for Radius 4 (the map) the map's height up to
    // its larger side.
    Engine::Vector2 RingOf(const RadiusArray& radiusArray) const;
    // A fresh drop roll over dropItemsPerEntity.
    std::vector<ItemWithQuantity> GetItemDrop() const;

    // A boss is placed at least this far from the hero, redrawing at most MaxBossRedraws times.
    static constexpr float BossMinDistance = 10;
    static constexpr int MaxBossRedraws = 999;
    // The boss position: the first draw at least BossMinDistance from hero, else the last of
    // MaxBossRedraws + 1 draws.
    Engine::Vector2 BossPosition(Engine::Vector2 hero, const RadiusArray& radiusArray) const;

    template <class V>
    void Fields(V& v) {
        v("waveBoss", waveBoss);
        v("time", time);
        v("Radius", Radius);
        v("loopCount", loopCount);
        v("durationLoop", durationLoop);
        v("singleEntity", singleEntity);
        v("formation", formation);
        v("enemyIDs", enemyIDs);
        v("dropItemsPerEntity", dropItemsPerEntity);
    }
};

// The record of an enemy for a request: the first waiting record of the run manager with its id,
// re-levelled, else a new one with the enemy's stats and weapons. Nothing for an unknown enemy.
std::shared_ptr<CharacterInstanceSave> EnemyRecord(const EnemySelector& selector);

}  // namespace GRV::Scripts::Core
