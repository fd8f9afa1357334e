/*
 * Plays a store inside the process: purchases become ledger entries, and the game's listener is
 * called to judge them. One State, reached through S(), holds the listener, script, catalogue and
 * ledger. Initialize, InitiatePurchase and RestoreTransactions leave their answers to Later, which
 * waits out the latency before Purchase, Fail or Deliver runs; CompleteDeferredPayments delivers
 * at once. An entry starts as unfinished or deferred, and Deliver or ConfirmPendingPurchase moves
 * it to finished. Initialize has to succeed before a purchase can go through, and Reset drops the
 * answers still waiting.
 */
#include "platform/Store.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/JsonFile.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/Serialization.h"
#include "engine/Trace.h"
#include "platform/ScriptFile.h"
#include "platform/StandInCard.h"

ENGINE_ENUM_NAMES(Platform::ProductType, "Consumable", "NonConsumable");

namespace Platform {

namespace {

struct StoreCatalogue {
    std::vector<StoreProductDefinition> products;
    template <class V>
    void Fields(V& v) {
        v("products", products);
    }
};

struct LedgerFile {
    // Saved together with the transactions, so numbering continues after a restart instead of
    // beginning at 1 again.
    int64_t nextTransaction = 1;
    std::vector<Store::LedgerEntry> transactions;
    template <class V>
    void Fields(V& v) {
        v("nextTransaction", nextTransaction);
        v("transactions", transactions);
    }
};

struct State {
    bool initialized = false;
    bool initializing = false;
    StoreListener listener;
    StoreScript script;
    StoreCatalogue catalogue;
    Engine::JsonFile ledgerFile{"store_ledger.json"};
    LedgerFile ledger;
    bool ledgerRead = false;
    // Goes up by one at each Reset. After compares it with the value from the time of scheduling,
    // so an answer asked for before a Reset is dropped.
    int generation = 0;
};

State& S() {
    static State state;
    static const bool hooked = (Engine::Application::onQuit().AddListener([] { Store::Reset(); }), true);
    (void)hooked;
    return state;
}

LedgerFile& TheLedger() {
    State& s = S();
    if (!s.ledgerRead) {
        // Set before the read is tried, so a ledger that can be read only in part is reported once
        // and not on each later call.
        s.ledgerRead = true;
        nlohmann::json& data = s.ledgerFile.Data();
        if (!data.empty() && !Engine::ReadRecord(data, s.ledger, s.ledgerFile.path().string()))
            Engine::Log::Warning(s.ledgerFile.path().string(), ": some transactions could not be read");
    }
    return s.ledger;
}

// Writes the whole ledger, not just the changed entry. Going through TheLedger makes sure the
// stored transactions have been read before they are overwritten.
void KeepLedger() {
    State& s = S();
    s.ledgerFile.Data() = Engine::WriteRecord(TheLedger());
    s.ledgerFile.Commit();
}

// The pointer goes straight into the ledger's vector, so it holds only until an entry is added or
// the ledger is reset. Look the entry up again after running game code.
Store::LedgerEntry* Entry(const std::string& transactionID) {
    for (Store::LedgerEntry& e : TheLedger().transactions)
        if (e.transactionID == transactionID) return &e;
    return nullptr;
}

// An id the catalogue does not know still gives a product, with that id and default values
// elsewhere, so a failure can name what was asked for.
Product MakeProduct(const std::string& productId, const std::string& transactionID) {
    Product p;
    if (auto definition = Store::WithID(productId))
        p.definition = *definition;
    else
        p.definition.id = productId;
    p.transactionID = transactionID;
    return p;
}

// Tries the enumerators from 0 up to Unknown, so Unknown has to stay last and the values
// contiguous. The match is exact: "PaymentDeclined" is found at 5, while "paymentdeclined" gives
// nullopt.
std::optional<PurchaseFailureReason> ParseFailureReason(const std::string& name) {
    for (int i = 0; i <= int(PurchaseFailureReason::Unknown); ++i)
        if (name == PurchaseFailureReasonName(PurchaseFailureReason(i))) return PurchaseFailureReason(i);
    return std::nullopt;
}

// Hands a transaction to the game; a Complete answer finishes it (a deferred payment stays open).
void Deliver(const std::string& transactionID) {
    State& s = S();
    Store::LedgerEntry* entry = Entry(transactionID);
    // With no processPurchase callback there is nobody to answer, so the entry keeps its state.
    if (!entry || !s.listener.processPurchase) return;
    Product product = MakeProduct(entry->productId, entry->transactionID);
    Engine::Trace::Event("store", {{"action", "deliver"},
                                   {"product", product.definition.id},
                                   {"transaction", transactionID},
                                   {"state", entry->state}});
    PurchaseProcessingResult result = s.listener.processPurchase(product);
    entry = Entry(transactionID);  // the game's answer may have changed the ledger
    if (!entry) return;
    // A Pending answer changes no state: an unfinished entry stays open, and a finished one
    // delivered by a restore stays finished. A deferred entry stays deferred even when the answer
    // is Complete, because it is not paid yet.
    if (result == PurchaseProcessingResult::Complete && entry->state != "deferred") {
        entry->state = "finished";
        Engine::Trace::Event("store", {{"action", "finished"}, {"transaction", transactionID}});
    }
    // Saved after a Pending answer too, which also writes the change from deferred to unfinished
    // that Initialize made in memory.
    KeepLedger();
}

void Fail(const Product& product, PurchaseFailureReason reason) {
    Engine::Trace::Event("store", {{"action", "failed"},
                                   {"product", product.definition.id},
                                   {"reason", PurchaseFailureReasonName(reason)}});
    if (S().listener.onPurchaseFailed) S().listener.onPurchaseFailed(product, reason);
}

// Records and saves the transaction before the game hears of it, so one interrupted before its
// answer is still in the ledger at the next start.
std::string NewTransaction(const std::string& productId, const char* state) {
    LedgerFile& ledger = TheLedger();
    // The counter keeps ids apart and the random part is at most five digits. With counter 7 and
    // random bits 304821 the id is "T7-4821", and the counter moves on to 8.
    std::string id = Engine::Concat("T", ledger.nextTransaction++, "-", Engine::Random::NextBits() % 100000);
    ledger.transactions.push_back({id, productId, state});
    KeepLedger();
    return id;
}

// Turns the scripted outcome into listener calls. "failed" and "cancelled" leave no ledger entry;
// "pending" and "complete" create one and deliver it. An unrecognised outcome is logged and
// treated as "complete".
void Purchase(const std::string& productId) {
    State& s = S();
    const std::string& outcome = s.script.purchase;
    if (outcome == "failed") {
        auto reason = ParseFailureReason(s.script.failureReason);
        if (!reason)
            Engine::Log::Warning("store: failureReason \"", s.script.failureReason,
                                 "\" is not a reason; Unknown");
        Fail(MakeProduct(productId, ""), reason.value_or(PurchaseFailureReason::Unknown));
        return;
    }
    if (outcome == "cancelled") {
        Fail(MakeProduct(productId, ""), PurchaseFailureReason::UserCancelled);
        return;
    }
    if (outcome == "pending") {
        // The game hears of a pending purchase twice: first through onDeferredPurchase, then
        // through processPurchase, where IsPurchasedProductDeferred tells it that payment is still
        // due.
        std::string id = NewTransaction(productId, "deferred");
        if (s.listener.onDeferredPurchase) s.listener.onDeferredPurchase(MakeProduct(productId, id));
        Deliver(id);
        return;
    }
    if (outcome != "complete")
        Engine::Log::Warning("store: purchase \"", outcome,
                             "\" is not complete, pending, failed or cancelled; complete");
    Deliver(NewTransaction(productId, "unfinished"));
}

// The callback is taken by value so that it lives in the coroutine's own frame during the wait; a
// reference could outlast the caller's object.
template <class F>
Engine::Routine After(float seconds, int generation, F fn) {
    co_await Engine::WaitForSecondsRealtime(seconds);
    if (S().generation != generation) co_return;
    fn();
}

// Latency and generation are both read now, at scheduling. Changing the script's latency
// afterwards does not move an answer already waiting.
template <class F>
void Later(F fn) {
    Engine::Routines::Start(After(S().script.latency, S().generation, std::move(fn)));
}

void AskToConfirm(const std::string& productId) {
    const StoreProductDefinition definition = MakeProduct(productId, "").definition;
    // The button callbacks need the card's reference, but Show returns it only after they have
    // been built. They share this holder, which is filled in when Show returns.
    auto card = std::make_shared<Engine::Ref<Engine::GameObject>>();
    auto answer = [card, productId](bool yes) {
        StandInCard::Close(*card);
        Later([productId, yes] {
            if (yes)
                Purchase(productId);
            else
                Fail(MakeProduct(productId, ""), PurchaseFailureReason::UserCancelled);
        });
    };
    std::string title = definition.localizedTitle.empty() ? productId : definition.localizedTitle;
    std::string price = Engine::Concat(definition.price, " ", definition.isoCurrencyCode);
    *card = StandInCard::Show(
        "StoreConfirmCard", "Confirm your purchase",
        Engine::Concat("Buy ", title, " for ", price, "?\n(test store: nothing is charged)"),
        {{"StoreConfirmYes", "Buy", [answer] { answer(true); }},
         {"StoreConfirmNo", "Cancel", [answer] { answer(false); }}});
}

}  // namespace

const char* InitializationFailureReasonName(InitializationFailureReason reason) {
    switch (reason) {
        case InitializationFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case InitializationFailureReason::NoProductsAvailable:
            return "NoProductsAvailable";
        case InitializationFailureReason::AppNotKnown:
            return "AppNotKnown";
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new enumerator lacks a name.
    return "Unknown";
}

const char* PurchaseFailureReasonName(PurchaseFailureReason reason) {
    switch (reason) {
        case PurchaseFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case PurchaseFailureReason::ExistingPurchasePending:
            return "ExistingPurchasePending";
        case PurchaseFailureReason::ProductUnavailable:
            return "ProductUnavailable";
        case PurchaseFailureReason::SignatureInvalid:
            return "SignatureInvalid";
        case PurchaseFailureReason::UserCancelled:
            return "UserCancelled";
        case PurchaseFailureReason::PaymentDeclined:
            return "PaymentDeclined";
        case PurchaseFailureReason::DuplicateTransaction:
            return "DuplicateTransaction";
        case PurchaseFailureReason::Unknown:
            return "Unknown";
    }
    return "Unknown";
}

std::string Product::ToString() const {
    return transactionID.empty() ? definition.id : Engine::Concat(definition.id, " (", transactionID, ")");
}

void Store::Initialize(StoreListener listener) {
    State& s = S();
    s.listener = std::move(listener);
    // A second call while the first is under way only changes who hears the answer.
    if (s.initializing) return;
    // Already running: only the new listener's onInitialized is called. The files are not read
    // again and open transactions are not delivered again.
    if (s.initialized) {
        Later([] {
            if (S().listener.onInitialized) S().listener.onInitialized();
        });
        return;
    }
    s.initializing = true;
    s.script = ReadScript<StoreScript>("store.json");
    s.catalogue = ReadScript<StoreCatalogue>("store_products.json");
    if (s.catalogue.products.empty())
        Engine::Log::Warning("store: no products in store_products.json; every purchase will fail");
    Engine::Trace::Event("store", {{"action", "initialize"}});
    Later([] {
        State& s = S();
        // Cleared before the outcome is looked at, so after a scripted failure Initialize can be
        // called again and reads the files afresh.
        s.initializing = false;
        if (s.script.initialize == "fail") {
            Engine::Trace::Event("store", {{"action", "initialize_failed"}});
            if (s.listener.onInitializeFailed)
                s.listener.onInitializeFailed(InitializationFailureReason::PurchasingUnavailable);
            return;
        }
        s.initialized = true;
        Engine::Trace::Event("store", {{"action", "initialized"}});
        if (s.listener.onInitialized) s.listener.onInitialized();
        // Transactions the game never answered complete come again, deferred ones too; a deferred
        // payment may have gone through since.
        std::vector<std::string> open;
        // Ids are gathered first and delivered afterwards, because Deliver runs game code that may
        // change the ledger while this loop is walking it.
        for (LedgerEntry& e : TheLedger().transactions) {
            if (e.state == "deferred" && s.script.pendingPayment == "completes") e.state = "unfinished";
            if (e.state != "finished") open.push_back(e.transactionID);
        }
        for (const std::string& id : open) Deliver(id);
    });
}

bool Store::IsInitialized() {
    return S().initialized;
}

// Returns a copy of the first match, so with duplicate ids the earlier catalogue entry wins.
// Before Initialize has read the catalogue the result is nullopt.
std::optional<StoreProductDefinition> Store::WithID(const std::string& productId) {
    for (const StoreProductDefinition& p : S().catalogue.products)
        if (p.id == productId) return p;
    return std::nullopt;
}

// The checks go from general to specific: store not initialised, id not in the catalogue, then the
// purchase itself. With cards on, the latency starts when the player presses a button, not here.
void Store::InitiatePurchase(const std::string& productId) {
    Engine::Trace::Event("store", {{"action", "purchase"}, {"product", productId}});
    if (!S().initialized) {
        Later(
            [productId] { Fail(MakeProduct(productId, ""), PurchaseFailureReason::PurchasingUnavailable); });
        return;
    }
    if (!WithID(productId)) {
        Later([productId] { Fail(MakeProduct(productId, ""), PurchaseFailureReason::ProductUnavailable); });
        return;
    }
    if (StandInCard::PresentCards())
        AskToConfirm(productId);
    else
        Later([productId] { Purchase(productId); });
}

void Store::ConfirmPendingPurchase(const Product& product) {
    // A deferred entry is left alone, since finishing it would lose a payment still to come. An id
    // missing from the ledger is ignored.
    if (LedgerEntry* e = Entry(product.transactionID); e && e->state != "deferred") {
        e->state = "finished";
        KeepLedger();
    }
}

bool Store::IsPurchasedProductDeferred(const Product& product) {
    const LedgerEntry* e = Entry(product.transactionID);
    return e && e->state == "deferred";
}

void Store::RestoreTransactions(std::function<void(bool)> done) {
    Engine::Trace::Event("store", {{"action", "restore"}});
    Later([done = std::move(done)] {
        if (S().script.restore == "fail") {
            Engine::Trace::Event("store", {{"action", "restore_failed"}});
            if (done) done(false);
            return;
        }
        std::vector<std::string> owned;
        for (const LedgerEntry& e : TheLedger().transactions) {
            auto definition = WithID(e.productId);
            // The product must still be in the catalogue, as its type is looked up there. A
            // finished consumable is passed over, and so is an unfinished non-consumable.
            if (e.state == "finished" && definition && definition->type == ProductType::NonConsumable)
                owned.push_back(e.transactionID);
        }
        // The deliveries all come before done(true), so the game has its products back by the time
        // it hears of success.
        for (const std::string& id : owned) Deliver(id);
        Engine::Trace::Event("store", {{"action", "restored"}, {"count", owned.size()}});
        if (done) done(true);
    });
}

void Store::CompleteDeferredPayments() {
    std::vector<std::string> paid;
    for (LedgerEntry& e : TheLedger().transactions)
        if (e.state == "deferred") {
            e.state = "unfinished";
            paid.push_back(e.transactionID);
        }
    // The paid state is saved before the first delivery, so payments not yet delivered remain in
    // the ledger as unfinished if the run stops midway.
    KeepLedger();
    for (const std::string& id : paid) Deliver(id);
}

// Gives the live script, so a change affects answers that have not read it yet. An Initialize that
// reads the files replaces such changes.
StoreScript& Store::Script() {
    return S().script;
}

std::vector<Store::LedgerEntry> Store::Ledger() {
    return TheLedger().transactions;
}

// Clears the state in memory without removing transactions from the ledger first; with ledgerRead
// false, the next TheLedger call reads the file's data again. The raised generation cancels
// waiting answers, so their callbacks, including a restore's done, are not called.
void Store::Reset() {
    State& s = S();
    int generation = s.generation + 1;
    s.initialized = false;
    s.initializing = false;
    s.listener = {};
    s.script = {};
    s.catalogue = {};
    s.ledgerFile.Close();
    s.ledger = {};
    s.ledgerRead = false;
    s.generation = generation;
}

}  // namespace Platform
