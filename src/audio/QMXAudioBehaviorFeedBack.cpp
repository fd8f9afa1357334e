/*
 * Picks the object that owns a step's effects by looking up target from the player's object, which
 * is also the fallback.
 */
#include "audio/QMXAudioBehaviorFeedBack.h"

#include "engine/GameObject.h"

namespace QMX::Audio {

Engine::GameObject* QMXAudioBehaviorFeedBack::StepOwner(Engine::FeedbackPlayer& player) const {
    if (target.empty()) return &player.gameObject();
    Engine::GameObject* found = player.gameObject().Find(target);
    return found ? found : &player.gameObject();
}

ENGINE_REGISTER_TYPE(QMXAudioBehaviorFeedBack);

}  // namespace QMX::Audio
