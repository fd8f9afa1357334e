/*
 * Builds triggers from code and reads their threshold back. The constructor files one general
 * target value under the field its type uses, and TargetValue picks the same field again, so the
 * two switches have to change together when a type is added. The evaluator form delegates to the
 * general one and then adds its own callback list.
 */
#include "combat/particles/EventTrigger.h"

#include <utility>

namespace Dovrelle::Emberline {

EventTrigger::EventTrigger(EventTriggerType type_, EventTriggerMode mode_, float targetValue, float delta,
                           uint32_t triggerLimit_, float tolerance, Engine::GameObject* targetTransform,
                           ParticleConditionalEvent::Fn call, std::string name_, int uid_)
    : name(std::move(name_)), uid(uid_), type(type_), mode(mode_) {
    switch (type) {
        case EventTriggerType::TimeLived:
            timeLived = targetValue;
            break;
        case EventTriggerType::DistanceTraveled:
            distanceTraveled = targetValue;
            break;
        case EventTriggerType::Size:
            size = targetValue;
            break;
        case EventTriggerType::RemainingLifetime:
            remainingLifetime = targetValue;
            break;
        // The one type that also needs an object; targetTransform is ignored for the others.
        case EventTriggerType::DistanceTo:
            distanceTo = targetValue;
            distanceToTarget = targetTransform;
            break;
        case EventTriggerType::Speed:
            speed = targetValue;
            break;
        case EventTriggerType::Frame:
        case EventTriggerType::Custom:
            break;
    }
    // delta is kept only in these two repeat modes, and each fills its own field; in another mode
    // it is dropped.
    if (mode == EventTriggerMode::RepeatByDecrement) decrement = delta;
    if (mode == EventTriggerMode::RepeatByIncrement) increment = delta;
    toleranceFloat = tolerance;
    triggerLimit = triggerLimit_;
    // A limit of 0 stands for no limit: 3 gives RepeatForCount, 0 gives RepeatInfinite.
    repeatCountType =
        triggerLimit != 0 ? EventTriggerRepeatCount::RepeatForCount : EventTriggerRepeatCount::RepeatInfinite;
    // Created even without a call, so handlers can be added later without a null check.
    eventHandlers = std::make_unique<ParticleConditionalEvent>();
    if (call) eventHandlers->AddListener(std::move(call));
}

EventTrigger::EventTrigger(EventTriggerType type_, EventTriggerMode mode_, CustomTriggerEvent::Fn evaluator,
                           ParticleConditionalEvent::Fn call, std::string name_, int uid_)
    : EventTrigger(type_, mode_, 0, 0, 0, 0, nullptr, std::move(call), std::move(name_), uid_) {
    // Set up after the delegated constructor, whose zero arguments leave this trigger without a
    // threshold, a tolerance or a repeat limit.
    customEvaluator = std::make_unique<CustomTriggerEvent>();
    if (evaluator) customEvaluator->AddListener(std::move(evaluator));
}

float EventTrigger::TargetValue() const {
    switch (type) {
        case EventTriggerType::TimeLived:
            return timeLived;
        case EventTriggerType::DistanceTraveled:
            return distanceTraveled;
        case EventTriggerType::Size:
            return size;
        case EventTriggerType::RemainingLifetime:
            return remainingLifetime;
        case EventTriggerType::DistanceTo:
            return distanceTo;
        case EventTriggerType::Speed:
            return speed;
        case EventTriggerType::Frame:
        case EventTriggerType::Custom:
            break;
    }
    // Frame and Custom have no threshold, so 0 here does not mean a target of zero.
    return 0;
}

}  // namespace Dovrelle::Emberline
