#pragma once
// The app data manager: owns the player's saved progress while the application runs. On creation
// it loads the day, the main saved record (or builds the new-player profile) and the saved story
// zone's character record, and publishes them, the run inventory, the coin count and the gem count
// in the register's shared variables; on its first frame it evaluates the four home-feature
// unlocks. While enabled it keeps the coin and gem counters in step with the inventories and saves
// the continue flag. Screens call SaveMainData and SaveLevel.
//
// The device's clock is the game clock's base: screens take now as
// GlobalTime + (Time::realtimeSinceStartup() - timeGetGlobalTime).

#include <memory>
#include <string>
#include <vector>

#include "data/inventory/BehaviorInventoryEvent.h"
#include "data/inventory/CharacterInstanceSave.h"
#include "data/inventory/InventoryVariable.h"
#include "data/save/MainGameData.h"
#include "engine/DateTime.h"
#include "engine/EventBus.h"
#include "engine/SharedVariable.h"
#include "framework/core/Singleton.h"

namespace GRV::Scripts::Core {

class CharacterItem;
class VariablesAndEventsRegister;

class GameManager : public ZentrikEngine::Core::PersistentSingleton<GameManager>,
                    public Engine::EventListener<BehaviorInventoryEvent> {
public:
    // The register's variables; left empty, each is taken from the register when created.
    Engine::IntVariable* currentCoin = nullptr;
    InventoryVariable* mainInventory = nullptr;  // the run inventory
    CharacterInstanceSaveVariable* characterInstanceSaveVariable = nullptr;
    ::GRV::Scripts::Core::VariablesAndEventsRegister* VariablesAndEventsRegister = nullptr;
    Quorvale::Scripts::SoScript::SaveData::MainGameDataVariable* mainGameDataVariable = nullptr;
    // Skips all loading: the run inventory is then the character record variable's as authored.
    bool isDebug = false;
    std::string firstOpenDay;  // "dd/MM/yyyy", universal date of the first start

    static inline bool isGetInternetTime = false;
    static inline Engine::DateTime GlobalTime;  // the clock base: the local time at creation
    static inline float timeGetGlobalTime = 0;  // seconds since start-up when it was taken

    // The new-player profile: one zone-0 story record at day 1 holding a fresh run record of the
    // first playable character, every free character owned at upgrade level 1, nothing else.
    std::shared_ptr<Quorvale::Scripts::SoScript::SaveData::MainGameData> DefaultData() const;
    // A fresh run record of the first character of the list: its default weapon at level 1 and
    // 150 "Coin", run and upgrade level 1, experience 0 (which raises ChangeExpEvent).
    static std::shared_ptr<::GRV::Scripts::Core::CharacterInstanceSave> CharacterInstanceSave(
        const std::vector<const CharacterItem*>& characterItems);
    // The playable characters (every catalogue entry that is not an enemy), in catalogue order.
    static std::vector<const CharacterItem*> PlayableCharacters();

    // The saved day made playable where it is read: in Story 1 to the number of days of the story
    // zone (zone 0's when the index has none), in Endless at least 1 (days past the endless zone's
    // own are normal there) and at most kMaxSavedLevel. A change is logged naming `where`.
    static int CheckedDay(int day, Quorvale::Scripts::SoScript::SaveData::PlayMode mode, int zone,
                          const std::string& where);
    // A run record made playable: an unknown character becomes the first owned character the
    // catalogue has (else the first playable one), and the upgrade level is capped at that
    // character's highest. Each change is logged naming `where`; false (logged) when the catalogue
    // has no character to play.
    static bool CheckRunRecord(::GRV::Scripts::Core::CharacterInstanceSave& record,
                               const Quorvale::Scripts::SoScript::SaveData::MainGameData* main,
                               const std::string& where);

    // Writes the main record whole under "SaveMainData".
    void SaveMainData();
    // Writes the day under "Level"; in story mode also under "LastLevelPlay", and the zone under
    // "SaveCurrentZoneStoryPlay".
    void SaveLevel();
    // Reloads the progress as on creation (unless isDebug).
    void Home();
    // The four feature checks: Achievement, LuckySpin, ModeEndless, LeaderBoard.
    void LoadUnlockFeatureCondition();

    void SaveFirstTimePlay();
    bool GetFirstTimePlay() const;
    void SaveFirstTimeReceiveDailyReward();
    bool GetFirstTimeReceiveDailyReward() const;

    void OnBusEvent(const BehaviorInventoryEvent& record) override;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ResolveReferences();
    // Steps 2 to 6 of the creation: the day, the main record, the zone's run record, the run
    // inventory, coins and gems.
    void LoadProgress();
    void LoadFirstOpenDay();
    // Owned characters' upgrade levels capped at each character's highest (the catalogue's cap).
    static void CheckOwnedCharacters(Quorvale::Scripts::SoScript::SaveData::MainGameData& main);
    void OnCoinChanged(int value);

    uint32_t coinListener_ = 0;
    uint32_t continueListener_ = 0;
    bool listening_ = false;
};

}  // namespace GRV::Scripts::Core
