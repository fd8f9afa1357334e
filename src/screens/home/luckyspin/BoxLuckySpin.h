#pragma once
// The lucky wheel box: a number of spins per 24-hour window (free spins first, then spins paid by a
// rewarded video). A spin picks a slice by weight from the game configuration's spin settings,
// turns the wheel widget onto it and grants its prize (an item into the account inventory, or
// pieces of a character); every spin counts toward a milestone character granted once the lifetime
// spins reach the configured count.
//
// Saved: "LastTimeRoll" (the window's start, device clock; deleted when the countdown ends while
// the box is open), "RollCountToday" (spins left, read by the home badge), "TotalLuckyRolled". The
// window is measured on the device's local clock; the countdown text runs on the game clock. From a
// spin's start to its finish the box holds boosterFPS one higher.

#include <functional>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Handle.h"
#include "engine/SharedVariable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Engine {
class ParticleSystem;
}

namespace GRV::Scripts::Core {
struct SpinSetting;
}

namespace Quorvale::Scripts::UI::LuckySpin {

class SpinWheelManager;

class BoxLuckySpin : public Engine::Component {
public:
    // The performance-booster counter; when not set, the shared variable "boosterFPS".
    Engine::IntVariable* boosterFPS = nullptr;
    Engine::Ref<Engine::Text> txtCountRoll, txtCountDown, textProcessMainReward, nameReward;
    Engine::Ref<Engine::Button> claimedMainRewardLayer, btnSpinFree, btnSpinWatchADS;
    Engine::Ref<Engine::Image> fillProcessMainReward;
    Engine::Ref<Engine::Image> characterReward;  // the milestone character's picture
    Engine::Ref<Engine::GameObject> blockTouch;  // over the box while a spin runs
    Engine::Ref<Engine::ParticleSystem> winParticle, loseParticle;
    Engine::Ref<SpinWheelManager> spin;  // on the same object

    // The device's local clock (stored stamps, the window test) and the game clock (the countdown).
    std::function<Engine::DateTime()> localNow = [] { return Engine::DateTime::Now(); };
    std::function<Engine::DateTime()> gameNow;  // empty: the app data manager's clock

    // The free spin button's action, and the continuation of a watched video.
    void StartSpin();
    // The video spin button's action.
    void StartSpinWatchADS();
    // Recomputes the window and the counts and redraws; `immediately` sets the progress at once and
    // grants a milestone character that was earned but is missing (without a panel).
    void UpdateView(bool immediately);
    // The wheel's finish: grants the slice's prize.
    void OnFinishRoll(int index);
    void LogEventCloud(int countTime);

    int spinsLeft() const { return countRoll; }
    int totalSpins() const { return totalCountRoll; }
    bool countdownShown() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    const GRV::Scripts::Core::SpinSetting* Settings() const;
    int PickSlice() const;
    void CheckMainReward();
    bool OwnsMainReward() const;
    void PostDialog(const std::string& key) const;
    void SetBlocker(bool shown);
    void ChangeBooster(int by);
    void StopWaitingForVideo();

    // A video request answered by neither a reward nor a refusal: the network's closed notice,
    // then a short wait for a late reward, ends it as declined.
    bool waitingVideo_ = false;
    double videoClosedAt_ = -1;  // real seconds since start-up
    uint32_t closedListener_ = 0;

    int countRoll = 0;
    Engine::DateTime lastRollTime;
    int totalCountRoll = 0;
    uint32_t finishListener_ = 0;
    bool listening_ = false;
    int boosterHeld_ = 0;  // how much of boosterFPS this box holds raised
};

}  // namespace Quorvale::Scripts::UI::LuckySpin
