#include "services/QmxLogEventData.h"

namespace ZentrikEngine::QMXManager {

ENGINE_REGISTER_TYPE(QmxLogEventDataVariables);

}  // namespace ZentrikEngine::QMXManager
