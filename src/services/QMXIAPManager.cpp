#include "services/QMXIAPManager.h"

#include <string_view>
#include <utility>

#include "data/config/VariablesAndEventsRegister.h"
#include "engine/Log.h"

Engine::Routine QMXIAPManager::InitIap() {
    co_await Engine::WaitForEndOfFrame();
    Engine::Log::Info("IAP TESTING: the store is not connected yet");
}

void QMXIAPManager::BuyPackage() {
    auto* variables = GRV::Scripts::Core::VariablesAndEventsRegister::Instance();
    const auto* request = variables && variables->iapCurrentDataSoVariable
                              ? variables->iapCurrentDataSoVariable->Value().get()
                              : nullptr;
    if (!request || !request->CurrentIap) {
        Engine::Log::Warning("IAP TESTING: a purchase request without a pack; nothing is bought");
        return;
    }
    Engine::Log::Info("IAP TESTING: Started Checking Conditions To Buy :", request->CurrentIap->packageId);
}

std::string QMXIAPManager::ReturnPackageName(const std::string& productId) {
    // "GemX200" for the 2000-gem pack is the name the purchase reports have always used.
    static constexpr std::pair<std::string_view, std::string_view> Names[] = {
        {"com.quorvale.gemx10", "GemX10"},
        {"com.quorvale.gemx100", "GemX100"},
        {"com.quorvale.gemx500", "GemX500"},
        {"com.quorvale.gemx2000", "GemX200"},
        {"com.quorvale.charx5", "CharX5"},
        {"com.quorvale.charx10", "CharX10"},
        {"com.quorvale.charx50", "CharX50"},
        {"com.quorvale.charx200", "CharX200"},
        {"com.quorvale.noads", "NoAds"},
        {"com.quorvale.noads.sale", "Limited Offer - No Ads"},
        {"com.quorvale.vippacknew", "VipPack"},
        {"com.quorvale.dailypack", "DailyPack"},
        {"com.quorvale.recommendpack", "RecommendPack"},
    };
    for (const auto& [id, name] : Names)
        if (id == productId) return std::string(name);
    return "Invalid_Package";
}
