#pragma once
// The game's connection to the in-app store: it initialises the store, buys the pack a screen
// requested on the register's iapCurrentDataSoVariable (the hub relays it), grants a purchase's
// contents by product id when the store reports it, shows them in the bought-items dialog, restores
// earlier purchases and reports every purchase, deferral and failure to analytics and attribution.
//
// A grant happens once per transaction: the transaction id is recorded in the save store
// ("iap_granted_transactions") together with the grant, in one write, before the purchase is
// answered complete; a transaction the store delivers again (after a crash, a pending answer or a
// restore) whose id is recorded grants nothing. An unknown product id, a pack missing from the
// catalogue or an empty request is logged and answered complete without a grant, so the store
// does not deliver it again at every start.
//
// The store stand-in has no receipts; a real store binding must verify each receipt before
// ProcessPurchase grants anything.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "engine/SharedVariable.h"
#include "framework/core/Singleton.h"
#include "screens/run/dialog/DialogNotificationDataSo.h"

namespace GRV::Scripts::Core {
class CharacterItem;
}
namespace Platform {
struct Product;
enum class PurchaseFailureReason;
enum class InitializationFailureReason;
enum class PurchaseProcessingResult;
}  // namespace Platform

class QMXIAPManager : public ZentrikEngine::Core::PersistentSingleton<QMXIAPManager> {
public:
    static inline const std::string NoAdsProductId = "";
    static inline const std::string GrantedTransactionsKey = "iap_granted_transactions";

    bool isInited = false;
    Engine::SharedEvent* onBoughtNoAds = nullptr;    // the no-ads offer and the promotion icon listen
    Engine::SharedEvent* onBoughtVipPack = nullptr;  // the shop box listens
    // One pending request, run once when the store has initialised.
    std::function<void()> ActionAfterInitialized;

    // Ads may be shown: false once ad removal is owned.
    bool ShowingAds() const { return showingAds_; }
    bool IsBuyVipPack() const { return isBuyVipPack_; }

    // Step 3 of the hub's chain: after the end of the frame, InitializePurchasing.
    Engine::Routine InitIap();
    void InitializePurchasing();

    // Buys the pack of the request held by iapCurrentDataSoVariable when the purchase starts.
    void BuyPackage();
    void RequestToRecoverOldPurchases();
    // Asks the store for NoAdsProductId (empty: the store refuses it); nothing calls it.
    void BuyNoAds();

    void UnlockNoAds();
    void BuyVipPack();
    void AddGem(int64_t amount);
    void AddCharacterPieces(int quantity);
    // Unlocks the character (raising UnlockCharacterEvent first), or 100 gems when it is owned.
    void AddCharacter(const GRV::Scripts::Core::CharacterItem& characterItem);
    void ShowNotificationReward(const std::string& key,
                                std::vector<Quorvale::Scripts::UI::Popup::IapBoughtSuccessData> rows);
    void SendLogCloudEvent(const std::string& eventName,
                           const std::map<std::string, std::string>& attribution,
                           const std::string& productId);
    static std::string ReturnPackageName(const std::string& productId);

    // The store's calls into the manager.
    void OnInitialized();
    void OnInitializeFailed(Platform::InitializationFailureReason reason);
    Platform::PurchaseProcessingResult ProcessPurchase(const Platform::Product& product);
    void OnPurchaseFailed(const Platform::Product& product, Platform::PurchaseFailureReason reason);
    void OnDeferredPurchase(const Platform::Product& product);

protected:
    void Start() override;

private:
    // Runs the action now when the store is up, else keeps it (replacing an earlier one) and
    // starts the initialisation again.
    void WhenInitialized(std::function<void()> action);
    void Grant(const Platform::Product& product);
    void OnRestored(bool success);
    void PostLogEvent(const std::string& eventName, std::vector<std::string> parameters, bool attribution,
                      const std::string& attributionKey, std::map<std::string, std::string> values);
    void SaveMainData();

    bool showingAds_ = true;
    bool isBuyVipPack_ = false;
};
