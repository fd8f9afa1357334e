#pragma once
// The least of the run's between-day screens, so that the HUD's state table has something to open
// and every run goes on from day to day and ends: the revive box declines, and the end-of-run
// screen shows the day and score with its button home. Their full screens (offers, rewards) are
// built on top of these. The level-up box is screens/run/levelup/, the shop screens/run/shop/.

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIElement.h"

namespace Quorvale::Scripts::UI {

// The end-of-run screen: the day reached and the score, and the button that returns home.
class BoxWinLose : public Engine::Component {
public:
    Engine::Ref<Engine::Text> txtTitleOnly;
    Engine::Ref<Engine::Text> txtDay;
    Engine::Ref<Engine::Text> txtScore;
    Engine::Ref<Engine::Text> txtEnemyKill;

protected:
    void OnEnable() override;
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
