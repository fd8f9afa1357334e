#pragma once
// The animator back end over a state-machine graph: the graph's owner holds a blackboard of named
// variables, in the order they were declared, and takes events by name. Parameters are blackboard
// variables, a trigger is an event; the graph has no hashes, so the hashed setters do nothing and
// the hashed getters read the variable at that index of the blackboard. GetFloat by name and
// SetInteger are not supported: they throw std::logic_error, as the interface says.

#include <string>
#include <variant>
#include <vector>

#include "engine/CallbackList.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "run/actors/IAnimator.h"

namespace GRV::Scripts::Core {

// The owner of a state-machine graph as far as an animator back end sees it.
class FSMOwner : public Engine::Component {
public:
    using Value = std::variant<bool, int, float>;
    struct Variable {
        std::string name;
        Value value;
    };
    std::vector<Variable> blackboard;
    // Events sent to the graph, by name.
    Engine::CallbackList<const std::string&> onEvent;

    Variable* Find(const std::string& name);
    const Variable* Find(const std::string& name) const;
    void SendEvent(const std::string& name) { onEvent.Invoke(name); }
};

class AnimatorFSMMachine : public IAnimator {
public:
    Engine::Ref<FSMOwner> _animator;

    AnimatorFSMMachine() = default;
    explicit AnimatorFSMMachine(FSMOwner* owner) : _animator(owner) {}

    bool HasParameter(const std::string& name) const override;
    void SetTrigger(const std::string& name) override;
    void SetFloat(const std::string& name, float value) override;
    void SetBool(const std::string& name, bool value) override;
    float GetFloat(const std::string& name) const override;
    int GetInteger(const std::string& name) const override;
    void SetInteger(const std::string& name, int value) override;
    bool GetBool(const std::string& name) const override;
    void SetTrigger(int hash) override {}
    void SetFloat(int hash, float value) override {}
    void SetBool(int hash, bool value) override {}
    float GetFloat(int index) const override;
    bool GetBool(int index) const override;
};

}  // namespace GRV::Scripts::Core
