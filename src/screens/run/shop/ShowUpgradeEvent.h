#pragma once
// Sent on the event bus by the in-run shop after a bought weapon went into a new slot and the
// lucky-upgrade offer may be made for it: the weapon list's row of that weapon.

namespace Quorvale::Scripts::UI {

class SlotWeaponInventoryBehaviour;

struct ShowUpgradeEvent {
    SlotWeaponInventoryBehaviour* slot = nullptr;  // valid during the delivery
};

}  // namespace Quorvale::Scripts::UI
