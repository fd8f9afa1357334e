#pragma once
// A shared event carrying a 2D vector: the on-screen stick raises its direction on one, the hero's
// movement listens. Listeners are called synchronously, in the order added.

#include <functional>

#include "engine/Asset.h"
#include "engine/CallbackList.h"
#include "engine/Math.h"

namespace GRV::Scripts::Core {

class Vector2GameEvent : public Engine::Asset {
    ENGINE_SERIALIZABLE(Vector2GameEvent)
public:
    using ListenerId = Engine::CallbackList<Engine::Vector2>::Id;

    void Raise(Engine::Vector2 value) { listeners.Invoke(value); }
    ListenerId AddListener(std::function<void(Engine::Vector2)> fn) {
        return listeners.AddListener(std::move(fn));
    }
    void RemoveListener(ListenerId id) { listeners.RemoveListener(id); }
    size_t ListenerCount() const { return listeners.Count(); }

    template <class V>
    void Fields(V&) {}

private:
    Engine::CallbackList<Engine::Vector2> listeners;
};

}  // namespace GRV::Scripts::Core
