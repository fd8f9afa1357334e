#pragma once
// The least of the run's between-day screens, so that the HUD's state table has something to open
// and every run goes on from day to day: the level-up box hands over to the shop and the shop's
// continue button starts the next day. Their full screens (cards, offers) are built on top of these.
// The revive box and the end-of-run screen are in revive/ and end/.

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIElement.h"

namespace GRV::Scripts::Core {

// The LevelUp state's box. With no stat cards to offer yet, every opening hands over to the shop.
class BoxLevelUp : public Engine::Component {
public:
    // Wait 2000 ms of real time, then set the run state to Upgrade.
    void ChangeStateUpgrade();

protected:
    void OnEnable() override { ChangeStateUpgrade(); }

private:
    Engine::Routine HandOver();
};

}  // namespace GRV::Scripts::Core

namespace Quorvale::Scripts::UI {

// The in-run shop's panel: its continue button ends the visit and starts the next day.
class PanelUpgrade : public Engine::Component {
public:
    // Close the panel, raise the day, set PrePlay, keep the hero's health share, save.
    void ContinueGame();
};

}  // namespace Quorvale::Scripts::UI
