#pragma once
// What emitted a projectile and wants to hear when it ends: projectile weapons detach it from their
// particle dispatcher and tell their own listeners. An emitter that is a plain scene object needs
// none of this; the projectile detaches itself from the dispatcher it finds there.

namespace GRV::Scripts::Core {

class Projectile;

class IProjectileSpawner {
public:
    virtual ~IProjectileSpawner() = default;
    virtual void OnDestroyProjectile(Projectile& projectile) = 0;
};

}  // namespace GRV::Scripts::Core
