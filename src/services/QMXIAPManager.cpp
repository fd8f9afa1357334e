/*
 * Runs the game's in-app purchases: starts the store, sends it buy and restore requests, turns
 * delivered products into saved rewards and reports the outcome to the player and to analytics.
 * Requests pass through WhenInitialized, which runs them at once or holds them until the store is
 * ready. The store answers through the listener built in InitializePurchasing. A delivered
 * purchase reaches ProcessPurchase, which finds its grant, compares its transaction with the saved
 * list, applies the grant and records the transaction in one save batch, then publishes the reward
 * dialog and the purchase events through the shared variables register.
 */
#include "services/QMXIAPManager.h"

#include <algorithm>
#include <charconv>

#include "data/GameManager.h"
#include "data/config/VariablesAndEventsRegister.h"
#include "data/items/CharacterItem.h"
#include "data/save/SaveKeys.h"
#include "engine/DateTime.h"
#include "engine/EventBus.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/SaveStore.h"
#include "engine/TextFormat.h"
#include "engine/Trace.h"
#include "framework/game_util/GRVUltisConstant.h"
#include "framework/game_util/UnlockCharacterEvent.h"
#include "platform/AttributionService.h"
#include "platform/Store.h"
#include "screens/home/IapContainer.h"
#include "services/QMXAdsManager.h"
#include "services/QMXCloudManager.h"
#include "services/QMXManager.h"
#include "services/QmxLogEventData.h"

using GRV::Scripts::Core::GRVUltis;
using GRV::Scripts::Core::VariablesAndEventsRegister;
using Platform::Product;
using Platform::PurchaseProcessingResult;
using Quorvale::Scripts::SoScript::IAP::IapContainer;
using Quorvale::Scripts::SoScript::IAP::IapInfo;
using Quorvale::Scripts::UI::Popup::IapBoughtSuccessData;
using Constant = GRVUltis::Constant;

namespace {

// What each product grants; the rows of the dialog follow the same kinds.
enum class Grant { Gems, Cards, NoAds, VipPack, DailyPack, RecommendPack };

// Ties a store id to its grant and to the texts its analytics use. The id is held by reference, so
// it has to name a string that outlives the table, as the static package ids do.
struct GrantRow {
    const std::string& productId;
    Grant grant;
    const char* analyticsEvent;
    const char* contentType;
};

// Gives null for an id without a row, and ProcessPurchase then grants nothing. A new product
// therefore needs a row here as well as its store and catalogue entries.
const GrantRow* FindGrant(const std::string& productId) {
    using Ids = Constant::PackageIdIap;
    // Set up once, on the first call, and kept for the rest of the run, so the row pointer handed
    // out stays valid after the return.
    static const GrantRow table[] = {
        {Ids::GemX10, Grant::Gems, "iap_GemX10Success", "GemX10"},
        {Ids::GemX100, Grant::Gems, "iap_GemX100Success", "GemX100"},
        {Ids::GemX500, Grant::Gems, "iap_GemX500Success", "GemX500"},
        {Ids::GemX2000, Grant::Gems, "iap_GemX2000Success", "GemX2000"},
        {Ids::CharX5, Grant::Cards, "iap_CharX5Success", "CharX5"},
        {Ids::CharX10, Grant::Cards, "iap_CharX10Success", "CharX10"},
        {Ids::CharX50, Grant::Cards, "iap_CharX50Success", "CharX50"},
        {Ids::CharX200, Grant::Cards, "iap_CharX200Success", "CharX200"},
        {Ids::NoAds, Grant::NoAds, "iap_NoAdsSuccess", "NoAds"},
        {Ids::NoAdsSale, Grant::NoAds, "iap_NoAdsLimitedOfferSuccess", "NoAdsLimitedOffer"},
        {Ids::VipPack, Grant::VipPack, "iap_VipPackSuccess", "VipPack"},
        {Ids::DailyPack, Grant::DailyPack, "iap_DailyPackSuccess", "DailyPack"},
        {Ids::RecommendPack, Grant::RecommendPack, "iap_RecommendPackSuccess", "RecommendPack"},
    };
    for (const GrantRow& row : table)
        if (row.productId == productId) return &row;
    return nullptr;
}

// The current universal time as "{0:O}" writes it: seven fractional digits and Z.
std::string UtcNowText() {
    return Engine::DateTime::UtcNow().ToString("O");
}

// A price with a decimal point whatever the locale.
std::string PriceText(double price) {
    char text[32];
    // Writes the shortest digits that read back as the same number, so 4.99 gives "4.99" and 5.0
    // gives "5". No terminating zero is written, which is why the string is built from the range
    // up to end.
    auto [end, ec] = std::to_chars(text, text + sizeof text, price);
    return ec == std::errc() ? std::string(text, end) : std::string("0");
}

VariablesAndEventsRegister* Register() {
    return VariablesAndEventsRegister::Instance();
}

// Null when the register, its variable or the record itself is absent, so callers test the result
// before use. The shared pointer keeps the record alive while a caller works on it.
std::shared_ptr<Quorvale::Scripts::SoScript::SaveData::MainGameData> MainData() {
    auto* variables = Register();
    return variables && variables->mainGameSaveData ? variables->mainGameSaveData->Value() : nullptr;
}

// The container set on the register wins over the global instance; the result can still be null
// and is tested in ProcessPurchase.
const IapContainer* Catalogue() {
    auto* variables = Register();
    if (variables && variables->iapContainer) return variables->iapContainer.Get();
    return IapContainer::Instance();
}

// The service is reached only through the hub, so without a hub, or with none attached to it, this
// gives null and callers skip the event.
Platform::AttributionService* Attribution() {
    QMXManager* hub = QMXManager::InstanceRaw();
    return hub ? hub->attributionManager.Get() : nullptr;
}

// Events are lost, not stored, when no cloud manager exists; the manager itself also drops them
// until its service is initialised.
void LogEvent(const std::string& name, const std::vector<std::string>& parameters) {
    if (QMXCloudManager* cloud = QMXCloudManager::Instance()) cloud->LogEvent(name, parameters);
}

}  // namespace

