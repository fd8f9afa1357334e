/*
 * Keeps an object's named variables, each holding text or a number, and converts between number
 * types on access. Declare sets value and type from authored data, while Set keeps the type of a
 * number already held. The typed getters go through Read, which warns about a missing name.
 */
#include "engine/ai/Blackboard.h"

#include <algorithm>
#include <type_traits>

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace Engine {

namespace {

// Converts as static_cast does: 2.9 reads as the int 2, and 0.5 as true. Text gives zero or false
// and is never parsed.
template <class T>
T Number(const Blackboard::Value& value) {
    return std::visit(
        [](const auto& held) -> T {
            if constexpr (std::is_same_v<std::decay_t<decltype(held)>, std::string>)
                return T{};
            else
                return static_cast<T>(held);
        },
        value);
}

}  // namespace

void Blackboard::Declare(const std::vector<BlackboardVariable>& declared) {
    for (const BlackboardVariable& v : declared) {
        // The first field present wins, in the order below, so a variable with both a float and an
        // int becomes a float; one with none becomes false.
        Value value = false;
        if (v.stringValue)
            value = *v.stringValue;
        else if (v.floatValue)
            value = *v.floatValue;
        else if (v.intValue)
            value = *v.intValue;
        else if (v.boolValue)
            value = *v.boolValue;
        // Overwrites the type along with the value; when a name is declared twice, the last entry
        // stands.
        if (Variable* existing = Find(v.name))
            existing->value = std::move(value);
        else
            variables.push_back({v.name, std::move(value)});
    }
}

Blackboard::Variable* Blackboard::Find(const std::string& name) {
    for (Variable& variable : variables)
        if (variable.name == name) return &variable;
    return nullptr;
}

const Blackboard::Variable* Blackboard::Find(const std::string& name) const {
    return const_cast<Blackboard*>(this)->Find(name);
}

const Blackboard::Variable* Blackboard::Read(const std::string& name) const {
    const Variable* variable = Find(name);
    // Each missing name is remembered, so a read repeated every frame warns only once.
    if (!variable &&
        std::find(reportedMissing.begin(), reportedMissing.end(), name) == reportedMissing.end()) {
        reportedMissing.push_back(name);
        Log::Warning("Blackboard of '", gameObject().name(), "': no variable '", name, "'; it reads as 0");
    }
    return variable;
}

bool Blackboard::GetBool(const std::string& name) const {
    const Variable* v = Read(name);
    return v && Number<bool>(v->value);
}

int Blackboard::GetInt(const std::string& name) const {
    const Variable* v = Read(name);
    return v ? Number<int>(v->value) : 0;
}

float Blackboard::GetFloat(const std::string& name) const {
    const Variable* v = Read(name);
    return v ? Number<float>(v->value) : 0.0f;
}

std::string Blackboard::GetString(const std::string& name) const {
    const Variable* v = Read(name);
    if (!v) return {};
    // A number is not formatted as text: it reads as an empty string, without a warning.
    if (const auto* text = std::get_if<std::string>(&v->value)) return *text;
    return {};
}

void Blackboard::Set(const std::string& name, Value value) {
    Variable* variable = Find(name);
    if (!variable) {
        variables.push_back({name, std::move(value)});
        return;
    }
    const bool heldNumber = !std::holds_alternative<std::string>(variable->value);
    const bool newNumber = !std::holds_alternative<std::string>(value);
    // A number written over a number takes the held type: setting 2.7 on an int variable stores 2.
    // If either side is text, the new value replaces the old one, type included.
    if (heldNumber && newNumber) {
        std::visit(
            [&](auto& held) {
                using Held = std::decay_t<decltype(held)>;
                if constexpr (!std::is_same_v<Held, std::string>) held = Number<Held>(value);
            },
            variable->value);
        return;
    }
    variable->value = std::move(value);
}

}  // namespace Engine
