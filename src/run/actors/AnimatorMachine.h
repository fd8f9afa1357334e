#pragma once
// The animator back end over the engine's animator (an Animator component on the model): every
// operation forwards to it, and without one reads give zero and writes do nothing. SetInteger is
// not among what it offers and throws std::logic_error, as the interface says.

#include "engine/Handle.h"
#include "run/actors/IAnimator.h"

namespace Engine {
class Animator;
}

namespace GRV::Scripts::Core {

class AnimatorMachine : public IAnimator {
public:
    Engine::Ref<Engine::Animator> _animator;

    AnimatorMachine() = default;
    explicit AnimatorMachine(Engine::Animator* animator) : _animator(animator) {}

    bool HasParameter(const std::string& name) const override;
    void SetTrigger(const std::string& name) override;
    void SetFloat(const std::string& name, float value) override;
    void SetBool(const std::string& name, bool value) override;
    float GetFloat(const std::string& name) const override;
    int GetInteger(const std::string& name) const override;
    void SetInteger(const std::string& name, int value) override;
    bool GetBool(const std::string& name) const override;
    void SetTrigger(int hash) override;
    void SetFloat(int hash, float value) override;
    void SetBool(int hash, bool value) override;
    float GetFloat(int hash) const override;
    bool GetBool(int hash) const override;
};

}  // namespace GRV::Scripts::Core