void QMXIAPManager::Start() {
    // The save holds the opposite fact, that ads were bought off. With nothing saved the load
    // gives false, so showingAds_ starts as true.
    showingAds_ = !Engine::SaveStore::Load(Constant::UnlockNoAds, false);
    isBuyVipPack_ = Engine::SaveStore::Load(Constant::BuyVipPack, false);
    Engine::Log::Info("IAP TESTING: ShowingAds = ", showingAds_ ? "True" : "False");
    Engine::Log::Info("IAP TESTING: IsBuyVipPack = ", isBuyVipPack_ ? "True" : "False");
}

Engine::Routine QMXIAPManager::InitIap() {
    // The component can be destroyed during the wait below, so the handle is taken first and
    // tested before the object is touched again.
    Engine::Ref<QMXIAPManager> self(this);
    co_await Engine::WaitForEndOfFrame();
    if (self) self->InitializePurchasing();
}

// Hands the store one listener whose callbacks lead back to this object. Called from InitIap at
// start-up and again by WhenInitialized whenever a request comes before the store is ready.
void QMXIAPManager::InitializePurchasing() {
    Engine::Log::Info("IAP TESTING: Started Initializing Purchase");
    // The callbacks capture this handle and not a bare this, because the store may answer after
    // the manager is gone.
    Engine::Ref<QMXIAPManager> self(this);
    Platform::StoreListener listener;
    listener.onInitialized = [self] {
        if (self) self->OnInitialized();
    };
    listener.onInitializeFailed = [self](Platform::InitializationFailureReason reason) {
        if (self) self->OnInitializeFailed(reason);
    };
    // A purchase that reaches no manager stays unfinished: the store delivers it again next time.
    listener.processPurchase = [self](const Product& product) {
        return self ? self->ProcessPurchase(product) : PurchaseProcessingResult::Pending;
    };
    listener.onPurchaseFailed = [self](const Product& product, Platform::PurchaseFailureReason reason) {
        if (self) self->OnPurchaseFailed(product, reason);
    };
    listener.onDeferredPurchase = [self](const Product& product) {
        if (self) self->OnDeferredPurchase(product);
    };
    Platform::Store::Initialize(std::move(listener));
}

