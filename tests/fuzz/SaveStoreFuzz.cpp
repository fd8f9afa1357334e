// The save file as a new start reads it: every key of the game read with its type, the records
// checked as the app data manager checks them, then one write.
#include "FuzzSupport.h"
#include "data/GameManager.h"
#include "data/save/SaveKeys.h"
#include "engine/Asset.h"
#include "engine/SaveStore.h"

using namespace Quorvale::Scripts::SoScript::SaveData;
using GRV::Scripts::Core::GameManager;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool loaded = [] {
        Fuzz::Boot();
        // The catalogues the checks look things up in.
        Engine::Assets::LoadAny("VariablesAndEventsRegister");
        return true;
    }();
    (void)loaded;
    const std::filesystem::path folder = Fuzz::DataDir() / "save";
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder, ec);
    // The input is the save file; a second copy of it is the backup, so that both paths are read.
    Fuzz::WriteFile(folder / "save.json", Fuzz::Bytes(data, size));
    if (size > 0 && data[0] == ' ') Fuzz::WriteFile(folder / "save.json.bak", Fuzz::Bytes(data, size));
    Engine::SaveStore::Open(folder);

    std::optional<std::shared_ptr<MainGameData>> main = SaveKeys::SaveMainData.Get();
    if (main && *main) {
        for (auto& zone : (*main)->listZoneSave)
            if (zone && zone->characterInstanceSave)
                GameManager::CheckRunRecord(*zone->characterInstanceSave, main->get(), "fuzz");
        (*main)->GetListZoneSave(PlayMode::Endless, 0);
    }
    if (auto select = SaveKeys::SelectData.Get(); select && *select)
        GameManager::CheckRunRecord(**select, nullptr, "fuzz");
    GameManager::CheckedDay(SaveKeys::Level.Get(), PlayMode::Story, SaveKeys::SaveCurrentZonePlay.Get(),
                            "fuzz");
    GameManager::CheckedDay(SaveKeys::Level.Get(), PlayMode::Endless, 0, "fuzz");
    SaveKeys::BestScore.Get();
    SaveKeys::FirstOpenDay.Get();
    SaveKeys::LastTimeRoll.Get();
    SaveKeys::DailyReward.Get();
    SaveKeys::ListUpgrade.For(0).Get();
    SaveKeys::IsEnableInterAds.Get();
    for (const std::string& key : Engine::SaveStore::Keys()) Engine::SaveStore::TryLoad<int64_t>(key);

    // A write of everything read, for one input in 16 (a write waits for the disk).
    if (size % 16 == 0) SaveKeys::Level.Set(2);
    Engine::SaveStore::Close();
    return 0;
}
