/*
 * Turns feedback assets into playable actions on a Health. ApplyTo hands its six references to
 * Give, which adds a player component to the health's object and stores an action for it in the
 * matching slot, while Named looks an asset up by its name.
 */
#include "run/damage/HealthFeedbacks.h"

#include <unordered_set>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "run/damage/Health.h"

namespace GRV::Scripts::Core {

void HealthFeedbacks::Give(Health& health, FeedbackAction& chain, const Engine::FeedbackAsset* asset) {
    // A null asset leaves the slot empty, so a later call can still fill it.
    if (chain || !asset) return;
    auto* player = health.gameObject().AddComponent<Engine::FeedbackPlayer>();
    player->Use(*asset);
    chain = PlayerFeedbackAction::Of(player);
}

const Engine::FeedbackAsset* HealthFeedbacks::Named(const std::string& name) {
    if (Engine::Assets::Exists(name)) return Engine::Assets::Load<Engine::FeedbackAsset>(name);
    static std::unordered_set<std::string> reported;
    // The set is shared by all calls, and insert yields true just for a name's first failure.
    if (reported.insert(name).second)
        Engine::Log::Error("Health: no feedback asset '", name, "' (assets/feedbacks/", name,
                           ".json); actors go without that feedback");
    return nullptr;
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
