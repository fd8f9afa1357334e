#pragma once
// A value a graph task reads or writes: a constant of the task, or, when it names a variable, that
// variable of the graph owner's blackboard ({"value": 2} or {"name": "range"}). Reading a bound
// parameter without a blackboard gives the constant.

#include <sstream>
#include <string>
#include <type_traits>

#include "engine/ai/Blackboard.h"

namespace Engine {

template <class T>
struct BBParameter {
    T value{};
    std::string name;  // the bound variable; empty for a constant

    BBParameter() = default;
    BBParameter(T constant) : value(std::move(constant)) {}

    bool IsBound() const { return !name.empty(); }

    T Value(const Blackboard* blackboard) const {
        if (!IsBound() || !blackboard) return value;
        if constexpr (std::is_same_v<T, bool>)
            return blackboard->GetBool(name);
        else if constexpr (std::is_same_v<T, int>)
            return blackboard->GetInt(name);
        else if constexpr (std::is_same_v<T, float>)
            return blackboard->GetFloat(name);
        else
            return blackboard->GetString(name);
    }
    void SetValue(Blackboard* blackboard, T v) {
        if (!IsBound() || !blackboard) {
            value = std::move(v);
            return;
        }
        if constexpr (std::is_same_v<T, bool>)
            blackboard->SetBool(name, v);
        else if constexpr (std::is_same_v<T, int>)
            blackboard->SetInt(name, v);
        else if constexpr (std::is_same_v<T, float>)
            blackboard->SetFloat(name, v);
        else
            blackboard->SetString(name, std::move(v));
    }

    // The parameter as a graph's labels show it: "$name" when bound, else the constant.
    std::string ToString() const {
        if (IsBound()) return "$" + name;
        if constexpr (std::is_same_v<T, bool>) {
            return value ? "True" : "False";
        } else if constexpr (std::is_same_v<T, std::string>) {
            return "\"" + value + "\"";
        } else {
            std::ostringstream text;
            text << value;
            return text.str();
        }
    }

    template <class V>
    void Fields(V& v) {
        v("value", value);
        v("name", name);
    }
};

}  // namespace Engine