void QMXIAPManager::OnInitialized() {
    // Set before the held action runs, so a request made from inside that action goes straight to
    // the store and does not start a second initialisation.
    isInited = true;
    Engine::Log::Info("IAP TESTING: Purchasing initialized, store controller ready");
    if (!ActionAfterInitialized) return;
    Engine::Log::Info("IAP TESTING: To Invoke Action After Initialized");
    // The action is moved out and the member cleared before the call, so it runs once and may
    // itself leave a new action behind without that being wiped afterwards.
    std::function<void()> action = std::move(ActionAfterInitialized);
    ActionAfterInitialized = nullptr;
    action();
}

// A held action is left in place: it runs if a later attempt to initialise succeeds.
void QMXIAPManager::OnInitializeFailed(Platform::InitializationFailureReason reason) {
    Engine::Log::Info("IAP TESTING: Purchasing Initialize Failed. Reason = ",
                      Platform::InitializationFailureReasonName(reason));
}

// Runs the action now if the store is ready; otherwise keeps it for OnInitialized and starts
// another initialisation. Callers must expect either timing, so what the action needs has to be
// captured or looked up inside it.
void QMXIAPManager::WhenInitialized(std::function<void()> action) {
    if (isInited) {
        action();
        return;
    }
    // There is one slot, not a queue: a second request made before the store is ready replaces the
    // first.
    ActionAfterInitialized = std::move(action);
    InitializePurchasing();
}

void QMXIAPManager::BuyPackage() {
    Engine::Ref<QMXIAPManager> self(this);
    WhenInitialized([self] {
        if (!self) return;
        // The chosen pack is read when the action runs, not when BuyPackage is called. After a
        // wait for the store, the pack bought is the one the variable holds at that moment.
        auto* variables = Register();
        auto request = variables && variables->iapCurrentDataSoVariable
                           ? variables->iapCurrentDataSoVariable->Value()
                           : nullptr;
        if (!request || !request->CurrentIap || request->CurrentIap->packageId.empty()) {
            Engine::Log::Warning("IAP TESTING: a purchase request without a pack; nothing is bought");
            return;
        }
        const std::string& productId = request->CurrentIap->packageId;
        Engine::Log::Info("IAP TESTING: Started Checking Conditions To Buy :", productId);
        Platform::Store::InitiatePurchase(productId);
    });
}

void QMXIAPManager::RequestToRecoverOldPurchases() {
    Engine::Log::Info("IAP TESTING: Started Checking Conditions To Restore Old Purchases");
    Engine::Log::Info("IAP TESTING: initialized = ", isInited ? "True" : "False");
    Engine::Ref<QMXIAPManager> self(this);
    WhenInitialized([self] {
        Engine::Log::Info("IAP TESTING: Started Requesting Store To Recover Old Purchases");
        // The answer may come much later, so the callback tests the handle again before it reports
        // through OnRestored.
        Platform::Store::RestoreTransactions([self](bool success) {
            if (self) self->OnRestored(success);
        });
    });
}

void QMXIAPManager::BuyNoAds() {
    Engine::Log::Info("IAP TESTING: Started Checking Conditions To Buy NoAds Pack");
    // The click is reported before the store is involved, so it counts even if initialisation
    // fails and no purchase starts.
    if (Platform::AttributionService* attribution = Attribution())
        attribution->SendEvent("at_action_iap", {{"at_content_type", "NoAds"},
                                                 {"at_description", "Clicked NoAds at " + UtcNowText()}});
    LogEvent("at_action_iap", {});
    // Needs no handle to the manager: the action uses only a static product id.
    WhenInitialized([] {
        Engine::Log::Info("IAP TESTING: Started Requesting Store To Buy BuyNoAds Pack");
        Platform::Store::InitiatePurchase(NoAdsProductId);
    });
}

