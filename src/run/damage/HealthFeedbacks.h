#pragma once
// The feedback chains of a health as authored data: each field names a feedback asset (a file of
// assets/feedbacks/, {"type": "FeedbackAsset", "feedbacks": [...]}) whose steps a feedback player
// of its own, on the health's object, plays when the health is hit, dies, revives, dodges, turns
// immortal or heals. The hit and death sounds of actors are audio steps in these chains.
//
// Giving chains is done once per object, when it is built or first set up: a chain the health
// already has is kept, so a pooled actor set up again at each reuse makes no second player, and a
// model's own data wins over the defaults given after it. Playing a chain costs what its steps cost;
// the player allocates nothing per play.

#include <string>

#include "engine/Asset.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "run/actors/FeedbackAction.h"

namespace GRV::Scripts::Core {

class Health;

struct HealthFeedbacks {
    Engine::AssetRef<Engine::FeedbackAsset> OnDamageFeedbacks, OnDeathFeedbacks, OnReviveFeedbacks,
        OnDodgeFeedbacks, OnImmoralFeedbacks, OnHealingFeedbacks;

    template <class V>
    void Fields(V& v) {
        v("OnDamageFeedbacks", OnDamageFeedbacks);
        v("OnDeathFeedbacks", OnDeathFeedbacks);
        v("OnReviveFeedbacks", OnReviveFeedbacks);
        v("OnDodgeFeedbacks", OnDodgeFeedbacks);
        v("OnImmoralFeedbacks", OnImmoralFeedbacks);
        v("OnHealingFeedbacks", OnHealingFeedbacks);
    }

    // Every named chain the health has none of yet becomes a feedback player on its object.
    void ApplyTo(Health& health) const;
    // One chain: when the health has none there and an asset is given, a player of its steps.
    static void Give(Health& health, FeedbackAction& chain, const Engine::FeedbackAsset* asset);
    // The feedback asset of that name; a missing one is reported once (not at every spawn) and
    // gives nullptr.
    static const Engine::FeedbackAsset* Named(const std::string& name);
};

}  // namespace GRV::Scripts::Core
