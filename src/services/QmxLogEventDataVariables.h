#pragma once
// The shared variable that carries analytics requests (the register's logCloudEventString), and its
// typed change event. Requests are made at run time; none is authored.

#include <functional>
#include <memory>

#include "engine/SharedVariable.h"
#include "services/QmxLogEventData.h"

namespace ZentrikEngine::QMXManager {

// Holds the last request posted, or none.
class QmxLogEventDataVariables : public Engine::SharedVariable<std::shared_ptr<QmxLogEventData>> {
    ENGINE_SERIALIZABLE(QmxLogEventDataVariables)
public:
    template <class V>
    void Fields(V&) {}
};

// What a typed listener of the variable gets: the request just posted.
using QmxLogEventDataEvent = std::function<void(const std::shared_ptr<QmxLogEventData>&)>;

}  // namespace ZentrikEngine::QMXManager
