/*
 * Two subscriptions taken on enable and dropped on disable drive the code: the tween's forward
 * arrival writes the day text, and a true ad flag starts a routine that may request an
 * interstitial. That routine hands the ad manager a callback, and the status it brings back
 * decides whether a notification request is posted to the register. The register, hub and ad
 * manager are looked up at each use, and a null one means a default value or a skipped step.
 */
#include "screens/run/BoxWinDay.h"

#include "data/config/VariablesAndEventsRegister.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/TextFormat.h"
#include "screens/run/dialog/DialogNotificationDataSo.h"
#include "services/QMXManager.h"

namespace Quorvale::Scripts::UI {

using GRV::Scripts::Core::GameState;
using GRV::Scripts::Core::VariablesAndEventsRegister;

namespace {

// Falls back to day 1 when the register or its level variable is absent, so callers need no check
// of their own.
int Day() {
    auto* reg = VariablesAndEventsRegister::Instance();
    return reg && reg->currentLevel ? reg->currentLevel->Value() : 1;
}

QMXAdsManager* Ads() {
    QMXManager* hub = QMXManager::InstanceRaw();
    return hub ? hub->adsManager.Get() : nullptr;
}

}  // namespace

void BoxWinDay::OnEnable() {
    auto* variables = VariablesAndEventsRegister::Instance();
    listened = variables ? variables->isShowInterstitialAdsWin.Get() : nullptr;
    if (listened)
        listener = listened->AddListener([this](const bool& value) { OnShowInterstitialAds(value); });
    if (Engine::TweenPlayer* player = tween.Get()) {
        // Kept apart from the public tween field so that OnDisable removes the listener from the
        // player it was added to, even if the field has been pointed at another one since.
        listenedTween = player;
        tweenListener = player->onForwardArrived.AddListener([this] { OnForwardArrived(); });
    }
}

void BoxWinDay::OnDisable() {
    if (listened) listened->RemoveListener(listener);
    listened = nullptr;
    if (Engine::TweenPlayer* player = listenedTween.Get())
        player->onForwardArrived.RemoveListener(tweenListener);
    listenedTween = {};
}

void BoxWinDay::OnForwardArrived() {
    SetTextWinDayComplete();
}

void BoxWinDay::SetTextWinDayComplete() {
    if (textWinDay)
        textWinDay->SetText(
            Engine::TextFormat::Format(Engine::Localization::Translate("name/txt_day_complete"), Day()));
}

void BoxWinDay::OnShowInterstitialAds(bool show) {
    if (!show) return;
    StartCoroutine(ShowInterstitialAds());
    // The second notice this raises finds false and does nothing.
    if (listened) listened->SetValue(false);
}

Engine::Routine BoxWinDay::ShowInterstitialAds() {
    auto* reg = VariablesAndEventsRegister::Instance();
    if (reg && reg->gameState && reg->gameState->Value() == GameState::Win)
        if (QMXAdsManager* ads = Ads()) ads->SetCountWinAds();
    co_await Engine::WaitForSeconds(1);
    // Manager and day are read after the wait, so the pacing check and the ad request both use the
    // values of that moment.
    QMXAdsManager* ads = Ads();
    const int day = Day();
    if (ads && ads->CheckInterstitialValid(day, "game_win") && ads->IsInterstitialReady()) {
        // The result can arrive after this component is gone, so the callback holds a Ref and
        // tests it instead of capturing this.
        Engine::Ref<BoxWinDay> self(this);
        ads->ShowInterstitialAd(
            [self](QMXAdsManager::ShowAdsStatus status) {
                if (self) self->CallBackInterstitialAdsResult(status);
            },
            day, "game_win");
    }
}

void BoxWinDay::CallBackInterstitialAdsResult(QMXAdsManager::ShowAdsStatus status) {
    // Each listed status returns from inside the switch, so only a value outside the enumeration's
    // handled cases reaches the error log below.
    switch (status) {
        case QMXAdsManager::ShowAdsStatus::SUCCESS:
            return;
        case QMXAdsManager::ShowAdsStatus::SKIPPED:
        case QMXAdsManager::ShowAdsStatus::TIME_OUT: {
            auto* reg = VariablesAndEventsRegister::Instance();
            if (!reg || !reg->dialogNotificationDataSoVariable) return;
            auto request = std::make_shared<Quorvale::Scripts::UI::Popup::DialogNotificationDataSo>();
            request->content = Engine::Localization::Translate("des/txt_no_video_available");
            reg->dialogNotificationDataSoVariable->SetValue(request);
            return;
        }
    }
    Engine::Log::Error("BoxWinDay: ad result out of range: status = ", int(status));
}

}  // namespace Quorvale::Scripts::UI
