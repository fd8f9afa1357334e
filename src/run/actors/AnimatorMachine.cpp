/*
 * Passes parameter and trigger calls on to the held animator, by name or by hash, with the
 * arguments unchanged. The pointer is tested on each forwarded call, so the object can be used
 * with no animator: setters then do nothing and getters return 0 or false.
 */
#include "run/actors/AnimatorMachine.h"

#include <stdexcept>

#include "engine/animation/Animator.h"

namespace GRV::Scripts::Core {

bool AnimatorMachine::HasParameter(const std::string& name) const {
    // The test comes first and short-circuits, so a missing animator reads the same as a missing
    // parameter.
    return _animator && _animator->HasParameter(name);
}
void AnimatorMachine::SetTrigger(const std::string& name) {
    if (_animator) _animator->SetTrigger(name);
}
void AnimatorMachine::SetFloat(const std::string& name, float value) {
    if (_animator) _animator->SetFloat(name, value);
}
void AnimatorMachine::SetBool(const std::string& name, bool value) {
    if (_animator) _animator->SetBool(name, value);
}
float AnimatorMachine::GetFloat(const std::string& name) const {
    // The 0 used when there is no animator cannot be told apart from a real 0; HasParameter can
    // help to separate them.
    return _animator ? _animator->GetFloat(name) : 0;
}
int AnimatorMachine::GetInteger(const std::string& name) const {
    return _animator ? _animator->GetInteger(name) : 0;
}
void AnimatorMachine::SetInteger(const std::string& name, int) {
    // Throws whether or not an animator is set, unlike the other setters.
    throw std::logic_error("AnimatorMachine.SetInteger(\"" + name + "\") is not implemented");
}
bool AnimatorMachine::GetBool(const std::string& name) const {
    return _animator && _animator->GetBool(name);
}
void AnimatorMachine::SetTrigger(int hash) {
    if (_animator) _animator->SetTrigger(hash);
}
void AnimatorMachine::SetFloat(int hash, float value) {
    if (_animator) _animator->SetFloat(hash, value);
}
void AnimatorMachine::SetBool(int hash, bool value) {
    if (_animator) _animator->SetBool(hash, value);
}
float AnimatorMachine::GetFloat(int hash) const {
    return _animator ? _animator->GetFloat(hash) : 0;
}
bool AnimatorMachine::GetBool(int hash) const {
    return _animator && _animator->GetBool(hash);
}

}  // namespace GRV::Scripts::Core