void QMXIAPManager::OnDeferredPurchase(const Product& product) {
    Engine::Log::Info("IAP TESTING: Purchase of ", product.definition.id, " is deferred");
}

// Decides what the store does with a delivered purchase: Complete closes it, Pending leaves it
// open for another delivery. The same purchase can thus arrive more than once, and the saved
// transaction list is what tells a repeat from a new one.
PurchaseProcessingResult QMXIAPManager::ProcessPurchase(const Product& product) {
    const std::string& productId = product.definition.id;
    Engine::Log::Info("IAP TESTING: Got purchased product from store = ", productId);
    // A deferred product is not paid for yet, so this branch comes before any grant and only
    // reports the state. The answer Pending keeps the purchase open until the store delivers it
    // again.
    if (Platform::Store::IsPurchasedProductDeferred(product)) {
        const GrantRow* row = FindGrant(productId);
        std::map<std::string, std::string> values = {
            {"at_content_type", row ? row->contentType : productId},
            {"at_description",
             Engine::Concat("Deferred_Product: ", productId, " with Reason_: pending at ", UtcNowText())}};
        if (Platform::AttributionService* attribution = Attribution())
            attribution->SendEvent("at_pending", values);
        std::vector<std::string> parameters;
        // The cloud log takes a flat list read in pairs, so each map entry becomes two neighbours.
        // The two entries here give four texts: "at_content_type", its value, "at_description",
        // its value.
        for (const auto& [name, value] : values) {
            parameters.push_back(name);
            parameters.push_back(value);
        }
        LogEvent("at_pending", parameters);
        return PurchaseProcessingResult::Pending;
    }

    Engine::Log::Info("IAP TESTING: Started Unlocking content = ", productId);
    const GrantRow* row = FindGrant(productId);
    if (!row) {
        Engine::Log::Error("IAP TESTING: \"", productId,
                           "\" is not a product of the game; nothing is granted");
        return PurchaseProcessingResult::Complete;
    }
    std::vector<std::string> granted =
        Engine::SaveStore::Load(GrantedTransactionsKey, std::vector<std::string>{});
    // A purchase without a transaction id cannot be recognised as a repeat, so it skips this test
    // and is also left out of the list below.
    if (!product.transactionID.empty() &&
        std::find(granted.begin(), granted.end(), product.transactionID) != granted.end()) {
        Engine::Log::Info("IAP TESTING: transaction ", product.transactionID, " of ", productId,
                          " was granted before; nothing is granted again");
        // Complete and not Pending: the rewards were given at the earlier delivery, so the
        // purchase only has to be closed.
        return PurchaseProcessingResult::Complete;
    }
    const IapContainer* catalogue = Catalogue();
    const IapInfo* info = catalogue ? catalogue->GetIapInfoWithPackageId(productId) : nullptr;
    // Removing ads takes nothing from the catalogue and is granted even without an entry. The
    // other grants read the pack's reward, which would be a null pointer below.
    if (!info && row->grant != Grant::NoAds) {
        Engine::Log::Error("IAP TESTING: the pack catalogue has no pack \"", productId,
                           "\"; nothing is granted");
        return PurchaseProcessingResult::Complete;
    }

    // The grants and the transaction's record reach the disk in one write.
    std::vector<IapBoughtSuccessData> rows;
    bool written = true;
    {
        // The helpers called below each save on their own; the batch joins those saves with the
        // transaction list. Written separately, a stop in between could leave rewards on the disk
        // without their record, and the next delivery would grant them again.
        Engine::SaveStore::Batch batch;
        // Null only for a NoAds product missing from the catalogue. That case must not use reward,
        // nor the two row helpers, which read through it.
        const auto* reward = info ? &info->reward : nullptr;
        auto gems = [&](int64_t shown) { rows.push_back({reward->imgGem, shown, false}); };
        auto cards = [&] { rows.push_back({reward->imgRandomPieces, reward->numberOfPieces, false}); };
        switch (row->grant) {
            case Grant::Gems:
                AddGem(reward->gemReward);
                gems(reward->gemReward);
                break;
            case Grant::Cards:
                AddCharacterPieces(reward->numberOfPieces);
                cards();
                break;
            case Grant::NoAds:
                // Adds no row, so no reward dialog follows for this grant.
                UnlockNoAds();
                break;
            case Grant::VipPack:
                UnlockNoAds();
                BuyVipPack();
                AddCharacterPieces(reward->numberOfPieces);
                AddGem(reward->gemReward);
                // Rows are pushed in the order the dialog data lists them: the ad removal, then
                // gems, then cards.
                rows.push_back({reward->imgNoAds, 1, true});
                gems(reward->gemReward);
                cards();
                break;
            case Grant::DailyPack:
                AddCharacterPieces(reward->numberOfPieces);
                AddGem(reward->gemReward);
                gems(reward->gemReward);
                cards();
                break;
            case Grant::RecommendPack: {
                AddCharacterPieces(reward->numberOfPieces);
                AddGem(reward->gemReward);
                const GRV::Scripts::Core::CharacterItem* character = reward->characterItem.Get();
                auto main = MainData();
                // Has to be worked out before the character is added; afterwards the search would
                // find it and the row would show a bonus that was not given.
                bool owned = character && main &&
                             std::any_of(main->listCharacter.begin(), main->listCharacter.end(),
                                         [&](const auto& c) { return c.characterId == character->ID; });
                if (!character)
                    Engine::Log::Warning("IAP TESTING: the pack \"", productId, "\" names no character");
                else if (owned)
                    AddGem(100);
                else
                    AddCharacter(*character);
                // The row shows the sum of both gem grants: with a gemReward of 50, an owned
                // character makes it 150, a new one 50.
                gems(reward->gemReward + (owned ? 100 : 0));
                cards();
                break;
            }
        }
        if (!product.transactionID.empty()) {
            granted.push_back(product.transactionID);
            Engine::SaveStore::Save(GrantedTransactionsKey, granted);
        }
        // Closed by hand, not left to the end of the scope, because the result of the write
        // decides the answer given to the store.
        written = batch.Close();
    }
    Engine::Trace::Event("purchase", {{"product", productId}, {"transaction", product.transactionID}});
    if (!rows.empty()) ShowNotificationReward(Constant::BuyIapSuccess, std::move(rows));

    // These values go to the attribution service; the cloud event gets its own short list in
    // SendLogCloudEvent.
    std::map<std::string, std::string> values = {
        {"at_content_type", row->contentType},
        {"at_description", Engine::Concat("Success: ", productId, " at ", UtcNowText())},
        {"at_revenue", PriceText(product.definition.price)},
        {"at_currency", product.definition.isoCurrencyCode}};
    SendLogCloudEvent(row->analyticsEvent, values, productId);
    // Not on the disk: the store delivers the purchase again at the next start, and the record
    // written with the grant then (or by any later save) keeps it from being granted twice.
    if (!written) {
        Engine::Log::Error("IAP TESTING: the grant of ", product.ToString(),
                           " could not be saved; it stays open");
        return PurchaseProcessingResult::Pending;
    }
    return PurchaseProcessingResult::Complete;
}

