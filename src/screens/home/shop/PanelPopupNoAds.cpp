/*
 * Runs a timed ad-removal offer whose price, product and countdown all hang on one flag,
 * _hasOffer. OnEnable subscribes to the purchase event and calls OnShowEvent, which works out the
 * flag from the start time and the offer's length and then fills the labels. Update checks the
 * deadline each frame and, when it passes, clears the flag and fills the labels again.
 * BuyPackNoAds then needs only currentProductId_, which SetIapInfo keeps in step with the flag.
 */
#include "screens/home/shop/PanelPopupNoAds.h"

#include "data/config/VariablesAndEventsRegister.h"
#include "data/save/SaveKeys.h"
#include "engine/TextFormat.h"
#include "screens/common/UiFactory.h"
#include "screens/home/IapCurrentDataSo.h"
#include "screens/home/shop/BoxFrame.h"
#include "services/QMXCloudManager.h"
#include "services/QMXIAPManager.h"

namespace Quorvale::Scripts::UI::IAP {

namespace SaveKeys = SoScript::SaveData::SaveKeys;
using GRV::Scripts::Core::VariablesAndEventsRegister;

// Called at each use rather than stored, so a changed remote value moves the deadline of an offer
// already on screen.
int PromotionSeconds() {
    const QMXCloudManager* cloud = QMXCloudManager::Instance();
    return cloud ? cloud->GetTimeCountPromotion() : 172800;
}

void PanelPopupNoAds::OnEnable() {
    if (onBoughtNoAds) {
        // The event is remembered beside the listener id because onBoughtNoAds is public and may
        // be reassigned while the popup is open; the removal must go to the event that was
        // subscribed to.
        listened_ = onBoughtNoAds;
        listener_ = onBoughtNoAds->AddListener([this] { OnBoughtNoAdsSuccess(); });
    }
    OnShowEvent();
}

void PanelPopupNoAds::OnDisable() {
    if (listened_) listened_->RemoveListener(listener_);
    listened_ = nullptr;
}

void PanelPopupNoAds::OnShowEvent() {
    if (blockTouch) blockTouch->SetActive(false);
    const Engine::DateTime now = Engine::DateTime::Now();
    // With no saved start the offer counts from this showing and nothing is saved here: at 172800
    // seconds the countdown begins at 48 hours.
    _timeStart = SaveKeys::StartCountPromotionTime.Get().value_or(now);
    // The strict comparison matches UpdateTime, where zero remaining ticks also count as ended.
    _hasOffer = _timeStart.AddSeconds(PromotionSeconds()) > now;
    if (txtTimeLeft) txtTimeLeft->gameObject().SetActive(_hasOffer);
    SetIapInfo();
    SetData();
    UpdateTime();
}

void PanelPopupNoAds::Update() {
    UpdateTime();
}

void PanelPopupNoAds::UpdateTime() {
    if (!_hasOffer) return;
    const Engine::TimeSpan remaining = _timeStart.AddSeconds(PromotionSeconds()) - Engine::DateTime::Now();
    if (remaining.Ticks() > 0) {
        // Total hours, not the hour of the day, so an offer longer than a day reads correctly:
        // 172799 seconds left give 47:59:59.
        const int64_t hours = remaining.Ticks() / Engine::TimeSpan::TicksPerHour;
        if (txtTimeLeft)
            txtTimeLeft->SetText(Engine::TextFormat::Format("Time left: {0:D2}:{1:D2}:{2:D2}", hours,
                                                            remaining.Minutes(), remaining.Seconds()));
        return;
    }
    // Cleared first, because SetData and SetIapInfo both choose by this flag; it also makes later
    // frames return at the top of UpdateTime.
    _hasOffer = false;
    if (txtTimeLeft) txtTimeLeft->gameObject().SetActive(false);
    SetData();
    SetIapInfo();
}

void PanelPopupNoAds::SetIapInfo() {
    // The catalogue's packs are shared read-only data: the popup keeps the product it sells now
    // and asks for the catalogue's pack of that id, rather than rewriting the shown pack's ids.
    currentProductId_ = _hasOffer ? SaleProductId : RegularProductId;
}

void PanelPopupNoAds::SetData() {
    // Without a catalogue pack the labels keep what they had.
    if (!currentIapInfo) return;
    if (_hasOffer) {
        if (txtDiscountPrice) {
            txtDiscountPrice->SetText(currentIapInfo->promotionValue);
            if (Engine::GameObject* parent = txtDiscountPrice->gameObject().parent()) parent->SetActive(true);
        }
        if (txtPricePromotion) {
            txtPricePromotion->SetText(currentIapInfo->promotionPrice);
            txtPricePromotion->gameObject().SetActive(true);
        }
        // While the offer runs the button carries currentPrice and the label above it
        // promotionPrice; afterwards promotionPrice moves onto the button, because currentIapInfo
        // stays the sale pack throughout.
        if (txtPrice) txtPrice->SetText(currentIapInfo->currentPrice);
    } else {
        // The label's parent is the discount badge, so switching the parent hides background and
        // text together.
        if (txtDiscountPrice)
            if (Engine::GameObject* parent = txtDiscountPrice->gameObject().parent())
                parent->SetActive(false);
        if (txtPricePromotion) txtPricePromotion->gameObject().SetActive(false);
        if (txtPrice) txtPrice->SetText(currentIapInfo->promotionPrice);
    }
}

void PanelPopupNoAds::BuyPackNoAds() {
    auto* reg = VariablesAndEventsRegister::Instance();
    if (!reg || !reg->iapCurrentDataSoVariable) return;
    auto request = std::make_shared<SoScript::IAP::IapCurrentDataSo>();
    // The pack is looked up at the press, so a press just after the countdown ends asks for the
    // regular product.
    if (reg->iapContainer)
        request->CurrentIap = reg->iapContainer->GetIapInfoWithPackageId(currentProductId_);
    reg->iapCurrentDataSoVariable->SetValue(request);
}

void PanelPopupNoAds::OnBoughtNoAdsSuccess() {
    if (container) container->close();
}

PanelPopupNoAds* BuildNoAdsPopup(Engine::GameObject& canvas) {
    BoxFrame frame = CreateBoxFrame("PanelPopupNoAds", canvas, "REMOVE ADS", {1100, 760});
    auto* popup = frame.panel->gameObject().AddComponent<PanelPopupNoAds>();
    popup->container = frame.panel;
    Engine::Image* icon =
        CreatePanel("iconNoAds", frame.box, {{0, 150}, {180, 180}}, {0.91f, 0.27f, 0.23f, 1});
    icon->sprite.shape = Engine::ShapeKind::Circle;
    CreateLabel("iconNoAdsText", &icon->gameObject(), {{0, 0}, {180, 180}}, "ADS", 48)->bold = true;
    CreateLabel("txtNoAdsDes", frame.box, {{0, 10}, {1000, 60}}, "No more interstitials and banners, ever.",
                32);
    Engine::Image* discount =
        CreatePanel("objDiscount", frame.box, {{40, -40}, {150, 64}, {0, 1}}, {0.95f, 0.25f, 0.25f, 1});
    popup->txtDiscountPrice =
        CreateLabel("txtDiscountPrice", &discount->gameObject(), {{0, 0}, {150, 64}}, "", 34);
    popup->txtPricePromotion = CreateLabel("txtPricePromotion", frame.box, {{0, -80}, {600, 50}}, "", 32);
    popup->txtPricePromotion->color = {0.7f, 0.7f, 0.75f, 1};
    popup->txtTimeLeft = CreateLabel("txtTimeLeft", frame.box, {{0, -140}, {800, 50}}, "", 32);
    popup->txtTimeLeft->color = {1, 0.8f, 0.25f, 1};
    Engine::Ref<PanelPopupNoAds> popupRef(popup);
    Engine::Button* buy =
        CreateButton("ButtonBuyNoAds", frame.box, {{0, -260}, {380, 110}}, "", {0.25f, 0.64f, 0.3f, 1});
    // The handle is tested at the press, so a button that outlives the popup does nothing.
    buy->onClick.AddListener([popupRef] {
        if (popupRef) popupRef->BuyPackNoAds();
    });
    // The button's own caption serves as the price label, which is why it was created empty.
    popup->txtPrice = ButtonCaption(*buy);
    popup->blockTouch = &CreateStretched("blockTouch", frame.box)->gameObject();
    popup->blockTouch->AddComponent<Engine::Image>()->color = {0, 0, 0, 0};
    popup->blockTouch->SetActive(false);
    if (auto* reg = VariablesAndEventsRegister::Instance(); reg && reg->iapContainer)
        popup->currentIapInfo = reg->iapContainer->GetIapInfoWithPackageId(PanelPopupNoAds::SaleProductId);
    // The event must be in place before the popup is first enabled, since OnEnable subscribes just
    // once per showing and skips a null event.
    if (const QMXIAPManager* store = QMXIAPManager::InstanceRaw())
        popup->onBoughtNoAds = store->onBoughtNoAds;
    return popup;
}

}  // namespace Quorvale::Scripts::UI::IAP
