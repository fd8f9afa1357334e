#pragma once
// The name of a blackboard variable of one value type, as a brain block names it in data
// ({"name": "attack"}). TypeVariable is the type the variable must hold.

#include <string>

namespace GRV::Scripts::Core::AI {

template <class T>
struct VariableSelector {
    using TypeVariable = T;
    std::string name;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    template <class V>
    void Fields(V& v) {
        v("name", name);
    }
};

using VariableSelectorInt = VariableSelector<int>;

}  // namespace GRV::Scripts::Core::AI
