/*
 * Forwards animator calls to the engine animator held in _animator, by parameter name or by hash.
 * Except for SetInteger, which only logs, the calls test that pointer first, so an actor without
 * an animator can be driven by the same code: its writes are dropped and its reads give neutral
 * values.
 */
#include "run/actors/IAnimator.h"

#include "engine/Log.h"
#include "engine/animation/Animator.h"

namespace GRV::Scripts::Core {

// True also proves that an animator is present; false means either no animator or no such
// parameter.
bool AnimatorMachine::HasParameter(const std::string& name) { return _animator && _animator->HasParameter(name); }
void AnimatorMachine::SetTrigger(const std::string& name) {
    if (_animator) _animator->SetTrigger(name);
}
void AnimatorMachine::SetFloat(const std::string& name, float value) {
    if (_animator) _animator->SetFloat(name, value);
}
void AnimatorMachine::SetBool(const std::string& name, bool value) {
    if (_animator) _animator->SetBool(name, value);
}
// Without an animator this reads 0, which a caller cannot tell from a stored 0.
float AnimatorMachine::GetFloat(const std::string& name) { return _animator ? _animator->GetFloat(name) : 0; }
int AnimatorMachine::GetInteger(const std::string& name) { return _animator ? _animator->GetInteger(name) : 0; }
void AnimatorMachine::SetInteger(const std::string& name, int) {
    Engine::Log::Error("AnimatorMachine.SetInteger(\"", name, "\"): not implemented; the parameter is unchanged");
}
bool AnimatorMachine::GetBool(const std::string& name) { return _animator && _animator->GetBool(name); }
void AnimatorMachine::SetTrigger(int hash) {
    if (_animator) _animator->SetTrigger(hash);
}
void AnimatorMachine::SetFloat(int hash, float value) {
    if (_animator) _animator->SetFloat(hash, value);
}
void AnimatorMachine::SetBool(int hash, bool value) {
    if (_animator) _animator->SetBool(hash, value);
}
float AnimatorMachine::GetFloat(int hash) { return _animator ? _animator->GetFloat(hash) : 0; }
bool AnimatorMachine::GetBool(int hash) { return _animator && _animator->GetBool(hash); }

}  // namespace GRV::Scripts::Core