void QMXIAPManager::OnPurchaseFailed(const Product& product, Platform::PurchaseFailureReason reason) {
    const char* reasonName = Platform::PurchaseFailureReasonName(reason);
    Engine::Log::Info("IAP TESTING: OnPurchaseFailed = ", product.ToString(), " ", reasonName);
    // For the CharX5 product the single parameter reads "shop_CharX5_failed"; an id outside the
    // name table gives "shop_Invalid_Package_failed".
    PostLogEvent("at_action_iap_failed", {"shop_" + ReturnPackageName(product.definition.id) + "_failed"},
                 true, "at_action_iap_failed",
                 {{"at_description", Engine::Concat("Failure_Product: ", product.ToString(),
                                                    " with Reason_: ", reasonName, " at ", UtcNowText())}});
}

// Reports only whether the restore request succeeded. It grants nothing itself; grants are made in
// ProcessPurchase.
void QMXIAPManager::OnRestored(bool success) {
    Engine::Log::Info(success ? "IAP TESTING: Purchases Restore Succeed"
                              : "IAP TESTING: Purchases Restore Failed");
    const char* outcome = success ? "success" : "fail";
    PostLogEvent("RestoreIap", {std::string("RestoreIap_") + outcome}, true, "RestoreIap",
                 {{"at_restore_iap", outcome}});
    auto* variables = Register();
    if (!variables || !variables->dialogNotificationDataSoVariable) return;
    auto dialog = std::make_shared<Quorvale::Scripts::UI::Popup::DialogNotificationDataSo>();
    dialog->content =
        Engine::Localization::Translate(success ? "des/txt_restore_success" : "des/txt_restore_failed");
    dialog->dialogCanvasType = Quorvale::Scripts::UI::Popup::DialogCanvasType::Normal;
    variables->dialogNotificationDataSoVariable->SetValue(dialog);
}

