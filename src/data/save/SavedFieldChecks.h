#pragma once
// Range checks for fields read back from the save file, which is outside input: an enum value the
// game does not know or a negative quantity makes the record fail to read (the save store then
// treats it as absent and keeps the file aside), instead of flowing into look-ups and counters.

#include <limits>
#include <string>

#include "engine/Serialization.h"

namespace Quorvale::Scripts::SoScript::SaveData {

// An enum field numbered 0..count-1 (count from its ENGINE_ENUM_NAMES when not given).
template <class V, class E>
void CheckedEnumField(V& v, const char* name, E& field, int count = -1) {
    if constexpr (std::is_same_v<V, Engine::FieldReader>) {
        if (count < 0) {
            if constexpr (Engine::EnumNames<E>::defined)
                count = Engine::EnumNames<E>::count;
            else
                count = std::numeric_limits<int>::max();
        }
        E read = field;
        v(name, read);
        int value = static_cast<int>(read);
        if (value < 0 || value >= count)
            v.Problem(name, "the value " + std::to_string(value) + " is not one this field knows (0 to " +
                                std::to_string(count - 1) + ")");
        else
            field = read;
    } else {
        v(name, field);
    }
}

// A count of things held: never negative.
template <class V, class N>
void QuantityField(V& v, const char* name, N& field) {
    if constexpr (std::is_same_v<V, Engine::FieldReader>) {
        N read = field;
        v(name, read);
        if (read < 0)
            v.Problem(name, "a quantity cannot be negative (" + std::to_string(read) + ")");
        else
            field = read;
    } else {
        v(name, field);
    }
}

}  // namespace Quorvale::Scripts::SoScript::SaveData
