// The preferences file as a new start reads it: the sound switches, the ad time stamps and the
// language, then one change written back.
#include "FuzzSupport.h"
#include "engine/Preferences.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Boot();
    const std::filesystem::path folder = Fuzz::DataDir() / "prefs";
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder, ec);
    Fuzz::WriteFile(folder / "prefs.json", Fuzz::Bytes(data, size));
    Engine::Preferences::Open(folder);
    for (const char* key : {"Sound", "Music", "Vibration"}) Engine::Preferences::GetInt(key, 1);
    for (const char* key : {"last_time_show_inter", "last_time_show_rewards", "language"})
        Engine::Preferences::GetString(key);
    Engine::Preferences::GetFloat("volume", 1.0f);
    Engine::Preferences::HasKey("Sound");
    // A change written back, for one input in 16 (a write waits for the disk).
    if (size % 16 == 0) {
        Engine::Preferences::SetInt("Sound", Engine::Preferences::GetInt("Sound", 1) ? 0 : 1);
        Engine::Preferences::DeleteKey("Music");
    }
    Engine::Preferences::Close();
    return 0;
}
