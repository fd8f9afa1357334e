#pragma once
// The trial-weapon panel. When the player accepts a trial weapon, the panel sets aside the run
// inventory's weapon slot the trial weapon takes the place of; the run manager gives that weapon
// back once the trial weapon expires.

#include <memory>

#include "data/inventory/SlotInventory.h"
#include "engine/Component.h"

namespace Quorvale::Scripts::UI {

class PanelTryWeapon : public Engine::Component {
public:
    // The weapon slot set aside for a trial weapon, or none.
    static inline std::shared_ptr<GRV::Scripts::Core::SlotInventory> cacheSlot;
};

}  // namespace Quorvale::Scripts::UI
