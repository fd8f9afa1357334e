#pragma once
// A blackboard: named, typed variables on an object, which its AI brain and behaviour graph read and
// write by name. A variable is a bool, an int, a float or a string; a read of another kind converts
// between the numbers (a float read as an int is truncated) and gives a default for the rest.
//
// Variables are kept in a short flat list in the order they were declared, so a read by name costs a
// walk of that list (a handful of entries) and allocates nothing. A read of a name the blackboard
// lacks gives the default and is reported once per name; a write of such a name adds the variable.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/Component.h"

namespace Engine {

// A variable as authored: its name and one of the four values, which also gives its kind
// ({"name": "attack", "int": 0}).
struct BlackboardVariable {
    std::string name;
    std::optional<bool> boolValue;
    std::optional<int> intValue;
    std::optional<float> floatValue;
    std::optional<std::string> stringValue;

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("bool", boolValue);
        v("int", intValue);
        v("float", floatValue);
        v("string", stringValue);
    }
};

class Blackboard : public Component {
public:
    using Value = std::variant<bool, int, float, std::string>;
    struct Variable {
        std::string name;
        Value value;
    };

    // Adds the authored variables (a name declared twice keeps its last value).
    void Declare(const std::vector<BlackboardVariable>& variables);

    bool Has(const std::string& name) const { return Find(name) != nullptr; }
    const std::vector<Variable>& Variables() const { return variables; }

    bool GetBool(const std::string& name) const;
    int GetInt(const std::string& name) const;
    float GetFloat(const std::string& name) const;
    std::string GetString(const std::string& name) const;
    // A write keeps the variable's declared kind when it is a number (an int written to a float
    // variable is stored as a float); any other write stores the value as given.
    void SetBool(const std::string& name, bool value) { Set(name, Value(value)); }
    void SetInt(const std::string& name, int value) { Set(name, Value(value)); }
    void SetFloat(const std::string& name, float value) { Set(name, Value(value)); }
    void SetString(const std::string& name, std::string value) { Set(name, Value(std::move(value))); }

private:
    Variable* Find(const std::string& name);
    const Variable* Find(const std::string& name) const;
    const Variable* Read(const std::string& name) const;  // reports a missing name once
    void Set(const std::string& name, Value value);

    std::vector<Variable> variables;
    mutable std::vector<std::string> reportedMissing;
};

}  // namespace Engine
