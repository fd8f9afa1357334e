// The remote configuration override file of the data folder as a fetch reads it, then the values
// activated and read back.
#include "FuzzSupport.h"
#include "engine/Runtime.h"
#include "platform/RemoteConfigService.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Boot();
    Fuzz::WriteFile(Fuzz::DataDir() / "remote_config.json", Fuzz::Bytes(data, size));
    Platform::RemoteConfigService::Reset();
    Platform::RemoteConfigService::SetFetchLatency(0);
    bool done = false;
    Platform::RemoteConfigService::FetchAsync(0, [&done] { done = true; });
    for (int i = 0; i < 5 && !done; ++i) Engine::Runtime::Frame(1.0f / 60.0f);
    Platform::RemoteConfigService::FetchAndActivate();
    for (const std::string& key : Platform::RemoteConfigService::Keys()) {
        Platform::RemoteConfigService::GetString(key);
        Platform::RemoteConfigService::GetBoolean(key);
    }
    return 0;
}
