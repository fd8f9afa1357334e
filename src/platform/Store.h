#pragma once
// Local stand-in for the in-app store: a catalogue of products, purchases that complete, wait for a
// deferred payment, fail or are cancelled, and restores. There are no receipts: a real store
// binding must verify each purchase's receipt before the game grants it.
//
// The catalogue is assets/store_products.json (id, kind, price, currency). What the store answers
// is scripted by store.json in the data folder over the defaults of assets/store.json
// (StoreScript). Every transaction has an id and is kept in store_ledger.json in the data folder
// until the game answers it complete; an unfinished one (answered pending, or the game stopped
// before answering) is delivered again at the next initialisation, as a real store does. A restore
// delivers every finished non-consumable again with its original transaction id.
//
// In the window a purchase first asks for confirmation on a card ("StoreConfirmYes" /
// "StoreConfirmNo"); "No" fails the purchase as cancelled by the user. Every step is written to
// the trace as "store".
//
// Answers arrive on the main thread, after the scripted latency of real time, never from inside the
// call that asked for them.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

enum class ProductType { Consumable, NonConsumable };
enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown
};
enum class PurchaseProcessingResult { Complete, Pending };

const char* InitializationFailureReasonName(InitializationFailureReason reason);
const char* PurchaseFailureReasonName(PurchaseFailureReason reason);

struct StoreProductDefinition {
    std::string id;
    ProductType type = ProductType::Consumable;
    double price = 0;             // in the currency's units
    std::string isoCurrencyCode;  // may be empty
    std::string localizedTitle;

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("type", type);
        v("price", price);
        v("isoCurrencyCode", isoCurrencyCode);
        v("localizedTitle", localizedTitle);
    }
};

// A product as a purchase or a failure hands it over.
struct Product {
    StoreProductDefinition definition;
    std::string transactionID;  // empty on a failure before any transaction
    // "id (transaction)" for diagnostics.
    std::string ToString() const;
};

struct StoreScript {
    std::string initialize = "success";  // "success" or "fail"
    std::string purchase = "complete";   // "complete", "pending", "failed" or "cancelled"
    std::string failureReason = "PaymentDeclined";
    // A pending payment: "waits" keeps it pending at every delivery, "completes" pays it at the
    // next initialisation.
    std::string pendingPayment = "waits";
    std::string restore = "success";  // "success" or "fail"
    float latency = 0.2f;             // real seconds before each answer

    template <class V>
    void Fields(V& v) {
        v("initialize", initialize);
        v("purchase", purchase);
        v("failureReason", failureReason);
        v("pendingPayment", pendingPayment);
        v("restore", restore);
        v("latency", latency);
    }
};

// What the game hands the store at initialisation; every callback runs on the main thread.
struct StoreListener {
    std::function<void()> onInitialized;
    std::function<void(InitializationFailureReason)> onInitializeFailed;
    std::function<PurchaseProcessingResult(const Product&)> processPurchase;
    std::function<void(const Product&, PurchaseFailureReason)> onPurchaseFailed;
    std::function<void(const Product&)> onDeferredPurchase;
};

class Store {
public:
    // Reads the catalogue and the script and answers through the listener after the latency. A new
    // initialisation replaces the listener.
    static void Initialize(StoreListener listener);
    static bool IsInitialized();

    // --- the controller ---
    static std::optional<StoreProductDefinition> WithID(const std::string& productId);
    // Starts a purchase; an id outside the catalogue fails as ProductUnavailable.
    static void InitiatePurchase(const std::string& productId);
    // The game's answer to a purchase it was handed as Pending, once it is done with it.
    static void ConfirmPendingPurchase(const Product& product);

    // --- the Android extension ---
    static bool IsPurchasedProductDeferred(const Product& product);
    static void RestoreTransactions(std::function<void(bool success)> done);

    // Pays every deferred purchase now and delivers it (tests; the bank's own time).
    static void CompleteDeferredPayments();

    static StoreScript& Script();
    // Transactions of the ledger, for tests: {transaction id, product id, state}.
    struct LedgerEntry {
        std::string transactionID;
        std::string productId;
        std::string state;  // "unfinished", "deferred" or "finished"
        template <class V>
        void Fields(V& v) {
            v("transactionID", transactionID);
            v("productId", productId);
            v("state", state);
        }
    };
    static std::vector<LedgerEntry> Ledger();

    static void Reset();
};

}  // namespace Platform
