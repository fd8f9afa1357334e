#pragma once
// The install-attribution settings object: a list of attribution event names with the tokens the
// attribution service knows them by, kept for the whole application. Nothing in the game reads the
// list yet; the events themselves go through the attribution service on the hub.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

class QMXAttribution : public Engine::Component {
public:
    struct AttributionEvent {
        std::string eventName;
        std::string token;

        template <class V>
        void Fields(V& v) {
            v("eventName", eventName);
            v("token", token);
        }
    };

    // The newest instance created (a later one replaces an earlier one).
    static QMXAttribution* Instance() { return instance_.Get(); }

    std::vector<AttributionEvent> AttributionEvents;

protected:
    void Awake() override;

private:
    static inline Engine::Ref<QMXAttribution> instance_;
};
