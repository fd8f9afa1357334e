#include "run/damage/HealthFeedbacks.h"

#include "engine/GameObject.h"
#include "run/damage/Health.h"

namespace GRV::Scripts::Core {

void HealthFeedbacks::Give(Health& health, FeedbackAction& chain, const Engine::FeedbackAsset* asset) {
    if (chain || !asset) return;
    auto* player = health.gameObject().AddComponent<Engine::FeedbackPlayer>();
    player->Use(*asset);
    chain = PlayerFeedbackAction::Of(player);
}

void HealthFeedbacks::ApplyTo(Health& health) const {
    Give(health, health.OnDamageFeedbacks, OnDamageFeedbacks.Get());
    Give(health, health.OnDeathFeedbacks, OnDeathFeedbacks.Get());
    Give(health, health.OnReviveFeedbacks, OnReviveFeedbacks.Get());
    Give(health, health.OnDodgeFeedbacks, OnDodgeFeedbacks.Get());
    Give(health, health.OnImmoralFeedbacks, OnImmoralFeedbacks.Get());
    Give(health, health.OnHealingFeedbacks, OnHealingFeedbacks.Get());
}

}  // namespace GRV::Scripts::Core
