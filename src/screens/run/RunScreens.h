#pragma once
// The least of the run's between-day screens, so that the HUD's state table has something to open
// and every run goes on from day to day and ends: the level-up box hands over to the shop, the
// shop's continue button starts the next day and the revive box declines. Their full screens
// (cards, offers, the video revive) are built on top of these. The end-of-run screen is in end/.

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

namespace Quorvale::Scripts::UI::Revive {

// The Revive state's box. With no rewarded revive offered yet, every opening declines at once.
class BoxRevive : public Engine::Component {
public:
    // Close the box and start the loss 500 ms later.
    void NoThanks();

protected:
    void OnEnable() override { NoThanks(); }

private:
    static Engine::Routine OnLoseGame(float seconds);
};

}  // namespace Quorvale::Scripts::UI::Revive