// Used by both the NoAds and the VIP grants. Repeating it is harmless to the state, since it sets
// the same flags again, but the event is raised each time.
void QMXIAPManager::UnlockNoAds() {
    // Changed before the event is raised, so a listener that asks the manager whether ads are
    // showing already gets the new answer.
    showingAds_ = false;
    Engine::SaveStore::Save(Constant::UnlockNoAds, true);
    if (onBoughtNoAds) onBoughtNoAds->Raise();
    QMXManager* hub = QMXManager::InstanceRaw();
    // With a hub, its own ads manager is used even if that is null; the global instance serves
    // only when there is no hub.
    if (QMXAdsManager* ads = hub ? hub->adsManager.Get() : QMXAdsManager::Instance()) ads->HideBanner();
    Engine::Log::Info("IAP TESTING: Unlocked NoAds");
}

void QMXIAPManager::BuyVipPack() {
    isBuyVipPack_ = true;
    Engine::SaveStore::Save(Constant::BuyVipPack, true);
    if (onBoughtVipPack) onBoughtVipPack->Raise();
}

// Finds the gem item in the common collection by its id, because the inventory call here takes the
// item itself, then adds the amount and saves. If the item or the inventory is absent, the amount
// is logged and nothing changes.
void QMXIAPManager::AddGem(int64_t amount) {
    auto* variables = Register();
    auto main = MainData();
    const GRV::Scripts::Core::BaseItem* gem = nullptr;
    if (variables && variables->commonCollection)
        for (const auto& item : variables->commonCollection->items)
            if (item && item->ID == Constant::GEM_ID) gem = item.Get();
    if (!gem || !main || !main->inventory) {
        Engine::Log::Error("IAP TESTING: no \"Gem\" item or no saved record; ", amount,
                           " gems are not added");
        return;
    }
    main->inventory->AddItem(*gem, amount);
    SaveMainData();
}

// Unlike AddGem it needs no item from the collection: the inventory is given the card's id and
// category directly.
void QMXIAPManager::AddCharacterPieces(int quantity) {
    auto main = MainData();
    if (!main || !main->inventory) {
        Engine::Log::Error("IAP TESTING: no saved record; ", quantity, " upgrade cards are not added");
        return;
    }
    main->inventory->AddItem(Constant::UPGRADE_CARD_ID, GRV::Scripts::Core::CategoryItem::Common, quantity);
    SaveMainData();
}

// Gives the character, or 100 gems if the player has it. ProcessPurchase makes the same test
// beforehand to build its dialog row and comes here only for a character it did not find; the 100
// here must match the 100 used there.
void QMXIAPManager::AddCharacter(const GRV::Scripts::Core::CharacterItem& characterItem) {
    auto main = MainData();
    if (!main) return;
    bool owned = std::any_of(main->listCharacter.begin(), main->listCharacter.end(),
                             [&](const auto& c) { return c.characterId == characterItem.ID; });
    if (owned) {
        AddGem(100);
    } else {
        // Triggered before the character joins the list, so a handler that runs during this call
        // does not find it there yet.
        Engine::EventBus::Trigger(Quorvale::Scripts::UI::Popup::UnlockCharacterEvent{characterItem.ID, true});
        main->listCharacter.push_back({characterItem.ID, 1});
    }
    SaveMainData();
}

