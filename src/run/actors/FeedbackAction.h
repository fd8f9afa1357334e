#pragma once
// A feedback chain as an actor plays one: started at the actor's position and stopped on demand
// (a stun's stars for as long as the stun lasts, a level-up flash). An empty pointer is no feedback.
// The actor shares the chain with whoever authored it; Of(player) plays a scene's feedback player.

#include <memory>

#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/feedback/FeedbackPlayer.h"

namespace GRV::Scripts::Core {

class IFeedbackAction {
public:
    virtual ~IFeedbackAction() = default;
    virtual void PlayFeedbacks(Engine::Vector2 position) = 0;
    virtual void StopFeedbacks() = 0;
};

using FeedbackAction = std::shared_ptr<IFeedbackAction>;

// A feedback player of the scene; nothing once the player is gone.
class PlayerFeedbackAction : public IFeedbackAction {
public:
    explicit PlayerFeedbackAction(Engine::FeedbackPlayer* player) : player_(player) {}
    void PlayFeedbacks(Engine::Vector2 position) override {
        if (Engine::FeedbackPlayer* p = player_.Get()) p->PlayFeedbacks(position);
    }
    void StopFeedbacks() override {
        if (Engine::FeedbackPlayer* p = player_.Get()) p->StopFeedbacks();
    }
    // The player it plays; nullptr once the player is gone.
    Engine::FeedbackPlayer* player() const { return player_.Get(); }
    static FeedbackAction Of(Engine::FeedbackPlayer* player) {
        return player ? std::make_shared<PlayerFeedbackAction>(player) : nullptr;
    }

private:
    Engine::Ref<Engine::FeedbackPlayer> player_;
};

}  // namespace GRV::Scripts::Core
