#pragma once
// What a Health tells the components on its own object: the actor itself, an enemy's drop handler,
// a projectile. Found once when the Health is set up.

namespace GRV::Scripts::Core {

class Character;
class Weapon;

class IHeathController {
public:
    virtual ~IHeathController() = default;
    virtual void OnDeath() = 0;
    virtual void OnRevive() = 0;
    // Told on every change, a change of 0 included; the causes may be empty.
    virtual void OnChangeHeath(double before, double after, Character* characterCause,
                               Weapon* weaponCause) = 0;
};

}  // namespace GRV::Scripts::Core
