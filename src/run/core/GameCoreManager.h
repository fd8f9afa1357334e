#pragma once
// The run manager, the scene singleton of the run scene "SampleScene".
//
// It owns the run's state machine: the state is one shared GameStateVariable (the register's
// gameState) and every set of it, also to the value it already holds, runs OnChangeStateGame, which
// first sets the time scale from the state table and then performs the new state's entry. Around
// that it starts the run on its first frame (the hero, the zone, the day timer, PrePlay), counts the
// day timer down while Playing, chooses between the level-up box and the shop after a won day,
// retires trial weapons, ends and reports the run, and starts it again.
//
// All timed steps (the 2 s day start, the 2 s and 3 s after a day ends) are routines on scaled time
// owned by this component: they freeze in the states whose time scale is 0 and are dropped when the
// manager's routines are stopped. A state set inside OnChangeStateGame runs its own reaction to the
// end before the outer one goes on.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/config/GameConfig.h"
#include "data/inventory/CharacterInstanceSave.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/SharedVariable.h"
#include "engine/Template.h"
#include "framework/core/Singleton.h"
#include "run/core/GameState.h"
#include "run/core/WorldEntities.h"
#include "run/spawning/Formation.h"
#include "run/spawning/LevelData.h"

namespace GRV::Scripts::Core {

class Character;
class Vector2GameEvent;
class Weapon;
class WeaponInstance;
class VariablesAndEventsRegister;
struct ZoneData;
struct CharacterDeathEvent;
struct ShowBossEvent;

class GameCoreManager : public ZentrikEngine::Core::Singleton<GameCoreManager> {
public:
    // --- references set by the scene; one left empty is taken from the register when created ---
    CharacterInstanceSaveVariable* characterData = nullptr;  // the register's userDataVariable
    WorldEntitiesCollection* worldEntities = nullptr;        // live actors, hero included
    Engine::GameObjectCollection* itemCollection = nullptr;  // pickups on the field
    Engine::IntVariable* CurrentLevel = nullptr;             // the day, from 1
    const Engine::Template* prefabPreSpawnEnemy = nullptr;   // default marker of a coming enemy
    GameStateVariable* currentStateGame = nullptr;           // the register's gameState
    Engine::FloatVariable* timeCountDown = nullptr;          // seconds left in the day
    Engine::BoolVariable* isShowingBoss = nullptr;           // a boss introduction is running
    Vector2GameEvent* inputMove = nullptr;                   // the stick's direction, steering the hero
    // Records of dead actors, kept for reuse by later enemy requests.
    std::vector<std::shared_ptr<CharacterInstanceSave>> CacheDataEnemy;

    Character* MainPlayer() const { return mainPlayer.Get(); }
    Engine::GameObject* instanceMapObject() const { return instanceMap.Get(); }
    const LevelData& cacheLevelDataValue() const { return cacheLevelData; }
    Character* boss() const { return boss_.Get(); }
    void SetBoss(Character* value);

    // The wave gate: the count of reasons the waves stand still. Above 0 pauses every "SpawnEnemy"
    // tween, 0 or below plays them.
    int PauseSpawn() const { return pauseSpawn; }
    void SetPauseSpawn(int value);

    // The reaction to every set of currentStateGame.
    void OnChangeStateGame();
    // A routine that waits delay seconds of scaled time, then runs action (when there is one).
    Engine::Routine DelayAction(float delay, std::function<void()> action);
    // Asks for the bottom banner, except on the very first play of the game.
    void LoadBanner();
    // The zone played now: the story zone at currentZoneLevel (zone 0 when there is none), or in
    // Endless the endless zone, or its fallback past the endless zone's day count.
    const ZoneData* PlayedZone() const;

    // The state that follows a won day once its 3 s have passed: Upgrade when the run level has
    // reached the level the experience table gives for the record's experience, else LevelUp.
    GameState LevelUpDecision() const;
    // The level of the last row of levelConfig whose exp is not above exp (the first row's when
    // even that one is above); 0 for an empty table.
    static int TargetLevel(const std::vector<LevelCharacterConfig>& levelConfig, double exp);

    // --- actors ---
    // Makes an actor from a record on a team and physics layer; the first one made is the hero.
    Character* AddCharacter(std::shared_ptr<CharacterInstanceSave> data, const std::string& team, int layer);
    // The hero's class bonuses: per class, its boosters and skills at the number of owned
    // characters of that class.
    void BuffClass();
    // Brings the dead hero back at half health (the revive box, after its video).
    void Revive(Character* character, const std::string& team, int layer);
    // Gives the actor a weapon of its own (not pooled) from a record, held by its weapon holder;
    // nullptr, with a message naming the id, when no weapon of the catalogue with a model has it.
    Weapon* AddWeapon(std::shared_ptr<WeaponInstance> data, Character* character);
    // The revive is over: its reason no longer holds the waves.
    void ResumeSpawnEnemyWhenRevive();

