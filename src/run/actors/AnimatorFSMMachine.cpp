/*
 * Maps animator calls onto the owner's blackboard and events. Access by name goes through
 * FSMOwner::Find, while the integer getters use their argument as a position in the blackboard.
 * Values are converted between bool, int and float on the way in and out. With no owner, setters
 * do nothing and getters give 0 or false, apart from the two methods that throw.
 */
#include "run/actors/AnimatorFSMMachine.h"

#include <stdexcept>

#include "engine/animation/Animator.h"

namespace GRV::Scripts::Core {

namespace {

// Converts whichever kind is held: a float 2.7 read as int gives 2, and 0.5 read as bool gives
// true.
template <class T>
T As(const FSMOwner::Value& value) {
    return std::visit([](auto v) { return static_cast<T>(v); }, value);
}

}  // namespace

// With duplicate names the variable declared first wins.
FSMOwner::Variable* FSMOwner::Find(const std::string& name) {
    for (Variable& variable : blackboard)
        if (variable.name == name) return &variable;
    return nullptr;
}

const FSMOwner::Variable* FSMOwner::Find(const std::string& name) const {
    return const_cast<FSMOwner*>(this)->Find(name);
}

// Looks at variables only, so a name used just as an event gives false although SetTrigger would
// send it.
bool AnimatorFSMMachine::HasParameter(const std::string& name) const {
    const FSMOwner* owner = _animator.Get();
    return owner && owner->Find(name);
}

void AnimatorFSMMachine::SetTrigger(const std::string& name) {
    if (FSMOwner* owner = _animator.Get()) owner->SendEvent(name);
}

// A variable keeps its declared kind: a float written to a bool variable sets it to value != 0.
void AnimatorFSMMachine::SetFloat(const std::string& name, float value) {
    FSMOwner* owner = _animator.Get();
    // An unknown name is ignored and no variable is added. Writing 2.9 to an int variable stores
    // 2.
    if (FSMOwner::Variable* v = owner ? owner->Find(name) : nullptr)
        std::visit([value](auto& held) { held = static_cast<std::decay_t<decltype(held)>>(value); },
                   v->value);
}

void AnimatorFSMMachine::SetBool(const std::string& name, bool value) {
    FSMOwner* owner = _animator.Get();
    // Writing true to an int or float variable stores 1.
    if (FSMOwner::Variable* v = owner ? owner->Find(name) : nullptr)
        std::visit([value](auto& held) { held = static_cast<std::decay_t<decltype(held)>>(value); },
                   v->value);
}

float AnimatorFSMMachine::GetFloat(const std::string& name) const {
    throw std::logic_error("AnimatorFSMMachine.GetFloat(\"" + name + "\") is not implemented");
}

int AnimatorFSMMachine::GetInteger(const std::string& name) const {
    const FSMOwner* owner = _animator.Get();
    const FSMOwner::Variable* v = owner ? owner->Find(name) : nullptr;
    return v ? As<int>(v->value) : 0;
}

void AnimatorFSMMachine::SetInteger(const std::string& name, int) {
    throw std::logic_error("AnimatorFSMMachine.SetInteger(\"" + name + "\") is not implemented");
}

bool AnimatorFSMMachine::GetBool(const std::string& name) const {
    const FSMOwner* owner = _animator.Get();
    const FSMOwner::Variable* v = owner ? owner->Find(name) : nullptr;
    return v && As<bool>(v->value);
}

float AnimatorFSMMachine::GetFloat(int index) const {
    const FSMOwner* owner = _animator.Get();
    // The sign is tested before the cast, because a negative index would turn into a huge size_t.
    if (!owner || index < 0 || size_t(index) >= owner->blackboard.size()) return 0;
    return As<float>(owner->blackboard[size_t(index)].value);
}

bool AnimatorFSMMachine::GetBool(int index) const {
    const FSMOwner* owner = _animator.Get();
    if (!owner || index < 0 || size_t(index) >= owner->blackboard.size()) return false;
    return As<bool>(owner->blackboard[size_t(index)].value);
}

}  // namespace GRV::Scripts::Core
