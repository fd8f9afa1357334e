#pragma once
// The audio step for sequences whose steps act on an object of their own: the same step as
// AudioActionFeedback, but effects belong to the object at `target` (a path of child names below
// the player's object; the player's object when empty, or when nothing is found there).

#include <string>

#include "audio/AudioActionFeedback.h"

namespace QMX::Audio {

class QMXAudioBehaviorFeedBack : public AudioActionFeedback {
    ENGINE_SERIALIZABLE(QMXAudioBehaviorFeedBack)
public:
    std::string target;

    template <class V>
    void Fields(V& v) {
        AudioActionFeedback::Fields(v);
        v("target", target);
    }

protected:
    Engine::GameObject* StepOwner(Engine::FeedbackPlayer& player) const override;
};

}  // namespace QMX::Audio
