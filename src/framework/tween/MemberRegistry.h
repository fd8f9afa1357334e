#pragma once
// Named members of engine objects for tracks that drive "any" value chosen in data: a table of
// accessors per owner type and value type, since C++ has no reflection. A MemberPicker names one
// member ("color", "localPosition", ...) of one target; it resolves through the table by the
// target's dynamic type. Register more members from any .cpp with MemberRegistry::Register.

#include <functional>
#include <string>
#include <vector>

#include "engine/Handle.h"

namespace ZentrikEngine::Tween {

class MemberRegistry {
public:
    template <class T>
    struct Accessor {
        std::string name;
        std::function<bool(Engine::EngineObject&, T&)> get;        // false: the target is not an owner
        std::function<bool(Engine::EngineObject&, const T&)> set;  // false: the target is not an owner
    };

    template <class Owner, class T>
    static void Register(std::string name, std::function<T(const Owner&)> get,
                         std::function<void(Owner&, T)> set) {
        Table<T>().push_back({std::move(name),
                              [get](Engine::EngineObject& o, T& out) {
                                  auto* owner = dynamic_cast<Owner*>(&o);
                                  if (!owner) return false;
                                  out = get(*owner);
                                  return true;
                              },
                              [set](Engine::EngineObject& o, const T& v) {
                                  auto* owner = dynamic_cast<Owner*>(&o);
                                  if (!owner) return false;
                                  set(*owner, v);
                                  return true;
                              }});
    }

    // The accessors of value type T, in registration order.
    template <class T>
    static std::vector<Accessor<T>>& Table() {
        static std::vector<Accessor<T>> table;
        return table;
    }
};

// One member of one target (the target may be absent).
template <class T>
class MemberPicker {
public:
    Engine::Ref<Engine::EngineObject> target;
    std::string member;

    MemberPicker() = default;
    MemberPicker(Engine::EngineObject* t, std::string m) : target(t), member(std::move(m)) {}

    bool HasTarget() const { return static_cast<bool>(target); }
    // false when the target is absent or has no such member.
    bool Get(T& out) const {
        Engine::EngineObject* o = target.Get();
        if (!o) return false;
        for (auto& a : MemberRegistry::Table<T>())
            if (a.name == member && a.get(*o, out)) return true;
        return false;
    }
    bool Set(const T& value) const {
        Engine::EngineObject* o = target.Get();
        if (!o) return false;
        for (auto& a : MemberRegistry::Table<T>())
            if (a.name == member && a.set(*o, value)) return true;
        return false;
    }
};

}  // namespace ZentrikEngine::Tween
