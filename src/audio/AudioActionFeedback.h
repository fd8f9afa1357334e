#pragma once
// The audio steps of feedback players: a step runs its audio action when its time in the sequence
// comes, and when the sequence is stopped it stops the group it played (and runs its stop action,
// when it has one). Effects belong to the player's object unless the action names an owner.
//
// A player stops only the steps still running, so a step that has something to stop stays running
// until the sequence is stopped or played again: when it has a stop action, or when its play left
// a registered loop. Any other audio step is done at once and costs nothing afterwards.

#include "audio/AudioAction.h"
#include "engine/feedback/FeedbackPlayer.h"

namespace QMX::Audio {

class AudioActionFeedback : public Engine::FeedbackStep {
    ENGINE_SERIALIZABLE(AudioActionFeedback)
public:
    AudioAction audioAction;
    bool stopAction = false;
    AudioAction stopAudioAction;

    template <class V>
    void Fields(V& v) {
        FeedbackStep::Fields(v);
        v("audioAction", audioAction);
        v("stopAction", stopAction);
        v("stopAudioAction", stopAudioAction);
    }
    void Play(Engine::FeedbackPlayer& player, Engine::Vector2 position, float intensity) override;
    bool Step(Engine::FeedbackPlayer& player, float seconds) override { return running_; }
    void Stop(Engine::FeedbackPlayer& player) override;

protected:
    // The object that owns effects when the action names none.
    virtual Engine::GameObject* StepOwner(Engine::FeedbackPlayer& player) const {
        return &player.gameObject();
    }

private:
    bool running_ = false;
};

}  // namespace QMX::Audio
