/*
 * Lists the packs of the shop and turns a press on one into a rewarded video or a purchase
 * request. BuildShopPanel creates the panel and hands BoxIap its pack container and events; each
 * enable then rebuilds the list through ShowIap, and a row made from the "BoxItemIap" template
 * shows its pack in setData. OnClickBuy does not charge anything itself: it publishes the pack in
 * a shared variable. Rows and requests hold plain pointers into the container's listIap, so that
 * list must stay in place while they are in use.
 */
#include "screens/home/shop/BoxIap.h"

#include <stdexcept>

#include "data/GameManager.h"
#include "data/config/VariablesAndEventsRegister.h"
#include "data/save/SaveKeys.h"
#include "engine/DateTime.h"
#include "engine/Template.h"
#include "engine/TextFormat.h"
#include "engine/Tween.h"
#include "engine/ui/LayoutGroup.h"
#include "screens/common/UiFactory.h"
#include "screens/home/IapCurrentDataSo.h"
#include "screens/home/shop/BoxFrame.h"
#include "services/QMXIAPManager.h"
#include "services/QMXManager.h"
#include "services/QmxLogEventData.h"

namespace Quorvale::Scripts::UI::IAP {

namespace {

using GRV::Scripts::Core::VariablesAndEventsRegister;
using SoScript::ItemIcon;
namespace SaveKeys = SoScript::SaveData::SaveKeys;

// 100 gives "x100"; zero or less gives an empty text, which lets an item without an amount show
// its icon alone.
std::string Quantity(int64_t value) {
    return value > 0 ? Engine::TextFormat::Format("x{0}", value) : "";
}

void ShowIcon(Engine::Image& image, const ItemIcon& icon) {
    // Needed because the template creates the icons inactive and OnDisable switches them off
    // again.
    image.gameObject().SetActive(true);
    image.sprite = icon.ToShapeSprite();
}

// Slots 2 and 3: shown with their quantity, or emptied.
void SetSlot(Engine::Image* icon, Engine::Text* text, const std::optional<ItemIcon>& ic, int64_t value) {
    if (ic) {
        // A slot that lacks either widget is left untouched rather than half filled.
        if (!icon || !text) return;
        ShowIcon(*icon, *ic);
        text->SetText(Quantity(value));
        return;
    }
    if (icon) {
        icon->gameObject().SetActive(false);
        // The sprite is dropped as well as hidden, so a strip given new data keeps nothing of the
        // previous pack.
        icon->sprite = {};
    }
    if (text) text->SetText("");
}

}  // namespace

// ---------------- the contents strip ----------------

void BoxRewardItemIap::SetData(const std::optional<ItemIcon>& ic1, const std::optional<ItemIcon>& ic2,
                               const std::optional<ItemIcon>& ic3, bool isFreePack, int64_t value1,
                               int64_t value2, int64_t value3, const std::string&) {
    // Slot 1 follows its own rules: without an icon it keeps its state, and for a free pack the
    // text is emptied. Otherwise the backing panel follows the amount, so value1 = 0 hides it.
    if (ic1) {
        if (icon1) ShowIcon(*icon1, *ic1);
        if (txtValue1) txtValue1->SetText(isFreePack ? "" : Quantity(value1));
        if (!isFreePack && objValue1) objValue1->SetActive(value1 > 0);
    }
    SetSlot(icon2.Get(), txtValue2.Get(), ic2, value2);
    SetSlot(icon3.Get(), txtValue3.Get(), ic3, value3);
}

// Blanks the strip whenever it is switched off; its contents return only with the next SetData.
// BoxIap calls ShowIap on each enable, which supplies the packs again.
void BoxRewardItemIap::OnDisable() {
    for (Engine::Image* icon : {icon1.Get(), icon2.Get(), icon3.Get()})
        if (icon) icon->gameObject().SetActive(false);
    for (Engine::Text* text : {txtValue1.Get(), txtValue2.Get(), txtValue3.Get()})
        if (text) text->SetText("");
}

// ---------------- a pack row ----------------

void BoxItemIap::setData(const IapInfo* const& pack) {
    // Stored before the null check, so a null pack also clears the old one and OnClickBuy then
    // does nothing.
    _data = pack;
    if (!pack) return;
    // The object name carries the id, for example "Buy_com.quorvale.gemx10".
    if (buyButton) buyButton->SetName("Buy_" + pack->packageId);
    if (txtTitle) txtTitle->SetText(pack->packageTitle.Value());
    if (imgBackground && pack->backGround) imgBackground->sprite = pack->backGround->ToShapeSprite();
    if (imgButtonBackground && pack->backGroundButton)
        imgButtonBackground->sprite = pack->backGroundButton->ToShapeSprite();
    if (txtCurrentPrice) txtCurrentPrice->SetText(pack->currentPrice);
    if (txtPromotionPrice) {
        txtPromotionPrice->SetText(pack->promotionPrice);
        // Set both ways, so a row that is given another pack shows the text again when that pack
        // has a promotion price.
        txtPromotionPrice->gameObject().SetActive(!pack->promotionPrice.empty());
    }
    // The minus sign is added here, so the configured value must not carry one: "20%" is shown as
    // "-20%".
    if (txtPromotionValue) txtPromotionValue->SetText("-" + pack->promotionValue);
    if (promotionObj) promotionObj->SetActive(pack->isPromotion);
    if (!reward) return;

    const SoScript::IAP::RewardIap& r = pack->reward;
    // The first matching branch decides the slots. Pieces with a character, without No Ads, show
    // pieces, character, gems; pieces alone show pieces, gems; pieces with No Ads show No Ads,
    // gems, pieces, whether or not a character is set. A pack without pieces shows gems only.
    if (pack->isFreePack) {
        reward->SetData(pack->imgVideo, std::nullopt, std::nullopt, true, 0, 0, 0);
        // Replaces the price written above; three videos read "Watch(3) Video".
        if (txtCurrentPrice)
            txtCurrentPrice->SetText(Engine::TextFormat::Format("Watch({0}) Video", pack->numberOfVideo));
    } else if (r.isRewardCharacterPieces && !r.isRewardNoAds && r.isRewardCharacter) {
        reward->SetData(r.imgRandomPieces, r.imgRandomCharacter, r.imgGem, false, r.numberOfPieces,
                        r.numberOfItem, r.gemReward);
    } else if (r.isRewardCharacterPieces && !r.isRewardNoAds) {
        reward->SetData(r.imgRandomPieces, r.imgGem, std::nullopt, false, r.numberOfPieces, r.gemReward, 0);
    } else if (r.isRewardCharacterPieces) {
        // No Ads has no amount, so 0 is passed and its quantity and backing panel stay hidden.
        reward->SetData(r.imgNoAds, r.imgGem, r.imgRandomPieces, false, 0, r.gemReward, r.numberOfPieces,
                        "No Ads");
    } else {
        reward->SetData(r.imgGem, std::nullopt, std::nullopt, false, r.gemReward, 0, 0);
    }
}

void BoxItemIap::OnClickBuy() {
    const IapInfo* pack = _data;
    if (!pack) return;
    if (pack->isFreePack) {
        ++_currentCountWatchVideo;
        SaveKeys::WatchIapVideoCount.Set(_currentCountWatchVideo);
        SaveKeys::WatchIapVideoTime.Set(Engine::DateTime::Now().TimeOfDay().Ticks());
        if (QMXManager* hub = QMXManager::InstanceRaw())
            hub->ShowVideoRewards(
                [](QMXAdsManager::ShowAdsStatus status) {
                    // Only SUCCESS pays. A skipped or timed out video ends quietly, and a status
                    // not named here throws, so a new enum value needs its own case.
                    switch (status) {
                        case QMXAdsManager::ShowAdsStatus::SUCCESS: {
                            // The registry and save data are looked up when the result arrives,
                            // not at the press. The callback captures nothing, so paying the
                            // reward does not touch the row.
                            auto* reg = VariablesAndEventsRegister::Instance();
                            auto main =
                                reg && reg->mainGameSaveData ? reg->mainGameSaveData->Value() : nullptr;
                            // Stays null when no item has the ID "Gem", and then nothing is added.
                            // The search does not stop at a match, so the last one would count.
                            const GRV::Scripts::Core::BaseItem* gem = nullptr;
                            if (reg && reg->commonCollection)
                                for (const auto& item : reg->commonCollection->items)
                                    if (item && item->ID == "Gem") gem = item.Get();
                            // The 5 gems go in before SaveMainData, so that save includes them.
                            if (main && main->inventory && gem) main->inventory->AddItem(*gem, 5);
                            if (auto* data = GRV::Scripts::Core::GameManager::InstanceRaw())
                                data->SaveMainData();
                            break;
                        }
                        case QMXAdsManager::ShowAdsStatus::SKIPPED:
                        case QMXAdsManager::ShowAdsStatus::TIME_OUT:
                            break;
                        default:
                            throw std::out_of_range("BoxItemIap: an unknown rewarded video result");
                    }
                },
                false, "IAP_free_pack", this);
    } else if (auto* reg = VariablesAndEventsRegister::Instance(); reg && reg->iapCurrentDataSoVariable) {
        // A new object for each press, so pressing the same pack twice publishes two distinct
        // requests.
        auto request = std::make_shared<SoScript::IAP::IapCurrentDataSo>();
        request->CurrentIap = pack;
        reg->iapCurrentDataSoVariable->SetValue(request);
    }
    // Runs for free and paid packs alike, at the press; the event counts interest, not completed
    // purchases or videos.
    LogCloudShopClick();
}

void BoxItemIap::LogCloudShopClick() {
    auto* reg = VariablesAndEventsRegister::Instance();
    if (!reg || !reg->logCloudEventString || !_data) return;
    // "com.quorvale.gemx10" becomes "shop_GemX10"; an id missing from the name table becomes just
    // "shop_".
    const std::string label = Engine::TextFormat::Format("shop_{0}", ReturnPackageName(_data->packageId));
    auto data = std::make_shared<ZentrikEngine::QMXManager::QmxLogEventData>();
    // The same label travels twice, as a one-element list for the cloud log and under
    // "at_shop_buy" for attribution.
    data->CloudLogEventData["shop_buy"] = {label};
    data->isLogAttribution = true;
    data->attributionEventKey = "shop_buy";
    data->AttributionLogEventData = {{"at_shop_buy", label}};
    // Published last, because listeners receive the object as it stands at this moment.
    reg->logCloudEventString->SetValue(data);
}

std::string BoxItemIap::ReturnPackageName(const std::string& packageId) {
    // "gemx2000" logs as "GemX200": the name analytics has always received for that pack.
    static const std::pair<const char*, const char*> names[] = {
        {"com.quorvale.gemx10", "GemX10"},
        {"com.quorvale.gemx100", "GemX100"},
        {"com.quorvale.gemx500", "GemX500"},
        {"com.quorvale.gemx2000", "GemX200"},
        {"com.quorvale.charx5", "CharX5"},
        {"com.quorvale.charx10", "CharX10"},
        {"com.quorvale.charx50", "CharX50"},
        {"com.quorvale.charx200", "CharX200"},
        {"com.quorvale.vippacknew", "VipPack"},
        {"com.quorvale.dailypack", "DailyPack"},
        {"com.quorvale.recommendpack", "RecommendPack"},
    };
    // The whole id must match, case included; a new pack needs its own entry to be told apart in
    // the logs.
    for (const auto& [id, name] : names)
        if (packageId == id) return name;
    return "";
}

// ---------------- the list ----------------

void BoxIap::Start() {
    // The panel always creates the restore button; it is hidden here when the list first starts.
    if (objButtonRestore) objButtonRestore->SetActive(false);
}

void BoxIap::OnEnable() {
    // The list is rebuilt at each opening, so a VIP pack bought since the last one is gone from
    // it.
    ShowIap();
    if (eventShowIap) {
        // The public field may be reassigned while the box is open. Keeping the event that was
        // subscribed to lets OnDisable remove the id from the right one.
        listenedShow_ = eventShowIap;
        // The listener holds a plain this pointer, so it must be removed in OnDisable and not
        // outlive the box.
        showListener_ = eventShowIap->AddListener([this] { CenterToItem(); });
    }
    if (onBoughtVipPack) {
        listenedVip_ = onBoughtVipPack;
        vipListener_ = onBoughtVipPack->AddListener([this] { OnBoughtVipPackSuccess(); });
    }
}

void BoxIap::OnDisable() {
    if (listenedShow_) listenedShow_->RemoveListener(showListener_);
    if (listenedVip_) listenedVip_->RemoveListener(vipListener_);
    // Forgetting both events keeps a later disable from removing the same ids again when no new
    // listener was added.
    listenedShow_ = listenedVip_ = nullptr;
    if (scroll) scroll->SetNormalizedPosition({0, 0});
}

void BoxIap::ShowIap() {
    std::vector<const IapInfo*> packs;
    // Free packs and packs that only remove ads are left out; the rest keep the container's order.
    // Without a container the list is empty.
    if (iapContainer)
        for (const IapInfo& pack : iapContainer->listIap)
            if (!pack.isFreePack && !pack.isNoAdsOnly) packs.push_back(&pack);
    // Without a store instance ownership is unknown, and the VIP pack stays listed.
    const QMXIAPManager* store = QMXIAPManager::InstanceRaw();
    if (store && store->IsBuyVipPack())
        for (auto it = packs.begin(); it != packs.end(); ++it)
            if ((*it)->isVipPack) {
                // Erasing invalidates the iterator, so the loop has to end here; only the first
                // VIP pack is removed.
                packs.erase(it);
                break;
            }
    SetDataSource(std::move(packs));
}

void BoxIap::CenterToItem() {
    if (!scroll) return;
    // The handle is copied into both lambdas and tested there, as the scroll view may be destroyed
    // during the 0.3 seconds of the tween.
    Engine::Ref<Engine::ScrollRect> target = scroll;
    // Unscaled time lets the movement run even while the game's time scale is zero.
    Engine::Tween::To<Engine::Vector2>(
        [target] { return target ? target->normalizedPosition() : Engine::Vector2{}; },
        [target](Engine::Vector2 v) {
            if (target) target->SetNormalizedPosition(v);
        },
        Engine::Vector2{-209, -1156}, 0.3f)
        .SetTarget(scroll.Get())
        .SetUnscaled();
}

void BoxIap::OnBoughtVipPackSuccess() {
    // Clears the rows before the new list is set. ShowIap asks the store again, so the store must
    // already report the purchase when this event is raised.
    SetDataSource({});
    ShowIap();
}

void BoxIap::RestoreData() {
    if (QMXIAPManager* store = QMXIAPManager::InstanceRaw()) store->RequestToRecoverOldPurchases();
}

// ---------------- the panel ----------------

ZentrikEngine::UI::UIElement* BuildShopPanel(Engine::GameObject& canvas, Engine::SharedEvent* eventShowIap) {
    BoxFrame frame = CreateBoxFrame("PanelShopIap", canvas, "SHOP", {1820, 1040});
    Engine::RectTransform* view = CreateElement("scrollIap", frame.box, {{0, -50}, {1760, 880}});
    auto* scrollRect = view->gameObject().AddComponent<Engine::ScrollRect>();
    scrollRect->horizontal = false;
    // The {0.5, 1} ties the content to the top centre of the view, so further rows of packs extend
    // downwards.
    Engine::RectTransform* content =
        CreateElement("contentIap", &view->gameObject(), {{0, 0}, {1760, 880}, {0.5f, 1}});
    scrollRect->SetContent(content);
    auto* grid = content->gameObject().AddComponent<Engine::GridLayoutGroup>();
    // The same size as the root of the "BoxItemIap" template; change both together. Four columns
    // take 4 x 420 + 3 x 16 = 1728 of the 1760 width, and three rows take 3 x 285 + 2 x 12 = 879
    // of the 880 height.
    grid->cellSize = {420, 285};
    grid->spacing = {16, 12};
    grid->constraint = Engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 4;

    // The panel's object is still switched off, so the fields below are filled before the first
    // OnEnable, which reads the container and both events.
    auto* box = frame.panel->gameObject().AddComponent<BoxIap>();
    box->attachMent = &content->gameObject();
    // Must match the name registered with ENGINE_TEMPLATE at the end.
    box->prefabItem = Engine::Template::Find("BoxItemIap");
    box->scroll = scrollRect;
    box->eventShowIap = eventShowIap;
    auto* reg = VariablesAndEventsRegister::Instance();
    if (reg) box->iapContainer = reg->iapContainer.Get();
    // Read once, while the panel is built; OnEnable skips an event that is null.
    if (const QMXIAPManager* store = QMXIAPManager::InstanceRaw())
        box->onBoughtVipPack = store->onBoughtVipPack;
    Engine::Ref<BoxIap> boxRef(box);
    Engine::Button* restore = CreateButton("ButtonRestore", frame.box, {{-760, 440}, {220, 80}}, "RESTORE");
    restore->onClick.AddListener([boxRef] {
        if (boxRef) boxRef->RestoreData();
    });
    // Start needs this reference to hide the button.
    box->objButtonRestore = &restore->gameObject();
    return frame.panel;
}

namespace {

// A pack: title, contents strip, promotion badge, and the buy button with its price(s).
ENGINE_TEMPLATE("BoxItemIap", [](Engine::GameObject& root, const Engine::TemplateData&) {
    auto* rect = root.AddComponent<Engine::RectTransform>();
    rect->SetSizeDelta({420, 285});
    auto* back = root.AddComponent<Engine::Image>();
    back->color = {0.2f, 0.22f, 0.34f, 1};
    auto* row = root.AddComponent<BoxItemIap>();
    row->imgBackground = back;
    row->txtTitle = CreateLabel("txtTitle", &root, {{0, 112}, {400, 50}}, "", 32);
    row->txtTitle->bold = true;

    Engine::GameObject* strip = &CreateElement("reward", &root, {{0, 20}, {400, 130}})->gameObject();
    auto* contents = strip->AddComponent<BoxRewardItemIap>();
    const float xs[] = {-130, 0, 130};
    // Pointers to the numbered fields let one loop fill all three slots: i = 1 creates "icon2" at
    // x = 0 and stores it in contents->icon2.
    Engine::Ref<Engine::Image>* icons[] = {&contents->icon1, &contents->icon2, &contents->icon3};
    Engine::Ref<Engine::Text>* texts[] = {&contents->txtValue1, &contents->txtValue2, &contents->txtValue3};
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        // Only the first slot has a backing panel. It is created before the quantity text so that
        // the text lies on top of it.
        if (i == 0)
            contents->objValue1 =
                &CreatePanel("objValue1", strip, {{xs[0], -40}, {120, 40}}, {0.1f, 0.1f, 0.2f, 0.9f})
                     ->gameObject();
        Engine::Image* icon = CreatePanel("icon" + n, strip, {{xs[i], 20}, {80, 80}}, Engine::Color::white());
        // An empty slot would otherwise show a plain white square until SetData runs.
        icon->gameObject().SetActive(false);
        *icons[i] = icon;
        *texts[i] = CreateLabel("txtValue" + n, strip, {{xs[i], -40}, {130, 40}}, "", 26);
    }
    row->reward = contents;

    // Anchored to the row's top right corner and set 10 units inwards. The discount text is its
    // child, so hiding the badge hides both.
    Engine::GameObject* badge =
        &CreatePanel("promotionObj", &root, {{-10, -10}, {110, 50}, {1, 1}}, {0.95f, 0.25f, 0.25f, 1})
             ->gameObject();
    row->txtPromotionValue = CreateLabel("txtPromotionValue", badge, {{0, 0}, {110, 50}}, "", 28);
    row->promotionObj = badge;
    row->txtPromotionPrice = CreateLabel("txtPromotionPrice", &root, {{0, -72}, {400, 34}}, "", 24);
    row->txtPromotionPrice->color = {0.7f, 0.7f, 0.75f, 1};

    Engine::Button* buy =
        CreateButton("ButtonBuy", &root, {{0, -112}, {280, 56}}, "", {0.25f, 0.64f, 0.3f, 1});
    // The button's own image doubles as the place for the pack's button background.
    row->imgButtonBackground = buy->gameObject().GetComponent<Engine::Image>();
    // The price is the button's caption, which setData also uses for the video count of a free
    // pack.
    row->txtCurrentPrice = ButtonCaption(*buy);
    row->buyButton = &buy->gameObject();
    Engine::Ref<BoxItemIap> rowRef(row);
    buy->onClick.AddListener([rowRef] {
        if (rowRef) rowRef->OnClickBuy();
    });
});

}  // namespace

}  // namespace Quorvale::Scripts::UI::IAP
