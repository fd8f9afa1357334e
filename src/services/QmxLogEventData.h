#pragma once
// The analytics request. A poster makes a new record per event, fills it and sets it on the
// register's logCloudEventString; the service hub hears the change and relays it to the analytics
// and attribution services. Nothing is sent from here.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/SharedVariable.h"

namespace ZentrikEngine::QMXManager {

struct QmxLogEventData {
    // Event name -> flat parameter list (name, value, name, value, ...). Values are held as their
    // text, numbers in decimal, which is how they are sent. Posters put exactly one entry.
    std::map<std::string, std::vector<std::string>> CloudLogEventData;
    bool isLogAttribution = false;
    std::string attributionEventKey;
    std::map<std::string, std::string> AttributionLogEventData;

    template <class V>
    void Fields(V& v) {
        v("CloudLogEventData", CloudLogEventData);
        v("isLogAttribution", isLogAttribution);
        v("attributionEventKey", attributionEventKey);
        v("AttributionLogEventData", AttributionLogEventData);
    }
};

// Holds the last request posted, or none. Requests are made at run time; none is authored.
class QmxLogEventDataVariables : public Engine::SharedVariable<std::shared_ptr<QmxLogEventData>> {
    ENGINE_SERIALIZABLE(QmxLogEventDataVariables)
public:
    template <class V>
    void Fields(V&) {}
};

}  // namespace ZentrikEngine::QMXManager
