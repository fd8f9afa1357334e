/*
 * Forwards a component's requests to its owner object, to Runtime and to Routines, keeping only
 * the enabled flag up to date here. Coroutines and delayed calls are started with this component
 * as their owner, which is what lets them be stopped or cancelled together later.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Runtime.h"

namespace Engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return owner_->transform();
}
const std::string& Component::name() const {
    return owner_->name();
}

void Component::SetEnabled(bool value) {
    // Setting the same value again returns early, so Runtime is told only of real changes, and
    // only after enabled_ holds the new value.
    if (enabled_ == value) return;
    enabled_ = value;
    Runtime::EnabledChanged(*this);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    // Awake of a component that is becoming active runs before its OnEnable, which follows at once.
    bool becomingActive = enabled_ && !destroying_ && owner_->activeInHierarchy();
    // isActiveAndEnabled() reads enableDelivered_, which can still be false while Awake runs;
    // becomingActive lets a coroutine start then.
    if (!isActiveAndEnabled() && !becomingActive) {
        Log::Warning("StartCoroutine on '", name(), "' is ignored: the component is not active");
        return {};
    }
    return Routines::Start(std::move(routine), this);
}

void Component::StopCoroutine(const RoutineHandle& handle) {
    Routines::Stop(handle);
}
void Component::StopAllCoroutines() {
    Routines::StopAll(this);
}

void Component::Invoke(std::string_view name, float delay, std::function<void()> fn) {
    // The 0 is the repeat rate, so InvokeRepeating with a rate of 0 makes this same request.
    Routines::Schedule(this, name, delay, 0, std::move(fn));
}

void Component::InvokeRepeating(std::string_view name, float delay, float repeatRate,
                                std::function<void()> fn) {
    Routines::Schedule(this, name, delay, repeatRate, std::move(fn));
}

void Component::CancelInvoke() {
    // Passes an empty name, so CancelInvoke("") has the same effect.
    Routines::Cancel(this, {});
}
void Component::CancelInvoke(std::string_view name) {
    Routines::Cancel(this, name);
}
bool Component::IsInvoking(std::string_view name) const {
    return Routines::IsScheduled(this, name);
}
bool Component::IsInvoking() const {
    return Routines::IsScheduled(this, {});
}

}  // namespace Engine
