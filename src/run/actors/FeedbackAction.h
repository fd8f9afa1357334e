#pragma once
// A feedback chain as an actor plays one: started at the actor's position and stopped on demand
// (a stun's stars for as long as the stun lasts, a level-up flash). An empty pointer is no feedback.
// The actor shares the chain with whoever authored it.

#include <memory>

#include "engine/Math.h"

namespace GRV::Scripts::Core {

class IFeedbackAction {
public:
    virtual ~IFeedbackAction() = default;
    virtual void PlayFeedbacks(Engine::Vector2 position) = 0;
    virtual void StopFeedbacks() = 0;
};

using FeedbackAction = std::shared_ptr<IFeedbackAction>;

}  // namespace GRV::Scripts::Core
