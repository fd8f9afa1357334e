#pragma once
// The run's pause box, opened from the HUD's pause button while Playing. Opening it freezes the
// run (Pause); it shows the three sound switches and the hero's stats, resumes the run, and asks
// before leaving the run for home, in words that depend on the play mode. A tester's field takes
// seconds off the day timer.

#include "engine/Handle.h"
#include "engine/SharedVariable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/ui/UIElement.h"
#include "screens/run/levelup/BoxStats.h"

namespace Quorvale::Scripts::UI {

class BoxPauseGame : public Engine::Component {
public:
    Engine::Ref<Engine::Toggle> toggleSound;
    Engine::Ref<Engine::Toggle> toggleMusic;
    Engine::Ref<Engine::Toggle> toggleVibrate;
    // The shared switches the sound manager applies and stores.
    Engine::BoolVariable* sfx = nullptr;
    Engine::BoolVariable* music = nullptr;
    Engine::BoolVariable* vibrate = nullptr;
    Engine::Ref<GRV::Scripts::Core::BoxStats> boxStats;
    Engine::SharedEvent* newGameEvent = nullptr;  // in the run scene, the HUD's back-home event
    Engine::Ref<ZentrikEngine::UI::UIElement> boxGamePause;
    Engine::FloatVariable* countDown = nullptr;  // the day timer
    Engine::Ref<Engine::Text> timeDecrease;      // seconds to take off, typed by a tester

    // The resume button: back to Playing.
    void CloseBox();
    // Each copies its toggle into its shared switch.
    void ChangeSoundValue();
    void ChangeMusicValue();
    void ChangeVibrateValue();
    void SaveSetting();
    // One stat line per stat of the hero's definition; the list is left as it was when the hero's
    // definition is not found or has no stats.
    void InitBoxStats();
    // The home button: asks first; Yes leaves the run (the state stays Pause), No keeps it paused.
    void ConfirmGotoHome();
    // The tester's button: the day timer less the whole seconds typed (0 for anything else).
    void Hack();

protected:
    void OnEnable() override;

private:
    void InitData();
};

}  // namespace Quorvale::Scripts::UI
