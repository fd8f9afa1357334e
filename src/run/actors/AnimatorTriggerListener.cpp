/*
 * Connects the animator on the same object to a tree of listeners, walked depth first with the own
 * action ahead of the chained ones.
 */
#include "run/actors/AnimatorTriggerListener.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/animation/Animator.h"

namespace GRV::Scripts::Core {

namespace {

// Chains are wired by hand; one that loops back on itself would relay an event for ever.
constexpr int MaxRelayDepth = 16;

}  // namespace

void AnimatorTriggerListener::Awake() {
    if (Engine::Animator* animator = GetComponent<Engine::Animator>())
        animatorListener =
            animator->onAnimationEvent.AddListener([this](const std::string& name) { Trigger(name); });
}

void AnimatorTriggerListener::OnDestroy() {
    if (Engine::Animator* animator = GetComponent<Engine::Animator>(); animator && animatorListener)
        animator->onAnimationEvent.RemoveListener(animatorListener);
    // Zero stands for no subscription, which is what the check above tests.
    animatorListener = 0;
}

void AnimatorTriggerListener::Trigger(const std::string& name) {
    // depth counts the calls nested on this very object: one chained to itself handles the event
    // 16 times and refuses the 17th call.
    if (depth >= MaxRelayDepth) {
        Engine::Log::Error("AnimatorTriggerListener '", gameObject().name(),
                           "': the chain of listeners loops; the event '", name, "' is relayed no further");
        return;
    }
    ++depth;
    for (AnimatorTriggerBehavior& trigger : triggers)
        if (trigger.eventName == name) {
            trigger.action.Invoke();
            break;
        }
    // The size is read anew each step, so an action may change the chain.
    for (size_t i = 0; i < listeners.size(); ++i)
        if (AnimatorTriggerListener* next = listeners[i].Get()) next->Trigger(name);
    --depth;
}

}  // namespace GRV::Scripts::Core
