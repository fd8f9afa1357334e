#pragma once
// The remote-configuration values the stand-in service serves: assets/remote_config.json, and the
// same shape in the data folder's remote_config.json to override single keys on one machine.
//     {"type": "RemoteConfigValues", "values": {"time_span_inter_ads": "45", "enable_banner": "false"}}
// Values are texts, as the remote service holds them; the game reads them as numbers or flags.

#include <map>
#include <string>

#include "engine/Asset.h"

namespace Platform {

class RemoteConfigValues : public Engine::Asset {
    ENGINE_SERIALIZABLE(RemoteConfigValues)
public:
    std::map<std::string, std::string> values;

    template <class V>
    void Fields(V& v) {
        v("values", values);
    }
};

}  // namespace Platform
