#pragma once
// Feedback step: changes animator parameters of an actor (its animator back end) when played:
// a trigger, a trigger picked at random, a bool, a bool picked at random, an int and a float set
// to a constant, a random value or the current value plus an increment. Stopping sets the bool
// back to false. Reset modes do nothing: the back end has no reset operation.

#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "run/actors/Character.h"

namespace ZentrikEngine {

class CharacterAnimationFeedback : public Engine::FeedbackStep {
    ENGINE_SERIALIZABLE(CharacterAnimationFeedback)
public:
    enum class TriggerModes { SetTrigger = 0, ResetTrigger = 1 };
    enum class ValueModes { None = 0, Constant = 1, Random = 2, Incremental = 3 };

    // Clear to silence every step of this kind (the game's own switch for animation feedbacks).
    static inline bool FeedbackTypeAuthorized = true;

    // The actor; when empty, the Character on the player's object or above it.
    Engine::Ref<GRV::Scripts::Core::Character> Character;
    bool UpdateTrigger = false;
    TriggerModes TriggerMode = TriggerModes::SetTrigger;
    std::string TriggerParameterName;
    bool UpdateRandomTrigger = false;
    TriggerModes RandomTriggerMode = TriggerModes::SetTrigger;
    std::vector<std::string> RandomTriggerParameterNames;
    bool UpdateBool = false;
    std::string BoolParameterName;
    bool BoolParameterValue = true;
    bool UpdateRandomBool = false;
    bool RandomBoolParameterValue = true;
    std::vector<std::string> RandomBoolParameterNames;
    ValueModes IntValueMode = ValueModes::None;
    std::string IntParameterName;
    int IntValue = 0;
    int IntValueMin = 0;
    int IntValueMax = 5;
    int IntIncrement = 1;
    ValueModes FloatValueMode = ValueModes::None;
    std::string FloatParameterName;
    float FloatValue = 0;
    float FloatValueMin = 0;
    float FloatValueMax = 5;
    float FloatIncrement = 1;

    template <class V>
    void Fields(V& v) {
        FeedbackStep::Fields(v);
        v("UpdateTrigger", UpdateTrigger);
        v("TriggerMode", TriggerMode);
        v("TriggerParameterName", TriggerParameterName);
        v("UpdateRandomTrigger", UpdateRandomTrigger);
        v("RandomTriggerMode", RandomTriggerMode);
        v("RandomTriggerParameterNames", RandomTriggerParameterNames);
        v("UpdateBool", UpdateBool);
        v("BoolParameterName", BoolParameterName);
        v("BoolParameterValue", BoolParameterValue);
        v("UpdateRandomBool", UpdateRandomBool);
        v("RandomBoolParameterValue", RandomBoolParameterValue);
        v("RandomBoolParameterNames", RandomBoolParameterNames);
        v("IntValueMode", IntValueMode);
        v("IntParameterName", IntParameterName);
        v("IntValue", IntValue);
        v("IntValueMin", IntValueMin);
        v("IntValueMax", IntValueMax);
        v("IntIncrement", IntIncrement);
        v("FloatValueMode", FloatValueMode);
        v("FloatParameterName", FloatParameterName);
        v("FloatValue", FloatValue);
        v("FloatValueMin", FloatValueMin);
        v("FloatValueMax", FloatValueMax);
        v("FloatIncrement", FloatIncrement);
    }

    void Play(Engine::FeedbackPlayer& player, Engine::Vector2 position, float intensity) override;
    void Stop(Engine::FeedbackPlayer& player) override;

private:
    GRV::Scripts::Core::IAnimator* BoundAnimator(Engine::FeedbackPlayer& player);
};

}  // namespace ZentrikEngine

ENGINE_ENUM_NAMES(ZentrikEngine::CharacterAnimationFeedback::TriggerModes, "SetTrigger", "ResetTrigger");
ENGINE_ENUM_NAMES(ZentrikEngine::CharacterAnimationFeedback::ValueModes, "None", "Constant", "Random",
                  "Incremental");
