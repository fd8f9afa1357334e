/*
 * Drives a run day by day: it makes the hero, loads each day's map, starts the waves, reacts to
 * deaths and bosses, and settles wins and losses. The game state variable is the hub: SetState
 * writes it, and the listener OnChangeStateGame runs the entry step of the new state, so a day
 * goes from PrePlay through Playing to EndGame, and from there to a win, a loss or a revive. Waits
 * between steps are coroutines of this object. The counter pauseSpawn gates the waves, and whoever
 * raises it must lower it once. ResolveReferences has to run before the listeners are added.
 */
#include "run/core/GameCoreManager.h"

#include <algorithm>
#include <charconv>

#include "audio/QMXSoundManager.h"
#include "combat/boosters/PickupBoosters.h"
#include "combat/radar/AIFindTargetInRange.h"
#include "combat/skills/ISkillController.h"
#include "combat/weapons/Weapon.h"
#include "data/GameManager.h"
#include "data/config/VariablesAndEventsRegister.h"
#include "data/inventory/WeaponInstance.h"
#include "data/items/CharacterItem.h"
#include "data/items/ClassItemCollection.h"
#include "data/items/WeaponItem.h"
#include "data/save/SaveKeys.h"
#include "data/stats/BoosterStat.h"
#include "engine/Asset.h"
#include "engine/EventBus.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/TextFormat.h"
#include "engine/Time.h"
#include "engine/Trace.h"
#include "engine/Tween.h"
#include "engine/animation/Animator.h"
#include "engine/cameras/FollowCamera2D.h"
#include "engine/cameras/VirtualCamera2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/game_util/GRVUltis.h"
#include "framework/util/GameObjectExtensions.h"
#include "run/actors/Character.h"
#include "run/actors/CharacterEquipmentController.h"
#include "run/actors/CharacterHandleWeapon.h"
#include "run/actors/CharacterMovement.h"
#include "run/core/ShowBossEvent.h"
#include "run/damage/DeathEvents.h"
#include "run/damage/Health.h"
#include "run/pickups/CharacterCollectItem.h"
#include "run/pickups/DropItem.h"
#include "run/pickups/PickAbleItem.h"
#include "run/spawning/LevelDataContainer.h"
#include "screens/run/DialogueTutorialManager.h"
#include "screens/run/GUIManager.h"
#include "screens/run/PanelTryWeapon.h"
#include "services/QMXCloudManager.h"
#include "services/QMXManager.h"
#include "services/QmxLogEventData.h"

