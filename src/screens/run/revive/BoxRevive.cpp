/*
 * Gives the player a limited time to bring the hero back by watching a rewarded video. The
 * countdown runs on unscaled time, and choosing the video stops it. A successful video revives the
 * hero first; the notice that the ad has closed then closes the box and resumes play. Running out
 * of time, declining, or confirming that no video is available loses the run. Both endings set
 * _ended, so whichever comes first decides and later callbacks do nothing.
 */
#include "screens/run/revive/BoxRevive.h"

#include <algorithm>
#include <functional>

#include "data/config/GameConfig.h"
#include "data/config/VariablesAndEventsRegister.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/TextFormat.h"
#include "engine/Time.h"
#include "engine/Trace.h"
#include "platform/AdNetwork.h"
#include "run/actors/Character.h"
#include "run/core/GameCoreManager.h"
#include "screens/run/dialog/DialogNotificationDataSo.h"
#include "services/QMXIAPManager.h"
#include "services/QMXManager.h"
#include "services/QmxLogEventData.h"

namespace Quorvale::Scripts::UI::Revive {

using GRV::Scripts::Core::GameCoreManager;
using GRV::Scripts::Core::GameState;
using GRV::Scripts::Core::VariablesAndEventsRegister;

namespace {

// The waits after the box has closed run on the run manager's object: the box's own routines stop
// with its panel.
Engine::Routine AfterRealtime(float seconds, std::function<void()> action) {
    // The action is a by-value parameter, so it is kept in the routine's frame until the wait is
    // over.
    co_await Engine::WaitForSecondsRealtime(seconds);
    action();
}

void Later(float seconds, std::function<void()> action) {
    // Without a run manager the action is dropped.
    if (GameCoreManager* core = GameCoreManager::Instance())
        core->StartCoroutine(AfterRealtime(seconds, std::move(action)));
}

}  // namespace

// Every flag and timer is reset here, because one box object can be opened more than once.
void BoxRevive::OnEnable() {
    if (!_uiElement) _uiElement = GetComponent<ZentrikEngine::UI::UIElement>();
    const GRV::Scripts::Core::GameConfig* config = GRV::Scripts::Core::GameConfig::Instance();
    const float reviveTime = config ? config->reviveTime : 5.0f;
    // The countdown animation lasts one second less than the timer, and never below 0: a revive
    // time of 5 gives 4 s, and 0.5 gives 0 s.
    if (countdownTween) countdownTween->duration = std::max(0.0f, reviveTime - 1);
    if (countdownTween) countdownTween->Play();
    _timeCountDown = reviveTime;
    _canCountDown = true;
    // The decline panel appears halfway: after 2.5 s of a 5 s countdown.
    _timeCountDownShowNoThanks = reviveTime * 0.5f;
    _canShowNoThanks = true;
    _isChooseRevive = false;
    _mainPlayAlive = false;
    _ended = false;
    if (btnRevive) btnRevive->SetInteractable(true);
    if (txtCountdown) txtCountdown->SetText(Engine::TextFormat::Format("{0}", int(_timeCountDown)));
    Engine::Ref<BoxRevive> self(this);
    closedListener_ = Platform::AdNetwork::onRewardedVideoAdClosed.AddListener([self] {
        if (self) self->OnRewardComplete();
    });
    listeningClosed_ = true;
}

void BoxRevive::OnDisable() {
    // The flag keeps a listener that was never added from being removed.
    if (listeningClosed_) Platform::AdNetwork::onRewardedVideoAdClosed.RemoveListener(closedListener_);
    listeningClosed_ = false;
}

void BoxRevive::Update() {
    if (!_canCountDown) return;
    const float delta = Engine::Time::unscaledDeltaTime();
    if (_timeCountDown > 0) {
        // The number is cut to whole seconds, so 4.9 shows as 4. The frame that takes the timer to
        // 0 or below does not end the box; the next one does, through the else branch.
        _timeCountDown -= delta;
        if (txtCountdown) txtCountdown->SetText(Engine::TextFormat::Format("{0}", int(_timeCountDown)));
    } else {
        _timeCountDown = 0;
        _canCountDown = false;
        if (txtCountdown) txtCountdown->SetText("0");
        CloseBox();
        if (!_isChooseRevive) OnLoseGame(500);
        return;
    }
    // The button is shut for the last half second, so a video cannot be started just as the time
    // runs out.
    if (_timeCountDown <= 0.5f && btnRevive) btnRevive->SetInteractable(false);
    if (_canShowNoThanks) {
        _timeCountDownShowNoThanks -= delta;
        if (_timeCountDownShowNoThanks <= 0) {
            _canShowNoThanks = false;
            if (noThanksPanel) noThanksPanel->show();
        }
    }
}

void BoxRevive::WatchVideoToRevive() {
    if (_ended || _isChooseRevive) return;
    _isChooseRevive = true;
    _mainPlayAlive = false;
    // With the countdown stopped, time can no longer lose the run while the video plays. From here
    // the ending comes from the ad callbacks, the dialog or NoThanks.
    _canCountDown = false;
    if (btnRevive) btnRevive->SetInteractable(false);
    if (QMXAdsManager::IsRewardAdsReady("Default")) {
        if (QMXManager* hub = QMXManager::InstanceRaw()) {
            Engine::Ref<BoxRevive> self(this);
            hub->ShowVideoRewards(
                [self](ShowAdsStatus status) {
                    if (self) self->CallBackVideoToRevive(status);
                },
                false, "revive", this);
        } else {
            PostNoVideoDialog();
        }
    } else {
        PostNoVideoDialog();
    }
    // The choice is logged whether or not a video was available.
    LogEventRevive();
}

void BoxRevive::CallBackVideoToRevive(ShowAdsStatus status) {
    if (_ended) return;
    switch (status) {
        case ShowAdsStatus::SUCCESS: {
            // The revive has to come before OnRewardComplete, which reads _mainPlayAlive to choose
            // between resuming and losing.
            OnRevive();
            const QMXIAPManager* store = QMXIAPManager::InstanceRaw();
            // Ad removal bought: the reward came without a video, so no closed notice follows.
            if (!store || !store->ShowingAds()) OnRewardComplete();
            break;
        }
        case ShowAdsStatus::SKIPPED:
        case ShowAdsStatus::TIME_OUT:
            PostNoVideoDialog();
            break;
        default:
            Engine::Log::Error("BoxRevive: ad result out of range: status = ", int(status));
            break;
    }
}

void BoxRevive::OnRevive() {
    GameCoreManager* core = GameCoreManager::Instance();
    GRV::Scripts::Core::Character* hero = core ? core->MainPlayer() : nullptr;
    if (!hero) {
        Engine::Log::Error("BoxRevive: no hero to revive");
        return;
    }
    // The old controllers are cleared before the revive, so that any controller the revive adds is
    // kept.
    hero->statsInstance.clear();
    // Revive brings the hero back at the world origin with half its health and gives it its 2 s of
    // immortality (a timed controller on scaled time, so the 2 s begin when play resumes).
    core->Revive(hero, "Player", GameCoreManager::LayerPlayer);
    // The result is read from the hero itself, so a revive that leaves it dead ends as a loss.
    _mainPlayAlive = !hero->IsDead();
}

void BoxRevive::OnRewardComplete() {
    if (_ended) return;
    CloseBox();
    // This is also the path of a video closed without a reward: _mainPlayAlive is still false, so
    // the run is lost.
    if (!_mainPlayAlive) {
        OnLoseGame(500);
        return;
    }
    // Set before the wait, so nothing can lose the run during the half second before play resumes.
    _ended = true;
    if (Engine::Trace::Enabled()) Engine::Trace::Event("reviveBox", {{"result", "revived"}});
    Later(0.5f, [] {
        VariablesAndEventsRegister* reg = VariablesAndEventsRegister::Instance();
        if (reg && reg->gameState) reg->gameState->SetValue(GameState::Playing);
        Engine::Time::SetTimeScale(1);
        if (GameCoreManager* core = GameCoreManager::Instance()) core->ResumeSpawnEnemyWhenRevive();
    });
}

void BoxRevive::NoThanks() {
    if (_ended) return;
    CloseBox();
    _canCountDown = false;
    OnLoseGame(500);
}

// The first ending wins, so a repeated call does not report a second loss. The division is in
// floating point: 500 gives 0.5 s, where whole numbers would give 0.
void BoxRevive::OnLoseGame(int ms) {
    if (_ended) return;
    _ended = true;
    if (Engine::Trace::Enabled()) Engine::Trace::Event("reviveBox", {{"result", "lost"}});
    Later(ms / 1000.0f, [] {
        if (GameCoreManager* core = GameCoreManager::Instance()) core->OnGameLose();
    });
}

void BoxRevive::PostNoVideoDialog() {
    VariablesAndEventsRegister* reg = VariablesAndEventsRegister::Instance();
    // With no way to show the dialog nobody could confirm it, so the run is lost at once instead
    // of leaving the box waiting with its countdown stopped.
    if (!reg || !reg->dialogNotificationDataSoVariable) {
        CloseBox();
        OnLoseGame(500);
        return;
    }
    auto request = std::make_shared<Quorvale::Scripts::UI::Popup::DialogNotificationDataSo>();
    request->content = Engine::Localization::Translate("des/txt_no_video_available");
    Engine::Ref<BoxRevive> self(this);
    // The loss waits for the player's confirmation, and does nothing if the box no longer exists.
    request->ConfirmAction = [self] {
        if (!self) return;
        self->CloseBox();
        self->OnLoseGame(500);
    };
    reg->dialogNotificationDataSoVariable->SetValue(request);
}

void BoxRevive::LogEventRevive() {
    VariablesAndEventsRegister* reg = VariablesAndEventsRegister::Instance();
    if (!reg || !reg->logCloudEventString) return;
    // Missing variables are logged as zone 0 and day 1.
    const int zone = reg->currentZoneLevel ? reg->currentZoneLevel->Value() : 0;
    const int day = reg->currentLevel ? reg->currentLevel->Value() : 1;
    reg->logCloudEventString->SetValue(ZentrikEngine::QMXManager::QmxLogEventData::Revival(zone, day));
}

void BoxRevive::CloseBox() {
    // The active check makes repeated calls harmless, as several endings may each try to close the
    // box.
    if (_uiElement && gameObject().activeSelf()) _uiElement->close();
}

}  // namespace Quorvale::Scripts::UI::Revive
