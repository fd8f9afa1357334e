#pragma once
// A projectile that leaves an explosion behind when it dies: the explosion template comes from the
// pool "Bullets", scaled by rangeDamage, at the place of death, fighting for the bomb's owner.

#include "combat/projectiles/Projectile.h"
#include "engine/Template.h"

namespace GRV::Scripts::Core {

class BombProjectile : public Projectile {
public:
    const Engine::Template* mainDamageExplosion = nullptr;  // its root carries a Projectile
    float rangeDamage = 0;                                  // the explosion's scale

    void SetRangeDamage(double range) override;
    void OnDeath() override;
};

}  // namespace GRV::Scripts::Core
