/*
 * Turns one played step into a batch of animator writes. Play checks the two switches, gets the
 * animator through BoundAnimator, then handles triggers, bools, the int and the float in turn,
 * each behind its own option, so one step can drive several parameters. Only the float is scaled
 * by the feedback strength.
 */
#include "framework/effects/CharacterAnimationFeedback.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "framework/util/GameObjectExtensions.h"
#include "run/actors/IAnimator.h"

namespace ZentrikEngine {

using GRV::Scripts::Core::IAnimator;

ENGINE_REGISTER_TYPE(CharacterAnimationFeedback);

namespace {
// The result points into the caller's vector; null means the list was empty and there is nothing
// to set.
const std::string* PickOne(const std::vector<std::string>& names) {
    if (names.empty()) return nullptr;
    return &names[size_t(Engine::Random::Range(0, int(names.size())))];
}
}  // namespace

// Searches upward from the player only while Character is empty, then reuses what it found. Null
// means no actor or no animator on it; Play warns about that, Stop stays quiet.
IAnimator* CharacterAnimationFeedback::BoundAnimator(Engine::FeedbackPlayer& player) {
    if (!Character)
        Character =
            GameObjectExtensions::GetComponentInParents<GRV::Scripts::Core::Character>(player.gameObject());
    GRV::Scripts::Core::Character* c = Character.Get();
    return c ? c->_animatorModel.get() : nullptr;
}

void CharacterAnimationFeedback::Play(Engine::FeedbackPlayer& player, Engine::Vector2, float intensity) {
    if (!active || !FeedbackTypeAuthorized) return;
    IAnimator* animator = BoundAnimator(player);
    if (!animator) {
        Engine::Log::Warning("No animator was set for " + player.gameObject().name());
        return;
    }
    if (UpdateTrigger && TriggerMode == TriggerModes::SetTrigger) animator->SetTrigger(TriggerParameterName);
    if (UpdateRandomTrigger) {
        const std::string* name = PickOne(RandomTriggerParameterNames);
        if (name && RandomTriggerMode == TriggerModes::SetTrigger) animator->SetTrigger(*name);
    }
    if (UpdateBool) animator->SetBool(BoolParameterName, BoolParameterValue);
    if (UpdateRandomBool)
        if (const std::string* name = PickOne(RandomBoolParameterNames))
            animator->SetBool(*name, RandomBoolParameterValue);

    switch (IntValueMode) {
        case ValueModes::Constant:
            animator->SetInteger(IntParameterName, IntValue);
            break;
        case ValueModes::Random:
            // The upper bound is excluded, as PickOne's indexing also needs: the defaults 0 and 5
            // give 0 to 4.
            animator->SetInteger(IntParameterName, Engine::Random::Range(IntValueMin, IntValueMax));
            break;
        case ValueModes::Incremental:
            animator->SetInteger(IntParameterName, animator->GetInteger(IntParameterName) + IntIncrement);
            break;
        case ValueModes::None:
            break;
    }

    float f = Strength(intensity);
    switch (FloatValueMode) {
        case ValueModes::Constant:
            animator->SetFloat(FloatParameterName, f * FloatValue);
            break;
        case ValueModes::Random:
            animator->SetFloat(FloatParameterName, f * Engine::Random::Range(FloatValueMin, FloatValueMax));
            break;
        case ValueModes::Incremental:
            // With a current value of 2, an increment of 1 and a strength of 0.5 this writes 2.5;
            // repeated plays accumulate.
            animator->SetFloat(FloatParameterName,
                               animator->GetFloat(FloatParameterName) + f * FloatIncrement);
            break;
        case ValueModes::None:
            break;
    }
}

// Writes false whatever BoolParameterValue was. A bool picked at random stays as set, since the
// picked name is not kept.
void CharacterAnimationFeedback::Stop(Engine::FeedbackPlayer& player) {
    if (!active || !UpdateBool || !FeedbackTypeAuthorized) return;
    if (IAnimator* animator = BoundAnimator(player)) animator->SetBool(BoolParameterName, false);
}

}  // namespace ZentrikEngine