// Saves through the game manager when one exists; otherwise writes the record straight to its save
// key, so a grant delivered without that manager is still stored. Without a record nothing is
// written.
void QMXIAPManager::SaveMainData() {
    if (auto* manager = GRV::Scripts::Core::GameManager::InstanceRaw()) {
        manager->SaveMainData();
        return;
    }
    if (auto main = MainData()) Quorvale::Scripts::SoScript::SaveData::SaveKeys::SaveMainData.Set(main);
}

// Publishes the dialog by setting a shared variable. Without that variable the dialog is skipped,
// which leaves the rewards untouched because they were applied earlier.
void QMXIAPManager::ShowNotificationReward(const std::string& key, std::vector<IapBoughtSuccessData> rows) {
    auto* variables = Register();
    if (!variables || !variables->dialogNotificationDataSoVariable) return;
    auto dialog = std::make_shared<Quorvale::Scripts::UI::Popup::DialogNotificationDataSo>();
    dialog->content = Engine::Localization::Translate(key);
    dialog->dialogCanvasType = Quorvale::Scripts::UI::Popup::DialogCanvasType::IapReward;
    dialog->listIapBoughtSuccessData = std::move(rows);
    variables->dialogNotificationDataSoVariable->SetValue(dialog);
}

// The event name differs by product, while the attribution key is "at_purchase" for each of them.
// The parameters form one pair, "Iap_package_success" with the product id.
void QMXIAPManager::SendLogCloudEvent(const std::string& eventName,
                                      const std::map<std::string, std::string>& attribution,
                                      const std::string& productId) {
    PostLogEvent(eventName, {"Iap_package_success", productId}, true, "at_purchase", attribution);
}

// Packs one event for both receivers into a single request: the parameters are filed under the
// event name for the cloud, the values under attributionKey for attribution. Setting the shared
// variable hands it over; without the variable the event is dropped.
void QMXIAPManager::PostLogEvent(const std::string& eventName, std::vector<std::string> parameters,
                                 bool attribution, const std::string& attributionKey,
                                 std::map<std::string, std::string> values) {
    auto* variables = Register();
    if (!variables || !variables->logCloudEventString) return;
    auto request = std::make_shared<ZentrikEngine::QMXManager::QmxLogEventData>();
    request->CloudLogEventData[eventName] = std::move(parameters);
    request->isLogAttribution = attribution;
    request->attributionEventKey = attributionKey;
    request->AttributionLogEventData = std::move(values);
    variables->logCloudEventString->SetValue(request);
}

// Names a product for the failure event only; purchase events take their texts from the grant
// table. The table holds pointers to the id constants, so the comparison reads the strings
// themselves without copying them.
std::string QMXIAPManager::ReturnPackageName(const std::string& productId) {
    using Ids = Constant::PackageIdIap;
    static const std::pair<const std::string*, const char*> names[] = {
        {&Ids::GemX10, "GemX10"},
        {&Ids::GemX100, "GemX100"},
        {&Ids::GemX500, "GemX500"},
        {&Ids::GemX2000, "GemX200"},
        {&Ids::CharX5, "CharX5"},
        {&Ids::CharX10, "CharX10"},
        {&Ids::CharX50, "CharX50"},
        {&Ids::CharX200, "CharX200"},
        {&Ids::NoAds, "NoAds"},
        {&Ids::NoAdsSale, "Limited Offer - No Ads"},
        {&Ids::VipPack, "VipPack"},
        {&Ids::DailyPack, "DailyPack"},
        {&Ids::RecommendPack, "RecommendPack"},
    };
    for (const auto& [id, name] : names)
        if (*id == productId) return name;
    return "Invalid_Package";
}
