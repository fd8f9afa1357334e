#pragma once
// Range checks for fields read back from the save file, which is outside input. A value out of its
// field's range (an enum value the game does not know, a negative quantity, a level below 1 or
// above what the catalogues allow) is repaired, to the field's default or clamped into range, and
// reported with the file, key and field; the rest of the record is read as stored, so one bad field
// never costs the player the whole profile (the save store keeps the stored value aside). Authored
// data is read as written, except that an unknown enum value there too keeps the default; writing,
// these are plain fields.

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/Serialization.h"

namespace Quorvale::Scripts::SoScript::SaveData {

// The highest level a saved level may hold where no catalogue caps it: far above any reachable
// level, low enough that arithmetic on levels cannot overflow.
inline constexpr int kMaxSavedLevel = 1'000'000;

// The catalogues' caps, 0 when the configuration is not loaded or sets none.
int WeaponLevelCap();  // GameConfig.weaponStarMaxConfig
int RunLevelCap();     // the last level of GameConfig.levelConfig

// An enum field numbered 0..count-1 (count from its ENGINE_ENUM_NAMES when not given); an unknown
// value reads as the field's default.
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
        const int value = static_cast<int>(read);
        if (value < 0 || value >= count)
            v.Repaired(v.PathOf(name), "the value " + std::to_string(value) +
                                           " is not one this field knows (0 to " + std::to_string(count - 1) +
                                           "); read as the default " +
                                           std::to_string(static_cast<int>(field)));
        else
            field = read;
    } else {
        v(name, field);
    }
}

// A whole number kept within [lowest, highest]; a value outside reads as the nearer bound.
template <class V, class N>
void ClampedField(V& v, const char* name, N& field, N lowest, N highest, const char* what = "value") {
    if constexpr (std::is_same_v<V, Engine::FieldReader>) {
        if (!v.source().repairRanges) return v(name, field);  // authored data: as written
        N read = field;
        v(name, read);
        N kept = read < lowest ? lowest : (read > highest ? highest : read);
        if (kept != read)
            v.Repaired(v.PathOf(name), std::string("the ") + what + " " + std::to_string(read) + " is " +
                                           (read < lowest ? "below " : "above ") + std::to_string(kept) +
                                           ", the " + (read < lowest ? "lowest" : "highest") +
                                           " allowed; read as " + std::to_string(kept));
        field = kept;
    } else {
        v(name, field);
    }
}

// A count of things held: never negative (a negative count reads as 0).
template <class V, class N>
void QuantityField(V& v, const char* name, N& field) {
    ClampedField<V, N>(v, name, field, N(0), std::numeric_limits<N>::max(), "quantity");
}

// A level: at least 1, at most the catalogue's cap when it sets one (cap 0: kMaxSavedLevel).
template <class V>
void LevelField(V& v, const char* name, int& field, int cap = 0) {
    ClampedField(v, name, field, 1, cap > 0 ? cap : kMaxSavedLevel, "level");
}

// A float kept within [lowest, highest].
template <class V>
void FloatRangeField(V& v, const char* name, float& field, float lowest, float highest) {
    if constexpr (std::is_same_v<V, Engine::FieldReader>) {
        if (!v.source().repairRanges) return v(name, field);
        float read = field;
        v(name, read);
        if (read < lowest || read > highest) {
            const float kept = read < lowest ? lowest : highest;
            v.Repaired(v.PathOf(name), "the value " + std::to_string(read) + " is outside " +
                                           std::to_string(lowest) + " to " + std::to_string(highest) +
                                           "; read as " + std::to_string(kept));
            field = kept;
        } else {
            field = read;
        }
    } else {
        v(name, field);
    }
}

// A saved list of shared records whose entries are repaired one by one: a field of the wrong shape
// keeps its default (named with its path), an entry that is not a record is dropped, and a value
// that is not a list reads as empty; the other entries and the rest of the record are kept. Authored
// data and writing: a plain field.
template <class V, class T>
void RepairedRecordListField(V& v, const char* name, std::vector<std::shared_ptr<T>>& list) {
    if constexpr (std::is_same_v<V, Engine::FieldReader>) {
        if (!v.source().repairRanges) return v(name, list);
        const nlohmann::json& object = v.object();
        if (!object.is_object()) return;
        auto it = object.find(name);
        if (it == object.end() || it->is_null()) return;
        const std::string path = v.PathOf(name);
        if (!it->is_array()) {
            v.Repaired(path, "expected a list, found " + it->dump().substr(0, 40) + "; read as empty");
            list.clear();
            return;
        }
        std::vector<std::shared_ptr<T>> read;
        read.reserve(it->size());
        for (size_t i = 0; i < it->size(); ++i) {
            const nlohmann::json& entry = (*it)[i];
            const std::string at = path + "[" + std::to_string(i) + "]";
            if (!entry.is_object()) {
                v.Repaired(
                    at, "expected a record, found " + entry.dump().substr(0, 40) + "; the entry is dropped");
                continue;
            }
            // A reader of its own, so that a field of the wrong shape (reported by it, with its
            // default kept) repairs this entry instead of failing the whole saved record.
            auto record = std::make_shared<T>();
            Engine::FieldReader inner(entry, v.sharedSource(), at);
            record->Fields(inner);
            if (inner.failed())
                v.Repaired(at, "read with the fields above at their defaults");
            else if (inner.repaired())
                v.Repaired(at, "read with the repairs above");
            read.push_back(std::move(record));
        }
        list = std::move(read);
    } else {
        v(name, list);
    }
}

}  // namespace Quorvale::Scripts::SoScript::SaveData
