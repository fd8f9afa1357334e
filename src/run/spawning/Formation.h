#pragma once
// A group of enemies requested together around one centre: RandomRadius places countEnemy of them
// in a band inside radius (spread evenly around the centre with spread), Manual one per point of
// its template.

#include <functional>
#include <memory>
#include <vector>

#include "data/items/ItemWithQuantity.h"
#include "engine/Math.h"
#include "run/spawning/EnemySelector.h"

namespace GRV::Scripts::Core {

enum class FormationMode { RandomRadius = 0, Manual = 1 };

// The points of a hand-made formation: offsets from its centre, in order.
struct FormationTemplate {
    std::vector<Engine::Vector2> points;

    template <class V>
    void Fields(V& v) {
        v("points", points);
    }
};

using ItemDropRoll = std::function<std::vector<ItemWithQuantity>()>;

struct Formation {
    Core::FormationMode FormationMode = FormationMode::RandomRadius;
    int countEnemy = 1;
    float radius = 3;
    float radiusThickNess = 1;  // 0..1: the band's width as a fraction of radius, inwards from it
    bool spread = false;
    FormationTemplate formation;

    // Requests the formation's enemies around position, their kinds taken from enemies in turn.
    void SpawnCharacter(const std::vector<EnemySelector>& enemies, const ItemDropRoll& itemDrop,
                        Engine::Vector2 position, bool waveBoss) const;
    // The members' positions around position, in request order; random draws are made here.
    std::vector<Engine::Vector2> Positions(Engine::Vector2 position) const;
    // Member i of a RandomRadius formation, from the formation's base direction b and the member's
    // own draw u inside the unit circle.
    Engine::Vector2 RandomRadiusMember(int i, Engine::Vector2 b, Engine::Vector2 u) const;

    template <class V>
    void Fields(V& v) {
        v("FormationMode", FormationMode);
        v("countEnemy", countEnemy);
        v("radius", radius);
        v("radiusThickNess", radiusThickNess);
        v("spread", spread);
        v("formation", formation);
    }
};

}  // namespace GRV::Scripts::Core

ENGINE_ENUM_NAMES(GRV::Scripts::Core::FormationMode, "RandomRadius", "Manual");
