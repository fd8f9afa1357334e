#pragma once
// Raised on the event bus when a trial-weapon pickup takes effect; the run screens' trial-weapon
// panel hears it and offers a weapon to try.

namespace GRV::Scripts::Core {

struct TryWeaponEvent {};

}  // namespace GRV::Scripts::Core
