/*
 * Counts closed interstitials until a threshold starts a timed ad-removal offer, then opens the
 * no-ads popup once and runs the countdown on the home button. The counter and the button share
 * their state through saved values: both test the same purchase flag, count and start flag, so
 * either can start the clock and the other carries on from its stamp. Opening goes through one
 * shared event, raised by the counter and by a button press and heard by a listener on the
 * promotion layer. The layer must therefore be built before a press can open the popup.
 */
#include "screens/home/promotion/CheckPromotionPopup.h"

#include "data/save/SaveKeys.h"
#include "engine/Asset.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TextFormat.h"
#include "engine/ui/Canvas.h"
#include "platform/AdNetwork.h"
#include "screens/common/UiFactory.h"
#include "screens/home/shop/PanelPopupNoAds.h"
#include "services/QMXCloudManager.h"
#include "services/QMXIAPManager.h"

namespace GRV::Scripts::Core {

namespace SaveKeys = Quorvale::Scripts::SoScript::SaveData::SaveKeys;
using Quorvale::Scripts::UI::IAP::PanelPopupNoAds;
using Quorvale::Scripts::UI::IAP::PromotionSeconds;

int PromotionThreshold() {
    // Read on each call and not kept, so a changed remote value applies from the next check.
    const QMXCloudManager* cloud = QMXCloudManager::Instance();
    return cloud ? cloud->GetCountInterShowPromotion() : 2;
}

Engine::SharedEvent* ShowPromotionEvent() {
    const std::string name = "showPromotionEvent";
    // Looked up by name first, so the counter, the button and the layer's listener all get the
    // same event object, whichever asks first.
    if (auto* existing = dynamic_cast<Engine::SharedEvent*>(Engine::Assets::Find(name))) return existing;
    return static_cast<Engine::SharedEvent*>(
        Engine::Assets::Add(std::make_unique<Engine::SharedEvent>(), name));
}

// ---------------- the counter ----------------

void CheckPromotionPopup::OnEnable() {
    listener_ = Platform::AdNetwork::onInterstitialAdClosed.AddListener([this] { OnInterstitialClosed(); });
    listening_ = true;
}

void CheckPromotionPopup::OnDisable() {
    if (listening_) Platform::AdNetwork::onInterstitialAdClosed.RemoveListener(listener_);
    listening_ = false;
}

void CheckPromotionPopup::OnInterstitialClosed() {
    const int count = SaveKeys::ShowInterNumber.Get() + 1;
    // Stored before the check, which reads the saved count back. With a threshold of 2, the first
    // close stores 1 and the check returns; the second stores 2 and the offer starts.
    SaveKeys::ShowInterNumber.Set(count);
    Engine::Log::Info("QMX promotion: interstitials closed ", count);
    OnCheckShowPromotion();
}

void CheckPromotionPopup::OnCheckShowPromotion() {
    if (SaveKeys::UnlockNoAds.Get() || SaveKeys::ShowInterNumber.Get() < PromotionThreshold()) return;
    // The flag guards the stamp: without it each later close would restart the countdown.
    if (!SaveKeys::StartCountPromotion.Get()) {
        SaveKeys::StartCountPromotionTime.Set(Engine::DateTime::Now());
        SaveKeys::StartCountPromotion.Set(true);
    }
    // A flag of its own, because PromotionIcon can start the offer without raising the event; the
    // popup still opens at the next closed interstitial.
    if (!SaveKeys::ShowPromotion.Get()) {
        if (showPromotionEvent) showPromotionEvent->Raise();
        SaveKeys::ShowPromotion.Set(true);
    }
}

Engine::Routine CheckPromotionPopup::DelayCheckShow() {
    co_await Engine::WaitForSeconds(1);
    OnCheckShowPromotion();
}

// ---------------- the home icon ----------------

void PromotionIcon::OnEnable() {
    OnCheckShowPromotion();
    if (onBoughtNoAds) {
        // The subscribed event is remembered, since onBoughtNoAds is public and may be reassigned
        // before OnDisable removes the listener.
        listened_ = onBoughtNoAds;
        listener_ = onBoughtNoAds->AddListener([this] { OnBoughNoAdsSuccess(); });
    }
}

void PromotionIcon::OnDisable() {
    if (listened_) listened_->RemoveListener(listener_);
    listened_ = nullptr;
}

void PromotionIcon::OnCheckShowPromotion() {
    if (SaveKeys::UnlockNoAds.Get() || SaveKeys::ShowInterNumber.Get() < PromotionThreshold()) {
        if (objItem) objItem->SetActive(false);
        return;
    }
    const Engine::DateTime now = Engine::DateTime::Now();
    startTime = SaveKeys::StartCountPromotionTime.Get().value_or(now);
    if (!SaveKeys::StartCountPromotion.Get()) {
        SaveKeys::StartCountPromotionTime.Set(now);
        SaveKeys::StartCountPromotion.Set(true);
    }
    if (objItem) objItem->SetActive(true);
    const int64_t length = int64_t(PromotionSeconds()) * Engine::TimeSpan::TicksPerSecond;
    const Engine::TimeSpan left = startTime.AddSeconds(PromotionSeconds()) - now;
    // Off when the time left equals the full length (the offer started in this call) or exceeds it
    // (the clock was set back before the stamp). An expired offer passes this test too; the next
    // Update then hides the badge, while the button stays.
    if (icon) icon->SetActive(left.Ticks() < length);
}

void PromotionIcon::Update() {
    if (!icon || !icon->activeSelf()) return;
    const Engine::TimeSpan left = startTime.AddSeconds(PromotionSeconds()) - Engine::DateTime::Now();
    if (left.Ticks() <= 0) {
        icon->SetActive(false);
        return;
    }
    // Hours come from the total ticks, so they run past 23: 93,784 seconds left reads 26:03:04.
    if (countTime)
        countTime->SetText(Engine::TextFormat::Format("{0:D2}:{1:D2}:{2:D2}",
                                                      left.Ticks() / Engine::TimeSpan::TicksPerHour,
                                                      left.Minutes(), left.Seconds()));
}

void PromotionIcon::OnBoughNoAdsSuccess() {
    const QMXIAPManager* store = QMXIAPManager::InstanceRaw();
    if (objItem) objItem->SetActive(store && store->ShowingAds());
}

// ---------------- building ----------------

PanelPopupNoAds* BuildPromotionLayer() {
    static Engine::Ref<PanelPopupNoAds> made;
    if (made) return made.Get();
    Engine::GameObject* layer = Engine::GameObject::Create("PromotionLayer");
    // Inactive while it is assembled, so the components' OnEnable runs at the SetActive(true)
    // below, once their event and popup are set. Opener copies its popup there and would otherwise
    // capture an empty one.
    layer->SetActive(false);
    layer->AddComponent<Engine::Canvas>()->sortingOrder = 50;  // over the screens, under dialogs
    Engine::SceneManager::DontDestroyOnLoad(layer);
    PanelPopupNoAds* popup = Quorvale::Scripts::UI::IAP::BuildNoAdsPopup(*layer);
    auto* counter = layer->AddComponent<CheckPromotionPopup>();
    counter->showPromotionEvent = ShowPromotionEvent();
    // The popup's link to the event lives as long as the layer.
    struct Opener : Engine::Component {
        Engine::Ref<PanelPopupNoAds> popup;
        uint32_t id = 0;
        void OnEnable() override {
            Engine::Ref<PanelPopupNoAds> shown = popup;
            id = ShowPromotionEvent()->AddListener([shown] {
                if (shown && shown->container) shown->container->show();
            });
        }
        void OnDisable() override { ShowPromotionEvent()->RemoveListener(id); }
    };
    layer->AddComponent<Opener>()->popup = popup;
    layer->SetActive(true);
    made = popup;
    return popup;
}

PromotionIcon* BuildPromotionIcon(Engine::GameObject& parent) {
    using namespace Quorvale::Scripts::UI;
    Engine::Button* button = CreateButton("ButtonPromotion", &parent, {{-40, -160}, {260, 110}, {1, 1}},
                                          "NO ADS", {0.91f, 0.27f, 0.23f, 1});
    Engine::Image* badge = CreatePanel("objPromotionTime", &button->gameObject(), {{0, -70}, {220, 50}},
                                       {0.1f, 0.1f, 0.2f, 0.95f});
    auto* iconObject = &button->gameObject();
    // Put on the parent and not on the button: it switches the button off itself, and on that
    // object it would lose its updates and its purchase listener with it.
    auto* promotion = parent.AddComponent<PromotionIcon>();
    promotion->objItem = iconObject;
    promotion->icon = &badge->gameObject();
    promotion->countTime = CreateLabel("countTime", &badge->gameObject(), {{0, 0}, {220, 50}}, "", 30);
    promotion->countTime->color = {1, 0.8f, 0.25f, 1};
    if (const QMXIAPManager* store = QMXIAPManager::InstanceRaw())
        promotion->onBoughtNoAds = store->onBoughtNoAds;
    button->onClick.AddListener([] { ShowPromotionEvent()->Raise(); });
    return promotion;
}

}  // namespace GRV::Scripts::Core
