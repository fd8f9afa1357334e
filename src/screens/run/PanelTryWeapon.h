#pragma once
// The trial-weapon panel. A trial-weapon pickup (TryWeaponEvent) makes it offer a weapon two ranks
// above the zone's index: the weapon's icon and rank frame are shown and the run pauses until the
// player touches the game area.
//
// When the player accepts a trial weapon, the panel sets aside the run inventory's weapon slot the
// trial weapon takes the place of; the run manager gives that weapon back once the trial weapon
// expires.
//
// Its video button gives the offered weapon for one day after a rewarded video ("TryWeapon"): with six
// weapons held, the one of the lowest rank (then level) is set aside first. The run plays on once
// the panel has closed after the video.
//
// The listener sits on an object that stays active, so the offer is heard while the panel is hidden.

#include <memory>

#include "combat/boosters/TryWeaponEvent.h"
#include "data/inventory/SlotInventory.h"
#include "engine/Component.h"
#include "engine/EventBus.h"
#include "engine/Handle.h"
#include "engine/ui/Image.h"
#include "framework/ui/UIElement.h"

namespace GRV::Scripts::Core {
class WeaponItem;
}

namespace Quorvale::Scripts::UI {

class PanelTryWeapon : public Engine::Component,
                       public Engine::EventListener<GRV::Scripts::Core::TryWeaponEvent> {
public:
    // The weapon slot set aside for a trial weapon, or none.
    static inline std::shared_ptr<GRV::Scripts::Core::SlotInventory> cacheSlot;

    Engine::Ref<ZentrikEngine::UI::UIElement> panel;  // shown with the offer
    Engine::Ref<Engine::Image> imgIcon;               // the offered weapon's icon
    Engine::Ref<Engine::Image> imgRank;               // its rank frame
    Engine::Ref<Engine::GameObject> blockTouch;       // blocks input while the video runs
    bool TestMode = false;                            // offer the video even when none is ready

    // While the run is playing: picks a random catalogue weapon whose rank is the current zone index
    // + 2, shows it and pauses the run. With no such weapon nothing is offered and the run goes on.
    void OnBusEvent(const GRV::Scripts::Core::TryWeaponEvent& record) override;
    // The game area around the panel was touched: the panel closes and the run plays on.
    void TouchGame();
    // The video button: a rewarded video, then the trial weapon (see OnWatched).
    void WatchADS();
    // SUCCESS: the trial weapon joins the run inventory for one day (price -1, one day left), a
    // weapon set aside first when six are held. Every result closes the panel and resumes the run.
    void OnWatched(int status);
    // The weapon offered last, or none.
    const GRV::Scripts::Core::WeaponItem* OfferedWeapon() const { return offeredWeapon; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    const GRV::Scripts::Core::WeaponItem* offeredWeapon = nullptr;
};

}  // namespace Quorvale::Scripts::UI
