#pragma once
// The animator back end of actors and weapon owners. AnimatorMachine talks to the engine's animator;
// callers test HasParameter before relying on a parameter.

#include <string>

#include "engine/Handle.h"

namespace Engine {
class Animator;
}

namespace GRV::Scripts::Core {

class IAnimator {
public:
    virtual ~IAnimator() = default;
    virtual bool HasParameter(const std::string& name) = 0;
    virtual void SetTrigger(const std::string& name) = 0;
    virtual void SetFloat(const std::string& name, float value) = 0;
    virtual void SetBool(const std::string& name, bool value) = 0;
    virtual float GetFloat(const std::string& name) = 0;
    virtual int GetInteger(const std::string& name) = 0;
    virtual void SetInteger(const std::string& name, int value) = 0;
    virtual bool GetBool(const std::string& name) = 0;
    virtual void SetTrigger(int hash) = 0;
    virtual void SetFloat(int hash, float value) = 0;
    virtual void SetBool(int hash, bool value) = 0;
    virtual float GetFloat(int hash) = 0;
    virtual bool GetBool(int hash) = 0;
};

// Over the engine animator: every operation forwards to it (nothing without one). Setting an int is
// not among what the actors ask of it: it is refused with an error line, never done.
class AnimatorMachine : public IAnimator {
public:
    Engine::Ref<Engine::Animator> _animator;

    AnimatorMachine() = default;
    explicit AnimatorMachine(Engine::Animator* animator) : _animator(animator) {}

    bool HasParameter(const std::string& name) override;
    void SetTrigger(const std::string& name) override;
    void SetFloat(const std::string& name, float value) override;
    void SetBool(const std::string& name, bool value) override;
    float GetFloat(const std::string& name) override;
    int GetInteger(const std::string& name) override;
    void SetInteger(const std::string& name, int value) override;
    bool GetBool(const std::string& name) override;
    void SetTrigger(int hash) override;
    void SetFloat(int hash, float value) override;
    void SetBool(int hash, bool value) override;
    float GetFloat(int hash) override;
    bool GetBool(int hash) override;
};

}  // namespace GRV::Scripts::Core
