#pragma once
// A static forwarder for event records: code that announces something raises it here and the
// engine's event bus delivers it, unchanged, to every current listener of the record's type.

#include "engine/EventBus.h"

namespace ZentrikEngine::Core {

class VqEventManager {
public:
    template <class T>
    static void TriggerEvent(const T& record) {
        Engine::EventBus::Trigger<T>(record);
    }
};

}  // namespace ZentrikEngine::Core
