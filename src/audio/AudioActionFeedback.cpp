/*
 * Runs a step's audio action and works out whether the step must stay running so that a later stop
 * reaches it.
 */
#include "audio/AudioActionFeedback.h"

#include "audio/QMXSoundManager.h"

namespace QMX::Audio {

void AudioActionFeedback::Play(Engine::FeedbackPlayer& player, Engine::Vector2, float) {
    // Cleared first, so the early return below leaves the step finished.
    running_ = false;
    QMXSoundManager* manager = QMXSoundManager::Instance();
    if (!manager || manager->IsBeingDestroyed()) return;
    Engine::GameObject* owner = StepOwner(player);
    // The action runs first, because HasLoops below can only find a loop that has already been
    // registered.
    PlayAudioFeedback(audioAction, owner);
    Engine::GameObject* effectOwner = audioAction.owner ? audioAction.owner.Get() : owner;
    running_ = stopAction || (audioAction.actionType == AudioActionType::PlaySoundGroup &&
                              manager->HasLoops(audioAction.groupName.groupName, effectOwner));
}

void AudioActionFeedback::Stop(Engine::FeedbackPlayer& player) {
    FeedbackStep::Stop(player);
    running_ = false;
    StopAudioFeedback(audioAction, stopAction, stopAudioAction, StepOwner(player));
}

ENGINE_REGISTER_TYPE(AudioActionFeedback);

}  // namespace QMX::Audio
