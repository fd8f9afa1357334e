// An input script as --input-script reads it, then played for a few hundred frames.
#include "FuzzSupport.h"
#include "engine/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    std::optional<Engine::InputScript> script =
        Engine::InputScript::Parse(std::string(Fuzz::Bytes(data, size)), error);
    if (!script) return 0;
    Engine::InputScript::SetClickHandler([](const std::string& name) { return !name.empty(); });
    for (uint64_t frame = 0; frame < 300 && script->Step(frame, double(frame) / 60.0); ++frame)
        script->stick();
    Engine::InputScript::SetClickHandler(nullptr);
    return 0;
}