    // --- enemies ---
    // Asks for an enemy: its marker now, the enemy 1 s later (a boss 2 s, after its warning), only
    // while the day is Playing and its boss, if any, is alive. The drops are rolled now.
    void SpawnEnemy(std::shared_ptr<CharacterInstanceSave> data, const std::string& team, int layer,
                    Engine::Vector2 position, const ItemDropRoll& itemDrop, bool isBoss);
    Engine::Routine DelaySpawnEnemy(std::shared_ptr<CharacterInstanceSave> data, std::string team, int layer,
                                    Engine::Vector2 position, std::vector<ItemWithQuantity> itemDrop,
                                    bool isBoss);
    // Puts an enemy on the field at once (also the skill that spawns enemies on death).
    Character* SpawnEnemyImmediately(std::shared_ptr<CharacterInstanceSave> data, const std::string& team,
                                     int layer, Engine::Vector2 position,
                                     std::vector<ItemWithQuantity> itemDrop, bool isBoss);
    // Ends a boss introduction, 5 s after it began.
    void ResumeBoss();
    void OnBusEvent(const CharacterDeathEvent& record);
    void OnBusEvent(const ShowBossEvent& record);
    // The spawn area a requested position is clamped into: the map of the zone at currentZoneLevel
    // shrunk by 3 (a boss 8) in each axis, centred on the manager.
    Engine::Vector2 ClampToMap(Engine::Vector2 position, bool isBoss) const;

    // --- end of run, replay and analytics ---
    void OnGameWon();
    // Records the zone after the current one as unlocked.
    static void SaveUnlockZone();
    void OnGameLose();
    void Replay();
    void LogEventStartLevel();
    void LogLevelComplete();
    void LogLevelFail();
    // The id without its first nine characters as a decimal number; 0 when that is not a number.
    static int GetCharacterIndex(const std::string& characterId);

    // Where the next run scene starts, from the command line: the zone index, the day (0: the
    // zone's last day), the mode and the weapons the hero holds in place of its record's (none: the
    // record's own). Applied once, when the run manager is created.
    struct StartOverride {
        int zoneIndex = 0;
        int day = 1;
        bool endless = false;
        std::vector<std::string> weapons;  // ids of the weapon catalogue
    };
    static inline std::optional<StartOverride> startOverride;
    // Checks a start against the level and weapon catalogues; false with the reason when the zone,
    // the day or a weapon does not exist. A day of 0 is the zone's last day.
    static bool CheckStart(const StartOverride& start, std::string& error);

    // Physics layers of the two sides, as numbered in assets/config/PhysicsLayers.json.
    static constexpr int LayerPlayer = 1;
    static constexpr int LayerEnemies = 2;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;

private:
    // The weapons of the start override, given to the hero's record when the run starts.
    std::vector<std::string> startWeapons;
    // Counts the coins of a won day as they reach the hero; the last one pays the day's coin bonus
    // and sets the day-won interstitial flag. A coin that leaves the field before it arrives (its
    // lifetime ran out) is counted the same way, or both would be lost.
    struct WinCoinCounter {
        int expected = 0;
        int counted = 0;
        bool done = false;
    };

    void ResolveReferences();
    GameState State() const;
    void SetState(GameState state);
    void TraceState(GameState state, float timeScale) const;
    const ZoneData* StoryZone() const;  // the zone at currentZoneLevel, mode aside
    int Day() const;
    bool IsEndless() const;

    void EnterPrePlay();
    void EnterPlaying();
    void EnterEndGame();
    void SetAuxiliaryCamera(bool on);
    void EnterWin();
    void EnterUpgrade();
    void KillOtherActors();
    void CountWinCoin(const std::shared_ptr<WinCoinCounter>& counter);
    void PayWinBonus();
    void PostAnalytics(const std::string& eventName);

    VariablesAndEventsRegister* variables = nullptr;
    Engine::Ref<Character> mainPlayer;
    Engine::Ref<Engine::GameObject> instanceMap;
    LevelData cacheLevelData;
    int pauseSpawn = 0;
    Engine::RoutineHandle preplaySpawn;
    Engine::Ref<Character> boss_;
    bool timerRanOut = false;  // the day timer reached 0 and its boss gate was asked
    uint32_t stateListener = 0;
    bool listening = false;
    uint64_t deathListener = 0;
    uint64_t bossListener = 0;
    // The enemy-limit reason of the gate holds while the field is at or above limitEnemy.
    bool enemyLimitHeld = false;
    // A boss introduction holds one count of the hero's immortality, released at the first
    // ResumeBoss however many introductions overlap.
    bool bossImmortalHeld = false;
};

}  // namespace GRV::Scripts::Core