namespace GRV::Scripts::Core {

using Quorvale::Scripts::SoScript::SaveData::PlayMode;
using Quorvale::Scripts::SoScript::SaveData::ZoneInstanceSave;
namespace SaveKeys = Quorvale::Scripts::SoScript::SaveData::SaveKeys;

namespace {

// SetPauseSpawn pauses and resumes the waves by this id, and a final defeat, a boss's death and
// OnDestroy kill them by it. A wave tween started under another id would escape all of these.
constexpr const char* SpawnEnemyTweenId = "SpawnEnemy";
constexpr float DayStartDelay = 2;
constexpr float AfterDayDelay = 2;  // revive offer, loss, zone won
constexpr float LevelUpDelay = 3;
constexpr float BossDeathDelay = 3;
constexpr float BossIntroduction = 5;
constexpr int ReplayCoins = 150;
constexpr const char* BonusCoinText = "BonusCoinText";
// The remote value's built-in default, used when the remote-configuration manager is missing.
constexpr int DefaultEnableInterAdWhenPassLevel = 5;

template <class T>
T* Pick(T* wired, T* fromRegister) {
    // A reference wired on the component wins; the register fills in just what was left null.
    return wired ? wired : fromRegister;
}

// The manager's animator plays a state of the scene's camera set-up: "Main" looks at the hero,
// "Boss" at the boss. Nothing when the scene gives the manager no animator.
void PlayState(GameCoreManager& manager, const char* state) {
    if (auto* animator = manager.GetComponent<Engine::Animator>()) animator->Play(state);
}

// The virtual camera at that place among the manager's children (0 the hero's, 1 the boss's) now
// follows target. Run at the run start and at a boss's arrival only.
void FollowWith(GameCoreManager& manager, size_t index, Engine::GameObject* target) {
    std::vector<Engine::VirtualCamera2D*> cameras;
    manager.gameObject().GetComponentsInChildren(cameras, true);
    // An index beyond the cameras found changes nothing, so a scene with a single virtual camera
    // still gets through a boss's arrival.
    if (index < cameras.size()) cameras[index]->follow = target;
}

}  // namespace

// ---------------- creation, enabling, destruction ----------------

void GameCoreManager::Awake() {
    Singleton::Awake();
    ResolveReferences();
    // The override is written into the shared variables, so it has to follow ResolveReferences. It
    // is copied before the reset, which destroys the stored value, and it is used up here so that
    // it is not applied a second time.
    if (startOverride && variables) {
        const StartOverride start = *startOverride;
        startOverride.reset();
        startWeapons = start.weapons;
        if (variables->modeGame)
            variables->modeGame->SetValueRaw(start.endless ? PlayMode::Endless : PlayMode::Story);
        if (variables->currentZoneLevel) variables->currentZoneLevel->SetValueRaw(start.zoneIndex);
        // Day 0 asks for the last day: a story zone of 20 days gives 20. PlayedZone reads the mode
        // and the zone index, which is why both are written first. Endless mode takes the length
        // of its own zone instead, and an empty or missing zone gives day 1.
        int day = start.day;
        if (day == 0) {
            const ZoneData* zone = PlayedZone();
            day = zone ? std::max(1, int(zone->levels.size())) : 1;
            if (start.endless) {
                const LevelDataContainer* levels = LevelDataContainer::Instance();
                day = levels ? std::max(1, int(levels->endlessData.zoneEndless.levels.size())) : 1;
            }
        }
        if (CurrentLevel) CurrentLevel->SetValueRaw(day);
    }
    // Marks a story run as one that can be continued, from its very start. OnGameWon and
    // OnGameLose take the mark away when the run is over.
    if (variables && variables->modeGame && variables->modeGame->Value() == PlayMode::Story &&
        variables->canContinue)
        variables->canContinue->SetValue(true);
}

// Checks the weapons, then the zone, then the day, and stops at the first failure with its text in
// error; on success error is left as it was. A catalogue without an instance is loaded from the
// assets, so the check does not depend on a run having loaded it.
bool GameCoreManager::CheckStart(const StartOverride& start, std::string& error) {
    if (!start.weapons.empty()) {
        const WeaponCollection* weapons = WeaponCollection::Instance();
        if (!weapons) weapons = Engine::Assets::Load<WeaponCollection>(WeaponCollection::StaticTypeName);
        for (const std::string& id : start.weapons) {
            bool known = false;
            // Without a catalogue each id stays unknown, so a start that names a weapon is
            // refused, while one that names none goes on.
            if (weapons)
                for (const auto& ref : weapons->weapons)
                    if (const WeaponItem* item = ref.Get(); item && item->ID == id) known = true;
            if (!known) {
                error = "--weapon '" + id + "' is not a weapon of the catalogue WeaponCollection";
                return false;
            }
        }
    }
    const LevelDataContainer* levels = LevelDataContainer::Instance();
    if (!levels) levels = Engine::Assets::Load<LevelDataContainer>(LevelDataContainer::StaticTypeName);
    if (!levels) {
        error = "the level catalogue LevelDataContainer cannot be loaded";
        return false;
    }
    const int zones = int(levels->zoneData.size());
    // zoneIndex counts from 0 and the message from 1: with 3 zones, index 3 is refused as zone 4.
    // An empty catalogue refuses every index.
    if (start.zoneIndex < 0 || start.zoneIndex >= zones) {
        error = "--zone " + std::to_string(start.zoneIndex + 1) + " does not exist (zones 1 to " +
                std::to_string(zones) + ")";
        return false;
    }
    if (start.day < 0) {
        error = "--day " + std::to_string(start.day) + " is not a day (1 or more, or last)";
        return false;
    }
    // Endless days go on past the endless zone's own.
    if (start.endless) return true;
    // Day 0 passes both day tests on purpose of its meaning in Awake, where it becomes the last
    // day.
    const int days = int(levels->zoneData[size_t(start.zoneIndex)].levels.size());
    if (start.day > days) {
        error = "--day " + std::to_string(start.day) + " does not exist in zone " +
                std::to_string(start.zoneIndex + 1) + " (days 1 to " + std::to_string(days) + ")";
        return false;
    }
    return true;
}

void GameCoreManager::ResolveReferences() {
    variables = VariablesAndEventsRegister::Instance();
    if (!variables) {
        Engine::Log::Error(
            "GameCoreManager: the register VariablesAndEventsRegister is not loaded; the run cannot start");
        return;
    }
    characterData = Pick(characterData, variables->userDataVariable.Get());
    worldEntities = Pick(worldEntities, variables->worldEntities.Get());
    CurrentLevel = Pick(CurrentLevel, variables->currentLevel.Get());
    currentStateGame = Pick(currentStateGame, variables->gameState.Get());
}

void GameCoreManager::OnEnable() {
    // The flag and the two listener ids guard against a second registration, which would run each
    // reaction twice and overwrite the id that OnDisable needs to remove the first one.
    if (currentStateGame && !listening) {
        stateListener = currentStateGame->AddListener([this] { OnChangeStateGame(); });
        listening = true;
    }
    if (!deathListener)
        deathListener = Engine::EventBus::AddListener<CharacterDeathEvent>(
            [this](const CharacterDeathEvent& record) { OnBusEvent(record); });
    if (!bossListener)
        bossListener = Engine::EventBus::AddListener<ShowBossEvent>(
            [this](const ShowBossEvent& record) { OnBusEvent(record); });
}

// Clearing the flag and the ids after removal is what lets the next OnEnable register again; an id
// of 0 stands for no listener.
void GameCoreManager::OnDisable() {
    if (currentStateGame && listening) currentStateGame->RemoveListener(stateListener);
    listening = false;
    if (deathListener) Engine::EventBus::RemoveListener<CharacterDeathEvent>(deathListener);
    deathListener = 0;
    if (bossListener) Engine::EventBus::RemoveListener<ShowBossEvent>(bossListener);
    bossListener = 0;
}

void GameCoreManager::OnDestroy() {
    Engine::Tween::Kill(SpawnEnemyTweenId);
    // The variable outlives the scene: a run left during an introduction must not freeze the next.
    if (isShowingBoss) isShowingBoss->SetValue(false);
    // cacheSlot is static and outlives the scene. A weapon left in it would be put into the
    // inventory of a later run by EnterUpgrade.
    Quorvale::Scripts::UI::PanelTryWeapon::cacheSlot = nullptr;
}

// ---------------- small helpers ----------------

GameState GameCoreManager::State() const {
    // Without a state variable the state reads None and SetState does nothing, so the day clock in
    // Update stands still.
    return currentStateGame ? currentStateGame->Value() : GameState::None;
}

// The entry steps hang on the variable's listener, not on this call: while the manager is disabled
// a change made here runs none of them.
void GameCoreManager::SetState(GameState state) {
    if (currentStateGame) currentStateGame->SetValue(state);
}

bool GameCoreManager::IsEndless() const {
    return variables && variables->modeGame && variables->modeGame->Value() == PlayMode::Endless;
}

int GameCoreManager::Day() const {
    return CurrentLevel ? CurrentLevel->Value() : 1;
}

const ZoneData* GameCoreManager::StoryZone() const {
    int index = variables && variables->currentZoneLevel ? variables->currentZoneLevel->Value() : 0;
    // An index without a zone falls back to the first zone. That one can be missing too, so the
    // result may be null and callers have to test it.
    if (const ZoneData* zone = GRVUltis::GetCurrentZoneByIndex(index)) return zone;
    return GRVUltis::GetCurrentZoneByIndex(0);
}

const ZoneData* GameCoreManager::PlayedZone() const {
    if (!IsEndless()) return StoryZone();
    const LevelDataContainer* levels = LevelDataContainer::Instance();
    if (!levels) return nullptr;
    const EndlessData& endless = levels->endlessData;
    // With 30 endless days, day 30 still plays zoneEndless and day 31 is the first of
    // zoneFallBack. Both are members of the catalogue, so the pointer is good as long as the
    // catalogue lives.
    return Day() > int(endless.zoneEndless.levels.size()) ? &endless.zoneFallBack : &endless.zoneEndless;
}

void GameCoreManager::SetBoss(Character* value) {
    boss_ = value;
}

void GameCoreManager::SetPauseSpawn(int value) {
    // A reason removed twice cannot leave the gate owing a count.
    pauseSpawn = std::max(value, 0);
    // The number counts the reasons to hold the waves: the enemy limit, boss introductions and a
    // pending revive. They run again at 0, so going from 2 to 1 leaves them paused.
    if (pauseSpawn > 0)
        Engine::Tween::Pause(SpawnEnemyTweenId);
    else
        Engine::Tween::Play(SpawnEnemyTweenId);
}

// The callable is taken by value, so the coroutine keeps its own copy through the wait; a
// reference to the caller's temporary lambda would dangle. An empty one just lets the time pass.
// StopAllCoroutines cancels the action along with the wait.
Engine::Routine GameCoreManager::DelayAction(float delay, std::function<void()> action) {
    co_await Engine::WaitForSeconds(delay);
    if (action) action();
}

void GameCoreManager::TraceState(GameState state, float timeScale) const {
    if (!Engine::Trace::Enabled()) return;
    // EnumName is asked just about values from 0 to Revive; a value outside that range is traced
    // as its number.
    int value = static_cast<int>(state);
    std::string name = value >= 0 && value <= static_cast<int>(GameState::Revive) ? Engine::EnumName(state)
                                                                                  : std::to_string(value);
    Engine::Trace::Event("state", {{"state", name},
                                   {"timeScale", timeScale},
                                   {"day", Day()},
                                   {"timer", timeCountDown ? timeCountDown->Value() : 0.0f}});
}

// ---------------- run start and the day timer ----------------

void GameCoreManager::Start() {
    if (isShowingBoss) isShowingBoss->SetValueRaw(false);
    std::shared_ptr<CharacterInstanceSave> record = characterData ? characterData->Value() : nullptr;
    if (!record) {
        Engine::Log::Error(
            "GameCoreManager: there is no run character record (userDataVariable); the run cannot start");
        return;
    }
    // The record may come from the save file: an unknown character falls back to an owned one.
    if (!GameManager::CheckRunRecord(
            *record,
            variables && variables->mainGameSaveData ? variables->mainGameSaveData->Value().get() : nullptr,
            "GameCoreManager: the run character record"))
        return;
    if (!startWeapons.empty()) {
        // The weapons of the command line replace the record's, each a weapon slot of level 1.
        auto& slots = record->inventory->slots;
        // Weapon slots go, while other items and null entries stay. This has to happen before
        // AddCharacter, since the equipment controller made there turns the record's weapon slots
        // into weapons.
        std::erase_if(slots, [](const auto& slot) { return slot && slot->cateGory == CategoryItem::Weapon; });
        for (const std::string& id : startWeapons) {
            auto instance = std::make_shared<WeaponInstance>();
            instance->weaponID = id;
            instance->levelWeapon = 1;
            auto slot = std::make_shared<SlotInventory>();
            slot->item = id;
            slot->cateGory = CategoryItem::Weapon;
            slot->quantity = 1;
            slot->dataExtend = instance;
            slots.push_back(slot);
        }
        startWeapons.clear();
    }
    // AddCharacter takes a null mainPlayer as the sign that it is making the hero, so mainPlayer
    // is assigned after it returns and must be set before the first enemy is made.
    Character* hero = AddCharacter(record, "Player", LayerPlayer);
    mainPlayer = hero;
    if (!hero) return;
    FollowWith(*this, 0, &hero->gameObject());
    if (Engine::Camera* camera = Engine::Camera::main())
        if (auto* rig = camera->GetComponent<Engine::FollowCamera2D>()) {
            rig->target = &hero->gameObject();
            rig->SnapToTarget();
        }
    // The hero's death effect is the model's "DeathVFX" under its death feedback, once health
    // feedbacks exist.
    hero->SetActiveInput(true);
    // Class boosts go in before MaxHealth is read below. The stored percentage is used as a
    // fraction: 0.5 of a MaxHealth of 120 starts the hero at 60.
    BuffClass();
    if (Health* health = hero->GetComponent<Health>())
        health->InitialHealth = record->currentHealthPercentLeft * health->MaxHealth;
    auto* hud = GUIManager::Instance();
    if (hud) hud->OnInstantiateMainPlayer();

    const ZoneData* zone = PlayedZone();
    if (hud) hud->OnUpdateExpEndlessMode(record->currentExp);
    if (!zone || zone->levels.empty()) {
        Engine::Log::Error(
            "GameCoreManager: the level catalogue has no zone (or no day) to play; the run cannot start");
        return;
    }
    const int count = int(zone->levels.size());
    int day = Day();
    // This choice affects just the timer value set before play. EnterPrePlay picks the day for
    // itself and sets the timer again from that day when the waves start.
    if (IsEndless() && day >= count) day = Engine::Random::Range(1, count + 1);
    day = std::clamp(day, 1, count);
    if (timeCountDown) timeCountDown->SetValue(zone->levels[size_t(day - 1)].timeLevel);
    if (variables && variables->totalEnemyKill) variables->totalEnemyKill->SetValue(0);

    // Comes after the hero, the timer and the kill counter are ready, because this change makes
    // EnterPrePlay load the day. The early returns above never reach it, so a run without a hero
    // or a zone does not start.
    SetState(GameState::PrePlay);

    if (variables && variables->isShowInterstitialAdsWin)
        variables->isShowInterstitialAdsWin->SetValue(false);
    LoadBanner();
}

void GameCoreManager::LoadBanner() {
    if (GameManager::Instance()->GetFirstTimePlay()) return;
    QMXManager::Instance()->CheckToLoadBanner(Day());
}

void GameCoreManager::Update() {
    if (!timeCountDown || State() != GameState::Playing) return;
    float left = timeCountDown->Value();
    if (left > 0) {
        left -= Engine::Time::deltaTime();
        // The value may end just below zero: 0.01 left and a frame of 0.02 store -0.01, and the
        // code goes on to the end-of-day test in the same frame.
        timeCountDown->SetValue(left);
        if (left > 0) return;
    }
    // The boss gate is asked once, in the frame the timer runs out (a day of length 0 runs out at
    // its first frame of play). Past that a boss day ends only through the boss's death, so a boss
    // whose object is destroyed rather than pooled cannot end the day a second time.
    if (timerRanOut) return;
    timerRanOut = true;
    if (!boss_) SetState(GameState::EndGame);
}

// ---------------- the state machine ----------------

void GameCoreManager::OnChangeStateGame() {
    const GameState state = State();
    const float timeScale = TimeScaleOf(state);
    // The scale is applied before the entry step, because a step may set a further state itself,
    // as EnterEndGame does with Win. Applied afterwards, the scale of EndGame could replace the
    // one that Win had just set.
    Engine::Time::SetTimeScale(timeScale);
    TraceState(state, timeScale);
    switch (state) {
        case GameState::PrePlay:
            EnterPrePlay();
            break;
        case GameState::Playing:
            EnterPlaying();
            break;
        case GameState::EndGame:
            EnterEndGame();
            break;
        case GameState::Win:
            EnterWin();
            break;
        case GameState::Upgrade:
            EnterUpgrade();
            break;
        // LevelUp, Revive, Lose and YouWon have no entry step in this class; for them the time
        // scale and the trace are all that happens here.
        default:
            break;
    }
}

void GameCoreManager::EnterPrePlay() {
    // Both belong to a single day. A boss left over would keep Update from ending the new day, and
    // a timerRanOut left true would make it return before it could.
    boss_ = nullptr;
    timerRanOut = false;
    // The handle is cleared as well as the map destroyed, since the zone test below can return
    // before a new map is made.
    if (Engine::GameObject* map = instanceMap.Get()) Engine::GameObject::Destroy(map);
    instanceMap = nullptr;
    if (variables) {
        if (variables->logCloudEventCountEnemy) variables->logCloudEventCountEnemy->SetValue(0);
        if (variables->logCloudEventCountCoin && variables->currentCoin)
            variables->logCloudEventCountCoin->SetValue(variables->currentCoin->Value());
    }

    const ZoneData* zone = PlayedZone();
    if (!zone || zone->levels.empty()) {
        Engine::Log::Error(
            "GameCoreManager: the level catalogue has no zone (or no day) to play; the day cannot start");
        return;
    }
    const int count = int(zone->levels.size());
    int day = Day();
    // The day comes from the save file: a day the zone does not have is played as the nearest one
    // (warned) rather than never starting.
    if (const int checked = GameManager::CheckedDay(
            day, IsEndless() ? PlayMode::Endless : PlayMode::Story,
            variables && variables->currentZoneLevel ? variables->currentZoneLevel->Value() : 0,
            "GameCoreManager");
        checked != day) {
        day = checked;
        // The corrected day is stored too, so that EnterWin, the enemy levels and the analytics
        // work with the day that is really played.
        if (CurrentLevel) CurrentLevel->SetValue(day);
    }
    // Just the local day is drawn. On endless day 35 with a fallback zone of 10 days, one of days
    // 1 to 10 is played while CurrentLevel stays 35 and goes on raising enemy levels.
    if (IsEndless() && day > count) day = Engine::Random::Range(1, count + 1);
    day = std::clamp(day, 1, count);
    // The clamp above and the test for an empty zone keep this index in range. The copy supplies
    // limitEnemy, the cap on actors, for the whole day.
    cacheLevelData = zone->levels[size_t(day - 1)];
    zone->Preload(day);
    instanceMap = zone->Init(day);

    // A second PrePlay before the first one's 2 s are over replaces it: the waves start once.
    if (preplaySpawn.IsRunning()) StopCoroutine(preplaySpawn);
    // day and count are captured by value, so the waves and the timer belong to the same drawn day
    // as the map. zone points into the level catalogue, which has to outlive the wait.
    preplaySpawn = StartCoroutine(DelayAction(DayStartDelay, [this, zone, day, count] {
        zone->SpawnCharacter(day);
        // The timer is filled before the state turns to Playing, since Update starts counting then
        // and a zero left from the previous day would end the new one at once.
        if (timeCountDown) timeCountDown->SetValue(zone->levels[size_t(std::min(day, count) - 1)].timeLevel);
        SetState(GameState::Playing);
        LogEventStartLevel();
    }));
}

void GameCoreManager::EnterPlaying() {
    // Paused may have been added more than once, by a boss's death and by EnterEndGame, so all of
    // it is removed and not a single count.
    if (Character* hero = MainPlayer()) hero->RemoveAllConditionState(CharacterConditionStates::Paused);
}

// The auxiliary camera is the first child of the main camera; a scene without one has nothing to switch.
void GameCoreManager::SetAuxiliaryCamera(bool on) {
    Engine::Camera* camera = Engine::Camera::main();
    if (!camera || camera->gameObject().childCount() == 0) return;
    camera->gameObject().GetChild(0)->SetActive(on);
}

// Reached when the timer runs out with no boss, after the wait that follows a boss's death, and
// when the hero dies. A dead hero with canRevive gets the revive offer, a dead one without it
// loses, and otherwise the day is won.
void GameCoreManager::EnterEndGame() {
    Character* hero = MainPlayer();
    const bool heroDead = hero && hero->IsDead();
    Engine::BoolVariable* canRevive = variables ? variables->canRevive.Get() : nullptr;
    if (heroDead && canRevive && canRevive->Value()) {
        // ResumeSpawnEnemyWhenRevive gives this count back.
        SetPauseSpawn(pauseSpawn + 1);  // the pending revive holds the waves
        StartCoroutine(DelayAction(AfterDayDelay, [this] {
            Engine::BoolVariable* revive = variables ? variables->canRevive.Get() : nullptr;
            // The flag is tested again after the wait and then spent, in the variable and in the
            // save. If two waits are pending, the second finds it false and does not open the
            // revive offer again.
            if (!revive || !revive->Value()) return;
            revive->SetValue(false);
            SaveKeys::PlayerRevive.Set(false);
            SetState(GameState::Revive);
        }));
    } else if (heroDead) {
        Engine::Tween::Kill(SpawnEnemyTweenId);
        // The wait for OnGameLose has to be started after this call, or it would be stopped with
        // the rest and the loss would not be declared.
        StopAllCoroutines();  // pending enemy placements go too
        StartCoroutine(DelayAction(AfterDayDelay, [this] { OnGameLose(); }));
    } else {
        SetState(GameState::Win);
        SetAuxiliaryCamera(false);
    }
    if (hero) hero->AddConditionState(CharacterConditionStates::Paused);
}

void GameCoreManager::KillOtherActors() {
    if (!worldEntities) return;
    Character* hero = MainPlayer();
    const Engine::GameObject* heroObject = hero ? &hero->gameObject() : nullptr;
    QMX::Audio::QMXSoundManager* sound = QMX::Audio::QMXSoundManager::Instance();
    // The earlier setting is remembered and put back, so a player who had sound effects switched
    // off does not find them on after the kills.
    const bool sfxWasOn = sound && sound->SfxOn();
    if (sound) sound->SetSfxOn(false);
    // A copy: every kill removes its actor from the list, and a kill may end further actors.
    std::vector<Engine::Ref<Engine::GameObject>> actors;
    for (Engine::GameObject* actor : worldEntities->Snapshot()) actors.emplace_back(actor);
    for (const Engine::Ref<Engine::GameObject>& ref : actors) {
        Engine::GameObject* actor = ref.Get();
        // A handle reads null once its object is gone, which an earlier kill in this loop can
        // cause. The hero is in the same list and is left out by comparing objects.
        if (!actor || actor == heroObject) continue;
        if (Health* health = actor->GetComponent<Health>()) health->Kill();
    }
    if (sound) sound->SetSfxOn(sfxWasOn);
}

void GameCoreManager::EnterWin() {
    KillOtherActors();

    // The pickups left on the field: other items go, coins fly to the hero at half value and the
    // last one to arrive pays the day's coin bonus.
    auto counter = std::make_shared<WinCoinCounter>();
    std::vector<Engine::Ref<PickAbleItem>> pickups;
    if (itemCollection)
        for (Engine::GameObject* object : itemCollection->Snapshot())
            if (PickAbleItem* pickup = object->GetComponent<PickAbleItem>()) pickups.emplace_back(pickup);
    auto isCoin = [](const PickAbleItem& p) {
        return p.item && p.item->categoryItem == CategoryItem::Currency;
    };
    // All coins are counted before the first is pulled. If counting and pulling were mixed, an
    // early arrival could match a count that was still growing and pay the bonus too soon.
    for (auto& ref : pickups)
        if (ref && isCoin(*ref)) ++counter->expected;
    Engine::Ref<GameCoreManager> self(this);
    Character* hero = MainPlayer();
    for (auto it = pickups.rbegin(); it != pickups.rend(); ++it) {
        PickAbleItem* pickup = it->Get();
        if (!pickup) continue;
        if (!isCoin(*pickup)) {
            pickup->Despawn();
            continue;
        }
        pickup->SetFactorReceive(0.5f);
        pickup->PullToCharacter(hero);
        // The manager is held through a handle because a coin can arrive after it is gone. The
        // counter is shared by the callbacks and lives as long as one of them does.
        pickup->OnCompleteEvent = [self, counter] {
            if (GameCoreManager* manager = self.Get()) manager->CountWinCoin(counter);
        };
        // A coin whose lifetime ends on the way counts as arrived, or the bonus would never come.
        pickup->OnLostEvent = pickup->OnCompleteEvent;
    }
    // Without coins no callback will come, so the bonus step has to be run from here.
    if (counter->expected == 0) {
        counter->done = true;
        PayWinBonus();
    }

    LogLevelComplete();

    const ZoneData* zone = StoryZone();
    const int days = zone ? int(zone->levels.size()) : 0;
    // With 20 story days, day 19 leads to the level-up decision and day 20 to OnGameWon. Endless
    // mode has no last day and takes the first branch each time.
    if (Day() < days || IsEndless())
        StartCoroutine(DelayAction(LevelUpDelay, [this] { SetState(LevelUpDecision()); }));
    else
        StartCoroutine(DelayAction(AfterDayDelay, [this] { OnGameWon(); }));
}

void GameCoreManager::CountWinCoin(const std::shared_ptr<WinCoinCounter>& counter) {
    // With 3 coins expected, the first two calls return below and the third pays. Once done is set
    // further calls change nothing, so a coin that reported both its arrival and its loss could
    // not pay twice.
    if (counter->done) return;
    if (++counter->counted < counter->expected) return;
    counter->done = true;
    PayWinBonus();
}

void GameCoreManager::PayWinBonus() {
    if (Character* hero = MainPlayer())
        if (CharacterCollectItem* collect = hero->GetComponent<CharacterCollectItem>()) collect->Bonus();
    if (!variables || !variables->isShowInterstitialAdsWin) return;
    bool show;
    // Story mode asks for the ad after each day but the zone's last. Otherwise the day must be
    // past the threshold: with the default of 5, day 6 is the first to show it.
    if (variables->modeGame && variables->modeGame->Value() == PlayMode::Story) {
        const ZoneData* zone = StoryZone();
        show = zone && Day() < int(zone->levels.size());
    } else {
        const QMXCloudManager* cloud = QMXCloudManager::Instance();
        int passLevel = cloud ? cloud->GetEnableInterAdWhenPassLevel() : DefaultEnableInterAdWhenPassLevel;
        show = passLevel < Day();
    }
    variables->isShowInterstitialAdsWin->SetValue(show);
}

// The rows must be in ascending order of exp, as the loop stops at the first one out of reach.
// With level 1 at 0, level 2 at 100 and level 3 at 250, an exp of 120 gives 2. Less exp than the
// first row asks still gives the first row's level, and an empty table gives 0.
int GameCoreManager::TargetLevel(const std::vector<LevelCharacterConfig>& levelConfig, double exp) {
    if (levelConfig.empty()) return 0;
    int target = levelConfig.front().level;
    for (const LevelCharacterConfig& row : levelConfig) {
        if (row.exp > exp) break;
        target = row.level;
    }
    return target;
}

GameState GameCoreManager::LevelUpDecision() const {
    const GameConfig* config = GameConfig::Instance();
    std::shared_ptr<CharacterInstanceSave> record = characterData ? characterData->Value() : nullptr;
    // Going on to Upgrade here keeps the run moving after a won day when the level cannot be
    // worked out.
    if (!config || config->levelConfig.empty() || !record) {
        Engine::Log::Error(
            "GameCoreManager: no experience table (GameConfig.levelConfig) or no run record; "
            "the level-up box is skipped");
        return GameState::Upgrade;
    }
    int target = TargetLevel(config->levelConfig, record->currentExp);
    // The box opens when the experience has earned more than the record's level: level 2 with a
    // target of 3 gives LevelUp, while 3 with 3 gives Upgrade.
    return record->levelCharacter >= target ? GameState::Upgrade : GameState::LevelUp;
}

void GameCoreManager::EnterUpgrade() {
    std::shared_ptr<Inventory> inventory =
        variables && variables->mainInventory ? variables->mainInventory->Value() : nullptr;
    if (!inventory) return;
    // The weapon slots are gathered first because RemoveItem and AddItem below change the
    // inventory, and changing its slots during a loop over them would invalidate the loop.
    std::vector<std::shared_ptr<SlotInventory>> weapons;
    for (const auto& slot : inventory->slots)
        if (slot && slot->cateGory == CategoryItem::Weapon) weapons.push_back(slot);
    auto& setAside = Quorvale::Scripts::UI::PanelTryWeapon::cacheSlot;
    for (const auto& slot : weapons) {
        auto weapon = std::dynamic_pointer_cast<WeaponInstance>(slot->dataExtend);
        if (!weapon) continue;
        // Each entry into Upgrade costs a day: 2 becomes 1 and the weapon stays, 1 becomes 0 and
        // it expires now.
        weapon->dayLeft -= 1;
        if (weapon->dayLeft > 0) continue;
        // An expired trial weapon falls back one level and stays for good; at level 1 it goes.
        const std::string itemId = slot->item;
        inventory->RemoveItem(slot, 1);
        // A level 3 weapon comes back at level 2 in a slot of its own. The pointer weapon keeps
        // the instance alive between its removal and its return.
        if (weapon->levelWeapon >= 2) {
            weapon->dayLeft = 999;
            weapon->levelWeapon -= 1;
            inventory->AddItem(itemId, CategoryItem::Weapon, 1, weapon);
        }
        // The slot set aside comes back with the first weapon that expires. The cache is emptied
        // before the item is added, so a second expiry in the same loop does not add it again.
        if (setAside) {
            std::shared_ptr<SlotInventory> back = std::move(setAside);
            setAside = nullptr;
            inventory->AddItem(back->item, back->cateGory, 1, back->dataExtend);
        }
    }
}

// ---------------- actors ----------------

namespace {

// The actor's visual model: the model template's "model" child, else a new one that draws the
// definition's body shape in place of skeletal art.
Engine::GameObject* ModelOf(Engine::GameObject& actor, const CharacterItem& item) {
    if (Engine::GameObject* model = actor.Find("model")) return model;
    Engine::GameObject* model = Engine::GameObject::Create("model", &actor);
    model->AddComponent<Engine::SpriteRenderer>()->sprite = item.skeletonData.ToShapeSprite();
    return model;
}

}  // namespace

// Builds the hero and the enemies alike; whoever is made while mainPlayer is null becomes the
// hero. Components are fetched or added, so an object from the pool keeps the ones it has. They
// are all in place before Initialization and InitData fill the actor from its record, and
// EnableCharacter comes last. The caller gets null when the record is missing or its character is
// not in the catalogue.
Character* GameCoreManager::AddCharacter(std::shared_ptr<CharacterInstanceSave> data, const std::string& team,
                                         int layer) {
    const CharacterItem* item = data ? GRVUltis::GetCharacter(data->characterID) : nullptr;
    if (!item) {
        Engine::Log::Error("GameCoreManager: no character '", data ? data->characterID : std::string(),
                           "' in the character catalogue; no actor is made");
        return nullptr;
    }
    const bool first = !mainPlayer;
    Engine::GameObject* object = nullptr;
    if (const Engine::Template* model = item->Model())
        object =
            GameObjectExtensions::SpawnFromPool(*model, GRVUltis::Constant::POOL_CHARACTER, first ? 1 : 0);
    // A character without a model template, or one the pool gave no object for, gets an empty
    // object that the steps below furnish.
    if (!object) object = Engine::GameObject::Create(data->characterID);
    object->SetName(data->characterID);  // a pooled model carries its template's name
    object->SetLayer(layer);
    Character* actor = object->GetOrAddComponent<Character>();
    // Before the health, which finds its drop handler when it wakes.
    if (first) {
        auto* collect = object->GetOrAddComponent<CharacterCollectItem>();
        collect->itemCollection = itemCollection;
        collect->triggerEventOnCollect = true;
        collect->prefabBonusCoin = Engine::Template::Find(BonusCoinText);
    } else {
        object->GetOrAddComponent<DropItem>()->itemCollection = itemCollection;
    }
    object->GetOrAddComponent<Health>()->UseActorDefaults(first);
    actor->isShowingBoss = isShowingBoss;
    CharacterMovement::AddBody(*object, item->skeletonData.size / 2);
    // A model that brings its own inputMove keeps it; just an empty one is filled with the
    // manager's.
    if (auto* movement = object->GetOrAddComponent<CharacterMovement>(); !movement->inputMove)
        movement->inputMove = inputMove;
    // Weapons: the equipment turns the record's weapon slots into weapons that the holder lays out.
    object->GetOrAddComponent<CharacterEquipmentController>();
    // Empty weapon slots mark a holder that has not been set up yet. Without this test an actor
    // coming back from the pool would get a second set of layouts.
    if (auto* holder = object->GetOrAddComponent<CharacterHandleWeapon>(); holder->slotWeapon.empty()) {
        holder->BlockConditionStates = {CharacterConditionStates::Frozen, CharacterConditionStates::Paused,
                                        CharacterConditionStates::Stun, CharacterConditionStates::Dead};
        if (const Engine::Template* layouts = Engine::Template::Find("WeaponLayouts"))
            holder->UseLayouts(*layouts->Instantiate(object));
    }
    if (!actor->modelCharacter) actor->modelCharacter = ModelOf(*object, *item);
    actor->UseModelAnimator();
    actor->IsMain = first;
    // The hero's body is always its run record's character, whatever its model was made with.
    if (first)
        for (Engine::SpriteRenderer* renderer :
             actor->modelCharacter->GetComponentsInChildren<Engine::SpriteRenderer>())
            renderer->sprite = item->skeletonData.ToShapeSprite();
    actor->teamID = team;
    // Revive repeats the steps from here on for an actor that already exists, so a new step that
    // resets something for each life belongs there as well.
    actor->Initialization(data);
    item->InitData(actor, *data);
    object->transform().SetPosition({0, 0});
    if (worldEntities) worldEntities->Add(object);
    if (data->inventory) data->inventory->Init();
    // The hero's body never bumps into another actor's: they meet through their damage objects.
    // A pooled actor keeps the pair from its first use.
    if (Character* hero = first ? nullptr : MainPlayer())
        if (Engine::Collider2D* heroBody = hero->Collider2D(), *body = actor->Collider2D(); heroBody && body)
            Engine::Physics2D::IgnoreCollision(*heroBody, *body);
    actor->EnableCharacter();
    return actor;
}

// For each class, n is the number of owned characters belonging to it, and the class's boosters
// and skills are given to the hero at level n: two owned characters of a class give level 2. The
// method appends and removes nothing, and both of its callers run it after the hero's
// Initialization.
void GameCoreManager::BuffClass() {
    Character* hero = MainPlayer();
    const ClassItemCollection* classes = ClassItemCollection::Instance();
    if (!hero || !classes) return;
    auto* mainData =
        variables && variables->mainGameSaveData ? variables->mainGameSaveData->Value().get() : nullptr;
    for (const auto& ref : classes->classCharacters) {
        const ClassItem* characterClass = ref.Get();
        if (!characterClass) continue;
        int n = 0;
        if (mainData)
            for (const auto& owned : mainData->listCharacter) {
                const CharacterItem* character = GRVUltis::GetCharacter(owned.characterId);
                if (character && character->classCharacter.Get() == characterClass) ++n;
            }
        for (const BoosterStat& booster : characterClass->characterStatsBooster) {
            // The booster is shared catalogue data. Setting Level on it directly would change it
            // for everyone who reads the class, so the hero gets a copy.
            std::shared_ptr<BoosterStat> clone = booster.Clone();
            clone->Level = n;
            if (n > 0 && clone->CurrentStatValue() > 0) hero->statsInstance.push_back(clone);
        }
        // A class with no owned character gives no skills, just as the test above keeps its
        // boosters out.
        if (n <= 0) continue;
        for (const auto& prototype : characterClass->skills) {
            if (!prototype) continue;
            // The prototype is shared too, so a copy is bound to the hero, then started, then set
            // to its level.
            std::shared_ptr<ISkillController> skill = prototype->Clone();
            skill->Init(hero);
            skill->OnStart();
            skill->SetLevel(n);
            hero->skillControllers.push_back(skill);
        }
    }
    // Done once after the loop, when the boosters of all classes are in the list, rather than
    // after each class.
    hero->RefreshData();
}

// Gives the dead hero a new life on the same object, keeping its components and model. A null
// character or one without a record is left alone, and an id that is no longer in the catalogue is
// logged before anything has been changed.
void GameCoreManager::Revive(Character* character, const std::string& team, int layer) {
    if (!character || !character->Data) return;
    const CharacterItem* item = GRVUltis::GetCharacter(character->Data->characterID);
    if (!item) {
        Engine::Log::Error("GameCoreManager: no character '", character->Data->characterID,
                           "' in the character catalogue; the hero is not revived");
        return;
    }
    Engine::GameObject& object = character->gameObject();
    object.SetLayer(layer);
    character->teamID = team;
    character->Initialization(character->Data);
    item->InitData(character, *character->Data);
    object.transform().SetPosition({0, 0});
    // The hero's death took it out of the list in OnBusEvent, so it has to be added again to be
    // counted among the actors.
    if (worldEntities) worldEntities->Add(&object);
    if (character->Data->inventory) character->Data->inventory->Init();
    BuffClass();
    // A MaxHealth of 200 revives the hero at 100. It is read after BuffClass, as in Start.
    if (Health* health = object.GetComponent<Health>()) health->InitialHealth = health->MaxHealth / 2;
    character->EnableCharacter();
    // A revived hero is spared for a moment, so that the crowd that killed it cannot do so again at once.
    BoosterImmortalController::GiveAfterRevive(*character);
    if (Engine::Trace::Enabled())
        Engine::Trace::Event("revive", {{"character", character->Data->characterID}});
}

Weapon* GameCoreManager::AddWeapon(std::shared_ptr<WeaponInstance> data, Character* character) {
    if (!data || !character) return nullptr;
    // The cast gives null both for an unknown id and for an item that is not a weapon, and both
    // end in the warning below.
    auto* item = dynamic_cast<const WeaponItem*>(GRVUltis::GetItem(data->weaponID, CategoryItem::Weapon));
    const Engine::Template* model = item ? item->Model() : nullptr;
    if (!model) {
        Engine::Log::Warning("GameCoreManager: no weapon '", data->weaponID,
                             "' with a model in the weapon catalogue; no weapon is added");
        return nullptr;
    }
    // A weapon of its own, outside the pool: it goes when its holder does.
    Engine::GameObject* object = model->Instantiate();
    Weapon* weapon = object->GetComponent<Weapon>();
    if (!weapon) {
        Engine::Log::Warning("GameCoreManager: the model of weapon '", data->weaponID, "' carries no Weapon");
        Engine::GameObject::Destroy(object);
        return nullptr;
    }
    if (auto* radar = weapon->Radar()) radar->anchorPos = &character->gameObject();
    // The weapon gets its item data and its owner first and is handed to the holder last, so the
    // holder does not receive a half-prepared one.
    item->InitData(character, weapon, *data);
    weapon->Init(character, data);
    if (auto* holder = character->GetComponent<CharacterHandleWeapon>()) holder->AddWeapon(weapon);
    return weapon;
}

// Gives back the count EnterEndGame took for the revive. It is to be called once for each revive:
// the clamp in SetPauseSpawn stops at zero but cannot tell reasons apart, so an extra call would
// release a hold that belongs to a boss or to the enemy limit.
void GameCoreManager::ResumeSpawnEnemyWhenRevive() {
    SetPauseSpawn(pauseSpawn - 1);
}

Engine::Vector2 GameCoreManager::ClampToMap(Engine::Vector2 position, bool isBoss) const {
    const ZoneData* zone = StoryZone();
    if (!zone) return position;
    const float shrink = isBoss ? 8.0f : 3.0f;
    // A 40 by 30 map leaves an enemy 18.5 by 13.5 on either side of the manager's position and a
    // boss 16 by 11. On a map smaller than the margin the half size is 0 and the position becomes
    // the centre; a negative one would pass std::clamp a low bound above the high one, which is
    // undefined.
    const Engine::Vector2 half{std::max(0.0f, zone->MapInfo.sizeMap.x - shrink) / 2,
                               std::max(0.0f, zone->MapInfo.sizeMap.y - shrink) / 2};
    const Engine::Vector2 centre = transform().position();
    return {std::clamp(position.x, centre.x - half.x, centre.x + half.x),
            std::clamp(position.y, centre.y - half.y, centre.y + half.y)};
}

void GameCoreManager::SpawnEnemy(std::shared_ptr<CharacterInstanceSave> data, const std::string& team,
                                 int layer, Engine::Vector2 position, const ItemDropRoll& itemDrop,
                                 bool isBoss) {
    if (!data) return;
    // The record leaves CacheDataEnemy as soon as its spawn is requested, even if the placement is
    // dropped after the wait. A record that is not in the list is accepted too.
    auto cached = std::find(CacheDataEnemy.begin(), CacheDataEnemy.end(), data);
    if (cached != CacheDataEnemy.end()) CacheDataEnemy.erase(cached);
    // An event without an actor is the warning. The one that carries the boss follows from
    // SpawnEnemyImmediately when the boss is placed.
    if (isBoss) Engine::EventBus::Trigger(ShowBossEvent{});
    // The drops are rolled now and passed on as a finished list, because itemDrop is a reference
    // to the caller's function, which may be gone when the wait ends.
    StartCoroutine(DelaySpawnEnemy(std::move(data), team, layer, position,
                                   itemDrop ? itemDrop() : std::vector<ItemWithQuantity>{}, isBoss));
}

// The parameters are values, not references, because the coroutine goes on after SpawnEnemy and
// its caller have returned.
Engine::Routine GameCoreManager::DelaySpawnEnemy(std::shared_ptr<CharacterInstanceSave> data,
                                                 std::string team, int layer, Engine::Vector2 position,
                                                 std::vector<ItemWithQuantity> itemDrop, bool isBoss) {
    // Clamped once before the marker is shown, so that the marker and the actor appear at the same
    // place.
    position = ClampToMap(position, isBoss);
    const CharacterItem* item = GRVUltis::GetCharacter(data->characterID);
    const Engine::Template* marker = item ? item->GetModel("InBattle") : nullptr;
    if (!marker) marker = prefabPreSpawnEnemy;
    if (marker)
        if (Engine::GameObject* object =
                GameObjectExtensions::SpawnFromPool(*marker, GRVUltis::Constant::POOL_COMMON, 3))
            object->transform().SetPosition(position);
    if (Engine::Trace::Enabled())
        Engine::Trace::Event(
            "spawnRequest",
            {{"enemy", data->characterID}, {"x", position.x}, {"y", position.y}, {"boss", isBoss}});
    co_await Engine::WaitForSeconds(isBoss ? 2.0f : 1.0f);
    Character* currentBoss = boss_.Get();
    // The world is looked at again after the wait, as the day may have ended or the boss died in
    // the meantime. An enemy placed then would stand on a field that KillOtherActors had already
    // cleared.
    if (State() != GameState::Playing || (currentBoss && currentBoss->IsDead())) co_return;
    SpawnEnemyImmediately(std::move(data), team, layer, position, std::move(itemDrop), isBoss);
}

Character* GameCoreManager::SpawnEnemyImmediately(std::shared_ptr<CharacterInstanceSave> data,
                                                  const std::string& team, int layer,
                                                  Engine::Vector2 position,
                                                  std::vector<ItemWithQuantity> itemDrop, bool isBoss) {
    if (!data) return nullptr;
    if (IsEndless()) {
        if (const LevelDataContainer* levels = LevelDataContainer::Instance()) {
            const int days = int(levels->endlessData.zoneEndless.levels.size());
            if (Day() > days) {
                int extra = 0;
                for (const EnemySelector& entry : levels->endlessData.enemies)
                    if (entry.enemyID == data->characterID) {
                        extra = entry.level;
                        break;
                    }
                // With 30 endless days, day 33 and an entry level of 2 the enemy gets level 5.
                // This replaces the record's own level and has to precede AddCharacter, which
                // initialises the actor from the record. An enemy without an entry gets an extra
                // of 0.
                data->levelCharacter = Day() - days + extra;
            }
        }
    }
    Character* actor = AddCharacter(data, team, layer);
    if (!actor) return nullptr;
    // The count includes the hero: a limit of 20 is reached with 19 enemies. enemyLimitHeld makes
    // sure that further arrivals above the limit do not raise the pause count again, since
    // OnBusEvent lowers it just once.
    if (worldEntities && int(worldEntities->Count()) >= cacheLevelData.limitEnemy && !enemyLimitHeld) {
        enemyLimitHeld = true;
        SetPauseSpawn(pauseSpawn + 1);
    }
    actor->teamID = "Enemies";
    actor->gameObject().SetLayer(LayerEnemies);
    if (auto* drop = actor->GetComponent<DropItem>()) drop->items = itemDrop;
    // AddCharacter leaves the actor at the origin, so its real place is set after it.
    actor->transform().SetPosition(position);
    if (Engine::Trace::Enabled())
        Engine::Trace::Event("spawn", {{"enemy", data->characterID},
                                       {"level", data->levelCharacter},
                                       {"x", position.x},
                                       {"y", position.y},
                                       {"boss", isBoss},
                                       {"drops", itemDrop.size()},
                                       {"count", worldEntities ? worldEntities->Count() : 0},
                                       {"limit", cacheLevelData.limitEnemy}});
    // Set either way: a pooled actor may have been a boss in an earlier life.
    if (Health* health = actor->GetComponent<Health>()) health->TriggerEventOnChangeHealth = isBoss;
    if (auto* movement = actor->GetComponent<CharacterMovement>()) movement->AbleKnockBack = !isBoss;
    if (isBoss) {
        ShowBossEvent record;
        record.boss = actor;
        Engine::EventBus::Trigger(record);
    }
    return actor;
}

void GameCoreManager::OnBusEvent(const CharacterDeathEvent& record) {
    Character* dead = record.deathEntity;
    if (!dead) return;
    Engine::GameObject& object = dead->gameObject();
    if (worldEntities) worldEntities->Remove(&object);
    // The actor has to leave the list before the count is compared: with a limit of 20, the death
    // that takes it from 20 to 19 frees the waves. Clearing the flag keeps later deaths from
    // lowering the count for a hold that is no longer there.
    if (enemyLimitHeld && worldEntities && int(worldEntities->Count()) < cacheLevelData.limitEnemy) {
        enemyLimitHeld = false;
        SetPauseSpawn(pauseSpawn - 1);
    }
    const bool isHero = dead == MainPlayer();
    // Actors cleared away after a boss's death still count as kills, because the state is Playing
    // at that moment. Those cleared by EnterWin do not, as the state is Win by then.
    const bool counted =
        State() == GameState::Playing && !isHero && object.name().find("hopca") == std::string::npos;
    if (Engine::Trace::Enabled())
        Engine::Trace::Event("kill", {{"character", dead->Data ? dead->Data->characterID : std::string()},
                                      {"hero", isHero},
                                      {"boss", dead == boss_.Get()},
                                      {"counted", counted}});
    if (isHero) {
        SetState(GameState::EndGame);
        SetAuxiliaryCamera(true);
    }
    if (dead == boss_.Get()) {
        // The waves stop before the field is cleared, and the boss has already left the list, so
        // KillOtherActors does not meet it again. boss_ stays set: a placement still waiting sees
        // a dead boss and gives up, and Update leaves the end of the day to the delayed step
        // below.
        Engine::Tween::Kill(SpawnEnemyTweenId);
        PlayState(*this, "Boss");
        KillOtherActors();
        SetAuxiliaryCamera(true);
        Engine::Ref<GameCoreManager> self(this);
        StartCoroutine(DelayAction(BossDeathDelay, [self] {
            GameCoreManager* manager = self.Get();
            if (!manager) return;
            PlayState(*manager, "Main");
            if (Character* hero = manager->MainPlayer())
                hero->RemoveConditionState(CharacterConditionStates::Paused);
            manager->SetState(GameState::EndGame);
        }));
        if (Character* hero = MainPlayer()) hero->AddConditionState(CharacterConditionStates::Paused);
    }
    if (counted && variables) {
        if (variables->logCloudEventCountEnemy)
            variables->logCloudEventCountEnemy->SetValue(variables->logCloudEventCountEnemy->Value() + 1);
        if (variables->totalEnemyKill)
            variables->totalEnemyKill->SetValue(variables->totalEnemyKill->Value() + 1);
    }
}

void GameCoreManager::OnBusEvent(const ShowBossEvent& record) {
    if (isShowingBoss) isShowingBoss->SetValue(true);
    // A boss raises two events, the warning and, 2 s later, its arrival, and each holds the waves
    // for 5 s. From 0 the count goes to 1 at the warning, 2 at the arrival, 1 at 5 s and 0 at 7 s,
    // if nothing else holds it.
    SetPauseSpawn(pauseSpawn + 1);
    Engine::Ref<GameCoreManager> self(this);
    StartCoroutine(DelayAction(BossIntroduction, [self] {
        if (GameCoreManager* manager = self.Get()) manager->ResumeBoss();
    }));
    Character* hero = MainPlayer();
    Health* heroHealth = hero ? hero->GetComponent<Health>() : nullptr;
    // The flag lets the warning and the arrival share one grant of immortality, which ResumeBoss
    // takes back once.
    if (heroHealth && !bossImmortalHeld) {
        heroHealth->SetImmortal(true);
        bossImmortalHeld = true;
    }
    if (Engine::Trace::Enabled())
        Engine::Trace::Event(
            "bossIntroduction",
            {{"boss", record.boss && record.boss->Data ? record.boss->Data->characterID : ""},
             {"warning", record.boss == nullptr}});
    // The warning stops here: it holds the waves and protects the hero, but leaves the camera and
    // boss_ as they are until the boss exists.
    if (!record.boss) return;
    FollowWith(*this, 1, &record.boss->gameObject());
    PlayState(*this, "Boss");
    boss_ = record.boss;
}

void GameCoreManager::ResumeBoss() {
    // Runs once for each ShowBossEvent and gives back that event's single count, so the waves stay
    // paused while another hold remains.
    SetPauseSpawn(pauseSpawn - 1);
    if (isShowingBoss) isShowingBoss->SetValue(false);
    PlayState(*this, "Main");
    if (bossImmortalHeld) {
        bossImmortalHeld = false;
        Character* hero = MainPlayer();
        if (Health* health = hero ? hero->GetComponent<Health>() : nullptr) health->SetImmortal(false);
    }
    if (Engine::Trace::Enabled()) Engine::Trace::Event("resumeBoss", {{"pauseSpawn", pauseSpawn}});
}

// ---------------- end of run, replay and analytics ----------------

void GameCoreManager::OnGameWon() {
    // Read before closeRun, which sets one of these flags through SaveUnlockZone. After a first
    // win of the first zone a later read would find zone 2 unlocked and choose dialogue 4 instead
    // of 2.
    const bool zone2 = SaveKeys::UnlockZone2.Get();
    const bool zone3 = SaveKeys::UnlockZone3.Get();
    const bool zone4 = SaveKeys::UnlockZone4.Get();
    auto closeRun = [this] {
        if (!variables) return;
        if (variables->canContinue) variables->canContinue->SetValue(false);
        // The revive is restored for the next run, in the variable here and in the save below,
        // since EnterEndGame may have spent both.
        if (variables->canRevive) variables->canRevive->SetValue(true);
        SaveKeys::PlayerRevive.Set(true);
        SaveUnlockZone();
    };
    if (zone2 && zone3 && zone4) {
        SetState(GameState::YouWon);
        closeRun();
        return;
    }
    closeRun();
    // The dialogue follows the unlock flags read before this win was recorded.
    const int index = !zone2 ? 2 : (!zone3 ? 4 : 7);
    Engine::Ref<GameCoreManager> self(this);
    auto youWon = [self] {
        if (GameCoreManager* manager = self.Get()) manager->SetState(GameState::YouWon);
    };
    if (auto* dialogue = Quorvale::Scripts::UI::DialogueTutorialManager::Instance()) {
        dialogue->OnShowDialogue(index, youWon);
    } else {
        // Without the dialogue the run would never end; the zone-cleared screen follows at once.
        Engine::Log::Warning("GameCoreManager: no DialogueTutorialManager in the scene; dialogue ", index,
                             " is skipped");
        youWon();
    }
}

void GameCoreManager::SaveUnlockZone() {
    static const Quorvale::Scripts::SoScript::SaveData::SaveKey<bool>* const keys[] = {
        &SaveKeys::UnlockZone2, &SaveKeys::UnlockZone3, &SaveKeys::UnlockZone4, &SaveKeys::UnlockZone5};
    VariablesAndEventsRegister* reg = VariablesAndEventsRegister::Instance();
    int zone = reg && reg->currentZoneLevel ? reg->currentZoneLevel->Value() : 0;
    // Index 0 to 3 picks the key of the zone after the one won: index 0 unlocks zone 2 and index 3
    // zone 5. The limits match the four keys, so an index outside them would read past the array.
    if (zone < 0 || zone > 3) return;
    if (!keys[zone]->Get()) keys[zone]->Set(true);
}

void GameCoreManager::OnGameLose() {
    SetState(GameState::Lose);
    SetAuxiliaryCamera(false);
    if (variables) {
        if (variables->canContinue) variables->canContinue->SetValue(false);
        if (variables->canRevive) variables->canRevive->SetValue(true);
    }
    SaveKeys::PlayerRevive.Set(true);
    // A lost endless run loses its zone save, so it cannot be resumed. Replay adds a new one when
    // the player starts again.
    if (IsEndless() && variables && variables->mainGameSaveData)
        if (auto main = variables->mainGameSaveData->Value()) main->RemoveEndlessZoneSave();
    LogLevelFail();
}

void GameCoreManager::Replay() {
    if (!variables) return;
    if (CurrentLevel) CurrentLevel->SetValueRaw(1);

    // A fresh record of the run's character: its first default weapon at level 1, 150 coins, every
    // stat at level 1, run and upgrade level 1, no experience.
    std::shared_ptr<CharacterInstanceSave> current = characterData ? characterData->Value() : nullptr;
    const CharacterItem* character = current ? current->CharacterItem() : nullptr;
    std::vector<const CharacterItem*> list;
    if (character) list.push_back(character);
    std::shared_ptr<CharacterInstanceSave> fresh = GameManager::CharacterInstanceSave(list);
    if (character)
        for (const StatConfig& stat : character->stats)
            fresh->statInstances.push_back(std::make_shared<StatInstance>(stat.StatID, 1));

    if (variables->currentCoin) variables->currentCoin->SetValue(ReplayCoins);

    std::shared_ptr<CharacterInstanceSave> record = fresh;
    // A stored selection replaces the fresh record as a whole, stats and inventory included; the
    // fresh one is used when nothing was stored.
    if (auto saved = SaveKeys::SelectData.Get(); saved && *saved) record = *saved;
    if (!record->inventory) record->inventory = std::make_shared<Inventory>();
    if (characterData) characterData->SetValueRaw(record);
    if (variables->currentCoin) variables->currentCoin->SetValueRaw(ReplayCoins);
    // The variable and the record have to share one inventory object. With two, items changed
    // through the variable would not be in the record that is saved.
    if (variables->mainInventory) variables->mainInventory->SetValueRaw(record->inventory);
    if (variables->gameState) variables->gameState->SetValueRaw(GameState::None);
    Engine::Time::SetTimeScale(1);

    if (worldEntities) {
        // The actors are ended while the list is still filled, since they are found through it.
        // The listeners are dropped before Clear, so that emptying the list does not call back
        // into objects of the scene being left.
        for (Engine::GameObject* actor : worldEntities->Snapshot())
            if (Character* c = actor ? actor->GetComponent<Character>() : nullptr) c->OnDeath();
        worldEntities->onItemAdded.RemoveAllListeners();
        worldEntities->onItemRemoved.RemoveAllListeners();
        worldEntities->onChangeCollection.RemoveAllListeners();
        worldEntities->Clear();
    }
    if (itemCollection) {
        itemCollection->onItemAdded.RemoveAllListeners();
        itemCollection->onItemRemoved.RemoveAllListeners();
        itemCollection->onChangeCollection.RemoveAllListeners();
        itemCollection->Clear();
    }
    // All tweens go, not just the waves: one still running could act on objects that the scene
    // load destroys.
    Engine::Tween::KillAll();

    if (variables->canRevive) variables->canRevive->SetValue(true);
    SaveKeys::PlayerRevive.Set(true);

    auto main = variables->mainGameSaveData ? variables->mainGameSaveData->Value() : nullptr;
    // An endless replay gets a zone save at day 1 that shares the record set above. It has to be
    // in the list before the main data is written below, or the stored data would lack the new
    // run.
    if (IsEndless() && main) {
        auto zone = std::make_shared<ZoneInstanceSave>();
        zone->playMode = PlayMode::Endless;
        zone->characterInstanceSave = record;
        zone->currentZoneIndex = variables->currentZoneLevel ? variables->currentZoneLevel->Value() : 0;
        zone->currentLevelInZone = 1;
        main->listZoneSave.push_back(zone);
    }
    if (main) SaveKeys::SaveMainData.Set(main);
    // Applied at the end of this frame, so the button that called this finishes first.
    Engine::SceneManager::LoadSceneAsync("SampleScene", Engine::LoadSceneMode::Single);
}

// Skips the first nine characters and reads the rest as a whole number: nine characters followed
// by 12 give 12. An id with nothing after them, with other characters such as 12a, or with a
// number too large for an int gives 0.
int GameCoreManager::GetCharacterIndex(const std::string& characterId) {
    if (characterId.size() <= 9) return 0;
    std::string_view rest(characterId);
    rest.remove_prefix(9);
    int value = 0;
    auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    if (error != std::errc() || end != rest.data() + rest.size()) return 0;
    return value;
}

void GameCoreManager::PostAnalytics(const std::string& eventName) {
    if (!variables || !variables->logCloudEventString) return;
    const int zone = variables->currentZoneLevel ? variables->currentZoneLevel->Value() : 0;
    // The format pads to two digits, so the zone index 3 is written as 03; the index counts from
    // 0, which makes the first zone 00. Endless runs report 99 in place of a zone.
    const std::string chapter = IsEndless() ? "99" : Engine::TextFormat::Format("{0:00}", zone);
    const std::string level = Engine::TextFormat::Format("{0:00}", Day());
    std::shared_ptr<CharacterInstanceSave> record = characterData ? characterData->Value() : nullptr;
    const std::string character =
        Engine::TextFormat::Format("{0:00}", GetCharacterIndex(record ? record->characterID : std::string()));

    auto data = std::make_shared<ZentrikEngine::QMXManager::QmxLogEventData>();
    // The cloud event takes names and values in turn in one flat list, while the attribution event
    // below takes the same three values as pairs. A new value has to be added to both.
    data->CloudLogEventData[eventName] = {"chapter", chapter, "level", level, "character", character};
    data->isLogAttribution = true;
    data->attributionEventKey = eventName;
    data->AttributionLogEventData = {{"chapter", chapter}, {"level", level}, {"character", character}};
    // Setting the variable hands the event over to whoever listens to it; this class sends nothing
    // itself.
    variables->logCloudEventString->SetValue(data);
}

void GameCoreManager::LogEventStartLevel() {
    PostAnalytics("Start");
}
void GameCoreManager::LogLevelComplete() {
    PostAnalytics("Win");
}
void GameCoreManager::LogLevelFail() {
    PostAnalytics("Lose");
}

}  // namespace GRV::Scripts::Core
