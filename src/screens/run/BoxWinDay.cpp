#include "screens/run/BoxWinDay.h"

#include "data/config/VariablesAndEventsRegister.h"

namespace Quorvale::Scripts::UI {

void BoxWinDay::OnEnable() {
    auto* variables = GRV::Scripts::Core::VariablesAndEventsRegister::Instance();
    listened = variables ? variables->isShowInterstitialAdsWin.Get() : nullptr;
    if (listened)
        listener = listened->AddListener([this](const bool& value) { OnShowInterstitialAds(value); });
}

void BoxWinDay::OnDisable() {
    if (listened) listened->RemoveListener(listener);
    listened = nullptr;
}

void BoxWinDay::OnShowInterstitialAds(bool show) {
    if (!show) return;
    StartCoroutine(ShowInterstitialAds());
    // The second notice this raises finds false and does nothing.
    if (listened) listened->SetValue(false);
}

Engine::Routine BoxWinDay::ShowInterstitialAds() {
    co_await Engine::WaitForSeconds(1);
}

}  // namespace Quorvale::Scripts::UI
