#pragma once
// Chain lightning: at Init it links the nearest enemies into a chain of at most countLightning
// actors, each link at most rangeLightning long, draws a line per link and, delayDamage seconds
// later, damages every chained actor once through the damage formula.
//
// Cost: a chain walks the world's actors once per link (countLightning walks), and makes its line
// objects afresh; lightning strikes are rare next to bullets.

#include <vector>

#include "combat/projectiles/Projectile.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Template.h"

namespace GRV::Scripts::Core {

class WorldEntitiesCollection;

class LightningProjectile : public Projectile {
public:
    WorldEntitiesCollection* worldEntity = nullptr;   // the live actors the chain may reach
    const Engine::Template* lineLightning = nullptr;  // one copy per link; it carries a LineAnchor
    float rangeLightning = 0;                         // greatest length of one link
    int countLightning = 3;                           // most actors in the chain
    float delayDamage = 0.1f;                         // seconds between the chain and its damage
    const Engine::Template* hitFeedBack = nullptr;    // made at every actor hit

    LightningProjectile();

    void Init(Character* characterOwner, Weapon* weaponOwner, Engine::EngineObject* spawner) override;
    void SetRangeDamage(double range) override { rangeLightning = float(range); }
    void DestroyObject() override;

    // The chained actors, in chain order, and the line objects of this chain.
    const std::vector<Engine::Ref<Engine::GameObject>>& Entities() const { return entities; }
    const std::vector<Engine::Ref<Engine::GameObject>>& Lines() const { return lines; }

protected:
    // The nearest actor to point within rangeLightning that is neither on the owner's layer nor in
    // the chain already (the first met wins a tie); nullptr when none.
    Engine::GameObject* findCloseThisPoint(Engine::Vector2 point) const;
    void DamageChain();

    std::vector<Engine::Ref<Engine::GameObject>> entities;
    std::vector<Engine::Ref<Engine::GameObject>> lines;
};

}  // namespace GRV::Scripts::Core
