/*
 * Runs the lucky spin box: it counts the spins left in a 24 hour window, draws a prize, turns the
 * wheel and grants what it stops on. A spin goes through StartSpin, either directly or after a
 * rewarded video, and ends in OnFinishRoll when the wheel reports its slice. The saved keys hold
 * the real counts; UpdateView rebuilds the counters, labels and buttons from them, so a key has to
 * be written before it is called. Update ends the window and gives up on videos closed without a
 * reward. The touch blocker and the raised frame rate span these steps, and each way out has to
 * release them.
 */
#include "screens/home/luckyspin/BoxLuckySpin.h"

#include <algorithm>

#include "data/GameManager.h"
#include "data/config/GameConfig.h"
#include "data/config/VariablesAndEventsRegister.h"
#include "data/save/SaveKeys.h"
#include "engine/Asset.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/TextFormat.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/particles/ParticleSystem.h"
#include "framework/game_util/GRVUltis.h"
#include "platform/AdNetwork.h"
#include "screens/home/common/HomeGrants.h"
#include "screens/home/wheel/SpinWheelManager.h"
#include "services/QMXAdsManager.h"
#include "services/QMXManager.h"
#include "services/QmxLogEventData.h"

namespace Quorvale::Scripts::UI::LuckySpin {

namespace {

namespace Keys = SoScript::SaveData::SaveKeys;
using GRV::Scripts::Core::GameConfig;
using GRV::Scripts::Core::GameManager;
using GRV::Scripts::Core::GRVUltis;
using GRV::Scripts::Core::SpinSetting;
using GRV::Scripts::Core::VariablesAndEventsRegister;
using Popup::DialogCanvasType;
using Popup::DialogNotificationDataSo;

// The window starts at its first spin, not at midnight. Update measures the same length with
// AddDays(1), so the two have to change together.
constexpr double kWindowSeconds = 86400;
// How long a closed video may still send its reward before the spin counts as declined.
constexpr double kLateRewardSeconds = 0.5;

SoScript::SaveData::MainGameData* MainData() {
    auto* reg = VariablesAndEventsRegister::Instance();
    return reg && reg->mainGameSaveData ? reg->mainGameSaveData->Value().get() : nullptr;
}

void SaveMain() {
    if (GameManager* manager = GameManager::InstanceRaw()) manager->SaveMainData();
}

// Without the variable the request is dropped, and its ConfirmAction with it.
void PostRequest(std::shared_ptr<DialogNotificationDataSo> request) {
    auto* reg = VariablesAndEventsRegister::Instance();
    if (reg && reg->dialogNotificationDataSoVariable)
        reg->dialogNotificationDataSoVariable->SetValue(request);
}

}  // namespace

const SpinSetting* BoxLuckySpin::Settings() const {
    const GameConfig* config = GameConfig::Instance();
    return config ? &config->spinSetting : nullptr;
}

void BoxLuckySpin::Awake() {
    if (!spin) spin = gameObject().GetComponent<SpinWheelManager>();
    // The variable is shared by its asset name. When none is found, one is added under that name
    // so that later lookups get the same object.
    if (!boosterFPS) {
        boosterFPS = dynamic_cast<Engine::IntVariable*>(Engine::Assets::Find("boosterFPS"));
        if (!boosterFPS)
            boosterFPS = static_cast<Engine::IntVariable*>(
                Engine::Assets::Add(std::make_unique<Engine::IntVariable>(), "boosterFPS"));
    }
}

void BoxLuckySpin::OnEnable() {
    SetBlocker(false);
    UpdateView(true);
    const SpinSetting* settings = Settings();
    if (spin && settings) {
        // The shorter of the two lists sets the limit, so a wheel with too few or too many slices
        // is still labelled without reading past either. StartSpin later refuses to spin such a
        // wheel if its items differ in number from the settings.
        const size_t count = std::min(spin->slices.size(), settings->slices.size());
        for (size_t i = 0; i < count; ++i) {
            Engine::GameObject* slice = spin->slices[i].Get();
            if (!slice) continue;
            std::vector<Engine::Text*> texts = slice->GetComponentsInChildren<Engine::Text>(true);
            // The order of the text components in the slice matters: the first gets the outer
            // text, the second the inner one.
            if (texts.size() > 0) texts[0]->SetText(settings->slices[i].outString.Value());
            if (texts.size() > 1) texts[1]->SetText(settings->slices[i].insideString.Value());
            if (auto* picture = slice->GetComponentInChildren<Engine::Image>(true))
                if (settings->slices[i].Icon) picture->sprite = settings->slices[i].Icon->ToShapeSprite();
        }
    }
    // The flag keeps a single listener on the wheel. A second one would run OnFinishRoll twice and
    // grant the prize twice.
    if (spin && !listening_) {
        Engine::Ref<BoxLuckySpin> self(this);
        finishListener_ = spin->_onFinishSpin.AddListener([self](int index) {
            if (self) self->OnFinishRoll(index);
        });
        listening_ = true;
    }
}

void BoxLuckySpin::OnDisable() {
    if (listening_ && spin) spin->_onFinishSpin.RemoveListener(finishListener_);
    listening_ = false;
    StopWaitingForVideo();
    SetBlocker(false);
    // A box closed in the middle of a spin (a scene change) does not keep the frame rate raised.
    ChangeBooster(-boosterHeld_);
}

// This is more than a display question: a visible countdown means that a window is running.
// StartSpin uses it to decide whether to save a new start time, and Update to decide whether to
// tick. It looks at the same object UpdateView switches, so hiding that object elsewhere would
// change how spins are counted.
bool BoxLuckySpin::countdownShown() const {
    if (!txtCountDown) return false;
    Engine::Transform* parent = txtCountDown->transform().parent();
    return parent ? parent->gameObject().activeSelf() : txtCountDown->gameObject().activeSelf();
}

// The flag is true when the box opens: the bar then jumps to its value instead of sliding, and a
// main reward still owed is unlocked.
void BoxLuckySpin::UpdateView(bool immediately) {
    const SpinSetting* settings = Settings();
    if (!settings) {
        Engine::Log::Error("BoxLuckySpin: no game configuration with spin settings");
        return;
    }
    lastRollTime = Engine::DateTime::MinValue();
    const GRV::Scripts::Core::CharacterItem* mainReward = settings->characterMainReward.Get();
    if (mainReward) {
        if (characterReward) characterReward->sprite = mainReward->skeletonData.ToShapeSprite();
        if (nameReward) nameReward->SetText(mainReward->Name());
    }
    // With 1 free and 5 video spins, full is 6. At 6 the button reads FREE; after one spin 5 are
    // left, the label reads 5/5, the video button takes over and the countdown appears. At 0 the
    // video button is shown but cannot be pressed.
    const int full = settings->rollFreeInDay + settings->rollWatchInDay;
    countRoll = full;
    totalCountRoll = Keys::TotalLuckyRolled.Get();

    // The total is saved when a spin starts, but CheckMainReward runs only after it ends. A player
    // who quits in between gets the character here, the next time the box opens.
    if (immediately && mainReward && totalCountRoll >= settings->countRollToClaim && !OwnsMainReward())
        GRVUltis::UnlockCharacter(mainReward->ID, false);

    if (std::optional<Engine::DateTime> last = Keys::LastTimeRoll.Get()) {
        lastRollTime = *last;
        // Outside the window the count stays full. Inside it, a missing saved count is read as the
        // free spins being used up.
        if ((localNow() - lastRollTime).TotalSeconds() < kWindowSeconds)
            countRoll = Keys::RollCountToday.Get().value_or(settings->rollWatchInDay);
    }

    if (textProcessMainReward)
        textProcessMainReward->SetText(
            Engine::TextFormat::Format("{0}/{1}", totalCountRoll, settings->countRollToClaim));
    // The total goes on growing past the goal, so the bar is clamped while the label is not: 12
    // spins towards 10 show 12/10 and a full bar. A goal of 0 counts as reached and avoids the
    // division.
    const float progress =
        settings->countRollToClaim > 0
            ? std::clamp(float(totalCountRoll) / float(settings->countRollToClaim), 0.0f, 1.0f)
            : 1.0f;
    if (fillProcessMainReward) {
        if (immediately) {
            fillProcessMainReward->SetFillAmount(progress);
        } else {
            // The tween may outlast the image, so both functions test the handle on each call.
            Engine::Ref<Engine::Image> fill(fillProcessMainReward.Get());
            Engine::Tween::To([fill] { return fill ? fill->fillAmount() : 0.0f; },
                              [fill](float v) {
                                  if (fill) fill->SetFillAmount(v);
                              },
                              progress, 0.2f)
                .SetTarget(this);
        }
    }

    if (txtCountDown) {
        Engine::Transform* group = txtCountDown->transform().parent();
        Engine::GameObject& shown = group ? group->gameObject() : txtCountDown->gameObject();
        shown.SetActive(countRoll < full);
    }
    if (claimedMainRewardLayer) claimedMainRewardLayer->SetInteractable(!OwnsMainReward());

    const bool free = countRoll > settings->rollWatchInDay;
    if (txtCountRoll)
        txtCountRoll->SetText(
            free ? std::string("FREE")
                 : Engine::TextFormat::Format("{0}/{1}", countRoll, settings->rollWatchInDay));
    if (btnSpinFree) btnSpinFree->gameObject().SetActive(free);
    if (btnSpinWatchADS) btnSpinWatchADS->gameObject().SetActive(!free);
    Engine::Button* start = free ? btnSpinFree.Get() : btnSpinWatchADS.Get();
    // The wheel is given whichever start button is visible now, so this has to follow each switch
    // between free and video.
    if (spin) spin->startButton = start;
    if (start) start->SetInteractable(countRoll > 0);
    SaveMain();
}

// An unknown configuration, reward or save counts as not owned.
bool BoxLuckySpin::OwnsMainReward() const {
    const SpinSetting* settings = Settings();
    const auto* main = MainData();
    if (!settings || !settings->characterMainReward || !main) return false;
    const std::string& id = settings->characterMainReward->ID;
    return std::any_of(main->listCharacter.begin(), main->listCharacter.end(),
                       [&](const auto& owned) { return owned.characterId == id; });
}

// Draws a slice in proportion to its weight. With weights 10, 30 and 60 and r = 35, the running
// sums are 10 and then 40, so slice 1 is picked. The strict comparison makes the loop pass over
// slices of weight 0. Slice 0 is the fallback when no sum exceeds r, as when r equals the total.
// The caller has to make sure that settings exist.
int BoxLuckySpin::PickSlice() const {
    const SpinSetting* settings = Settings();
    float total = 0;
    for (const auto& slice : settings->slices) total += slice.weight;
    const float r = Engine::Random::Range(0.0f, total);
    float sum = 0;
    for (size_t i = 0; i < settings->slices.size(); ++i) {
        sum += settings->slices[i].weight;
        if (sum > r) return int(i);
    }
    return 0;
}

void BoxLuckySpin::StartSpin() {
    const SpinSetting* settings = Settings();
    if (countRoll < 1 || !settings) {
        // The video path has already put the blocker up, so a refusal has to take it down again.
        SetBlocker(false);
        return;
    }
    if (settings->slices.empty() || !spin || spin->items.size() != settings->slices.size()) {
        // The wheel must show the configured slices, or the prize would not be what stops under the
        // pointer; no spin is counted.
        Engine::Log::Error("BoxLuckySpin: the wheel has ", spin ? spin->items.size() : 0,
                           " slices but the spin settings ", settings->slices.size());
        SetBlocker(false);
        return;
    }
    SetBlocker(true);
    // The prize is drawn and the spin is saved before the wheel moves, so quitting in the middle
    // still uses up the spin.
    const int index = PickSlice();
    ++totalCountRoll;
    ChangeBooster(+1);
    // Only the first spin of a window saves the start time. This has to come before UpdateView,
    // which needs that time to accept the reduced count and which shows the countdown.
    if (!countdownShown()) Keys::LastTimeRoll.Set(localNow());
    // The member is not lowered here; UpdateView reads the new value back from the key. From 6 it
    // saves 5, and countRoll becomes 5 there.
    Keys::RollCountToday.Set(countRoll - 1);
    Keys::TotalLuckyRolled.Set(totalCountRoll);
    UpdateView(false);
    LogEventCloud(totalCountRoll);
    spin->OnSpinButtonClick(index);
}

void BoxLuckySpin::StartSpinWatchADS() {
    if (countRoll <= 0) return;
    auto* hub = ::QMXManager::InstanceRaw();
    if (!hub || !QMXAdsManager::IsRewardAdsReady("Default")) {
        PostDialog("des/txt_no_video_available");
        return;
    }
    SetBlocker(true);
    Engine::Ref<BoxLuckySpin> self(this);
    // This removes a close listener left from an earlier video, so that only one is registered.
    StopWaitingForVideo();
    waitingVideo_ = true;
    // The close may arrive before the reward, so it only notes the time, and only for the first
    // close. Update does the refusing: closed at 12.0 seconds, a reward at 12.3 still spins, while
    // silence until 12.5 counts as declined.
    closedListener_ = Platform::AdNetwork::onRewardedVideoAdClosed.AddListener([self] {
        if (self && self->waitingVideo_ && self->videoClosedAt_ < 0)
            self->videoClosedAt_ = Engine::Time::realtimeSinceStartup();
    });
    hub->ShowVideoRewards(
        [self](QMXAdsManager::ShowAdsStatus status) {
            if (!self) return;
            // Waiting ends first, or Update could still report a failure during the spin. On
            // success the blocker stays up, and StartSpin takes it over.
            self->StopWaitingForVideo();
            if (status == QMXAdsManager::ShowAdsStatus::SUCCESS) {
                self->StartSpin();
            } else {
                self->SetBlocker(false);
                self->PostDialog("des/txt_watch_video_failure");
            }
        },
        false, "LuckySpin", this);
}

void BoxLuckySpin::OnFinishRoll(int index) {
    const SpinSetting* settings = Settings();
    // The boost and the blocker are released before any of the returns below, so a missing prize
    // cannot leave the screen locked.
    ChangeBooster(-1);
    SetBlocker(false);
    if (!settings || index < 0 || size_t(index) >= settings->slices.size()) return;
    const SpinSetting::SpinItem& slice = settings->slices[size_t(index)];
    // A losing slice shows no prize dialog, so the main reward check and the refresh run at once.
    // For a prize they wait until the player confirms.
    if (slice.empty) {
        if (loseParticle) loseParticle->Play();
        CheckMainReward();
        UpdateView(false);
        return;
    }
    const GRV::Scripts::Core::BaseItem* item = slice.reward.item.Get();
    auto* main = MainData();
    if (!item || !main) {
        if (!item)
            Engine::Log::Error("BoxLuckySpin: slice ", index, " has no prize item; nothing is granted");
        return;
    }
    if (slice.characterPieces)
        Home::AddCharacterPieces(*main, item->ID, slice.reward.quantity);
    else
        main->inventory->AddItem(*item, slice.reward.quantity);
    if (winParticle) winParticle->Play();

    auto request = std::make_shared<DialogNotificationDataSo>();
    request->dialogCanvasType = DialogCanvasType::IapReward;
    request->listIapBoughtSuccessData =
        std::vector<Popup::IapBoughtSuccessData>{{.icon = item->Icon(), .quantity = slice.reward.quantity}};
    Engine::Ref<BoxLuckySpin> self(this);
    // The dialog may outlive the box, so the action holds a handle and tests it.
    request->ConfirmAction = [self] {
        if (!self) return;
        self->CheckMainReward();
        self->UpdateView(false);
    };
    PostRequest(request);
}

// This holds for each finished spin once the goal is reached, not just for the one that reaches
// it, and unlike UpdateView it does not ask whether the character is owned.
void BoxLuckySpin::CheckMainReward() {
    const SpinSetting* settings = Settings();
    if (settings && settings->characterMainReward && totalCountRoll >= settings->countRollToClaim)
        GRVUltis::UnlockCharacter(settings->characterMainReward->ID, true);
}

// Can be called when nothing is waiting: a listener id of 0 means none, and a close time of -1
// means not closed yet.
void BoxLuckySpin::StopWaitingForVideo() {
    if (closedListener_) Platform::AdNetwork::onRewardedVideoAdClosed.RemoveListener(closedListener_);
    closedListener_ = 0;
    waitingVideo_ = false;
    videoClosedAt_ = -1;
}

void BoxLuckySpin::Update() {
    if (waitingVideo_ && videoClosedAt_ >= 0 &&
        Engine::Time::realtimeSinceStartup() - videoClosedAt_ >= kLateRewardSeconds) {
        // The video was closed without its reward: declined, as a refusal would be.
        StopWaitingForVideo();
        SetBlocker(false);
        PostDialog("des/txt_watch_video_failure");
    }
    if (!countdownShown()) return;
    const Engine::DateTime now = gameNow ? gameNow() : Home::GameClockNow();
    // With the window's first spin at 10:00, the label at 22:30 reads 11:30:00.
    const Engine::TimeSpan remaining = lastRollTime.AddDays(1) - now;
    if (txtCountDown) txtCountDown->SetText(remaining.ToString("hh\\:mm\\:ss"));
    if (remaining.TotalSeconds() <= 0) {
        // The start time has to go before UpdateView runs: without it the count returns to full,
        // which also hides the countdown and so stops this branch from running on the next frame.
        Keys::LastTimeRoll.Delete();
        UpdateView(false);
    }
}

void BoxLuckySpin::LogEventCloud(int countTime) {
    ZentrikEngine::QMXManager::QmxLogEventData::Post(
        ZentrikEngine::QMXManager::QmxLogEventData::LuckySpin(countTime));
}

void BoxLuckySpin::PostDialog(const std::string& key) const {
    auto request = std::make_shared<DialogNotificationDataSo>();
    request->content = Engine::Localization::Translate(key);
    PostRequest(request);
}

void BoxLuckySpin::SetBlocker(bool shown) {
    if (blockTouch) blockTouch->SetActive(shown);
}

// Tracks how much of the shared value this box has added, so that it never takes back more than
// that. With 1 held, a change of -3 is cut to -1; with 0 held, a change of -1 is cut to 0 and
// ignored. A finish that comes after OnDisable has returned the boost therefore does not lower it
// again.
void BoxLuckySpin::ChangeBooster(int by) {
    if (by == 0) return;
    boosterHeld_ += by;
    if (boosterHeld_ < 0) {
        by -= boosterHeld_;
        boosterHeld_ = 0;
        if (by == 0) return;
    }
    if (boosterFPS) boosterFPS->SetValue(boosterFPS->Value() + by);
}

}  // namespace Quorvale::Scripts::UI::LuckySpin
