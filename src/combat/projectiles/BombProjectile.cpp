/*
 * Records the blast range as a scale and, on death, leaves a pooled explosion initialised with the
 * bomb's owner and weapon.
 */
#include "combat/projectiles/BombProjectile.h"

#include "engine/Log.h"
#include "engine/Transform.h"
#include "framework/util/GameObjectExtensions.h"

namespace GRV::Scripts::Core {

void BombProjectile::SetRangeDamage(double range) {
    Projectile::SetRangeDamage(range);
    rangeDamage = float(range);
}

void BombProjectile::OnDeath() {
    // Read before the base call, which hands the bomb back to its pool or destroys it.
    const Engine::Vector2 at = transform().position();
    Projectile::OnDeath();
    if (!mainDamageExplosion) return;
    Engine::GameObject* object = GameObjectExtensions::SpawnFromPool(*mainDamageExplosion, "Bullets", 10);
    if (!object) return;
    Projectile* explosion = object->GetComponent<Projectile>();
    if (!explosion) {
        Engine::Log::Warning("BombProjectile '", gameObject().name(), "': the explosion template '",
                             mainDamageExplosion->name(), "' has no Projectile");
        return;
    }
    // The id defaults to 0, which counts as a carrying particle; -1 makes DestroyObject skip the
    // detaching.
    explosion->ParticleID = -1;
    object->transform().SetLocalScale({rangeDamage, rangeDamage});
    object->transform().SetPosition(at);
    explosion->Init(owner(), weaponOwner(), this);
}

}  // namespace GRV::Scripts::Core
