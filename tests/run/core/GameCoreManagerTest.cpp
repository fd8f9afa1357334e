/*
 * Boots the run scene headless for most checks and tests how the run manager reacts to state
 * changes: time scale, day timer, boss days, win, loss, revive, level-up, replay and analytics. A
 * test enters a state with SetState or lets simulated seconds pass, then reads the register's
 * shared variables, the saved keys and the collected trace lines. StartRun has to come before
 * anything that uses core, because it boots the scene and fetches the manager. Register variables
 * and static slots outlive a scene, so tests set what they depend on. The waits sit just before or
 * just after a delay (2 s before play, 2 s after a death, 3 s after a win), so a changed delay
 * breaks them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "audio/QMXSoundManager.h"
#include "audio/SfxNotifi.h"
#include "data/inventory/WeaponInstance.h"
#include "data/save/SaveKeys.h"
#include "engine/EventBus.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "framework/game_util/GRVUltis.h"
#include "run/actors/Character.h"
#include "run/core/RunSceneFixture.h"
#include "run/damage/Health.h"
#include "run/pickups/CharacterCollectItem.h"
#include "run/pickups/PickAbleItem.h"
#include "run/spawning/LevelDataContainer.h"
#include "screens/run/DialogueTutorialManager.h"
#include "screens/run/PanelTryWeapon.h"
#include "services/QmxLogEventData.h"

namespace {

using GRV::Scripts::Core::CategoryItem;
using GRV::Scripts::Core::Character;
using GRV::Scripts::Core::CharacterConditionStates;
using GRV::Scripts::Core::GameCoreManager;
using GRV::Scripts::Core::GameState;
using GRV::Scripts::Core::LevelCharacterConfig;
using GRV::Scripts::Core::SlotInventory;
using GRV::Scripts::Core::WeaponInstance;
using Quorvale::Scripts::SoScript::SaveData::PlayMode;
namespace SaveKeys = Quorvale::Scripts::SoScript::SaveData::SaveKeys;

class GameCoreManagerTest : public Testing::RunSceneFixture {
protected:
    void TearDown() override {
        // The slot is static and would carry a set-aside weapon into the next test, where the
        // first expiry would put it in that run's inventory.
        Quorvale::Scripts::UI::PanelTryWeapon::cacheSlot = nullptr;
        RunSceneFixture::TearDown();
    }

    // Runs to the end of day 1: PrePlay, 2 s, a 4 s day.
    void PlayFirstDay() {
        // 2.1 s passes the 2 s lead and leaves about 3.9 s of the day; the 4.1 s below then stops
        // about 0.2 s after its end. A failed ASSERT here returns from this helper alone, so
        // callers that depend on the outcome check the state again.
        Seconds(2.1f);
        ASSERT_EQ(State(), GameState::Playing);
        Seconds(4.1f);
    }

    // The day count lives in the instance, not in the slot, so each weapon gets an instance of its
    // own and can expire independently of the others.
    std::shared_ptr<SlotInventory> AddWeapon(const std::string& id, int level, int dayLeft) {
        auto weapon = std::make_shared<WeaponInstance>();
        weapon->weaponID = id;
        weapon->levelWeapon = level;
        weapon->dayLeft = dayLeft;
        return reg->mainInventory->Value()->AddItem(id, CategoryItem::Weapon, 1, weapon);
    }

    std::shared_ptr<WeaponInstance> WeaponIn(const std::string& id) const {
        // Returns the first slot with this id. The result is null both when no slot has the id and
        // when the slot's data is not a weapon instance.
        for (auto& slot : reg->mainInventory->Value()->slots)
            if (slot->item == id) return std::dynamic_pointer_cast<WeaponInstance>(slot->dataExtend);
        return nullptr;
    }

    // The hero's collector with a day's coins counted, as pickups would leave it.
    GRV::Scripts::Core::CharacterCollectItem* CollectorOnHero(int coinsOfTheDay) {
        auto* collect =
            core->MainPlayer()->gameObject().GetOrAddComponent<GRV::Scripts::Core::CharacterCollectItem>();
        collect->cacheCoinCollect = coinsOfTheDay;
        return collect;
    }
    // The bonus stat (a percentage) of the day's coins; the hero's record is authored with one.
    int ExpectedBonus(const GRV::Scripts::Core::CharacterCollectItem& collect) const {
        // The product is cut to a whole number, so 7 percent of 50 coins would give 3, not 3.5.
        // The two checks above zero keep the payment tests meaningful: with a bonus of 0 they
        // would pass even if nothing was paid.
        double percent = GRV::Scripts::Core::GRVUltis::GetStatValue(
            core->MainPlayer(), GRV::Scripts::Core::GRVUltis::Constant::STAT_COIN_BONUS_ID);
        EXPECT_GT(percent, 0);
        int bonus = int(percent / 100.0 * collect.cacheCoinCollect);
        EXPECT_GT(bonus, 0);
        return bonus;
    }
    int Coins() const {
        return core->MainPlayer()->Data->inventory->GetQuantity("Coin", CategoryItem::Currency);
    }

    // Gives a reference into what the register holds now, not a copy, so tests call it again after
    // a further event has been logged.
    const ZentrikEngine::QMXManager::QmxLogEventData& LastAnalytics() const {
        return *reg->logCloudEventString->Value();
    }
};

TEST_F(GameCoreManagerTest, EveryStateSetsItsTimeScaleAndValuesOutsideTheTableRunAtOne) {
    StartRun();
    struct Case {
        int value;
        float timeScale;
    };
    // Freezing states first and last so that every row changes the scale it finds.
    const Case cases[] = {{0, 0}, {2, 1}, {3, 0},  {1, 1},  {4, 0},  {6, 1},  {5, 0}, {8, 1},
                          {7, 0}, {9, 1}, {10, 0}, {-1, 1}, {10, 0}, {11, 1}, {0, 0}, {1000, 1}};
    // The expected scales alternate between 0 and 1. That is why 10 and 0 each appear twice: -1,
    // 11 and 1000 need a frozen state right before them, or a scale of 1 could simply be left over
    // from the previous row.
    for (const Case& c : cases) {
        states.clear();
        SetState(static_cast<GameState>(c.value));
        EXPECT_EQ(Engine::Time::timeScale(), c.timeScale) << "state " << c.value;
        ASSERT_FALSE(states.empty()) << "state " << c.value;
        // The list was emptied before the change, so its front is the line this change wrote. It
        // has to carry the new scale, which means the scale is set before the state is traced.
        EXPECT_EQ(states.front()["timeScale"].get<float>(), c.timeScale) << "state " << c.value;
    }
    states.clear();
    SetState(static_cast<GameState>(-1));
    // A value without a name is traced as its number in text form.
    EXPECT_EQ(states.front()["state"], "-1");
}

// The run is already in Playing when Playing is set again. Setting an equal value must still
// notify, since it is the entry into Playing that lifts the hero's pause.
TEST_F(GameCoreManagerTest, SettingTheSameStateAgainRunsItsEntryAgain) {
    StartRun();
    Seconds(2.1f);
    core->MainPlayer()->AddConditionState(CharacterConditionStates::Paused);
    SetState(GameState::Playing);
    EXPECT_FALSE(core->MainPlayer()->HasConditionState(CharacterConditionStates::Paused));
}

TEST_F(GameCoreManagerTest, PrePlayTwiceWithinTwoSecondsStartsTheWavesOnceTwoSecondsAfterTheSecond) {
    StartRun();  // PrePlay at the run start
    Seconds(1);
    const double second = Engine::Time::time();
    // The first PrePlay, near 0 s, would start play at 2 s; this one, at 1 s, moves the start to 3
    // s. The wait below ends at 4 s, late enough to catch both starts if the first were still
    // pending.
    SetState(GameState::PrePlay);
    Seconds(3);
    int playing = 0;
    double at = 0;
    for (auto& s : states)
        if (s["state"] == "Playing") {
            ++playing;
            at = s["time"].get<double>();
        }
    EXPECT_EQ(playing, 1);
    EXPECT_NEAR(at - second, 2.0, 0.05);
    EXPECT_EQ(LastAnalytics().CloudLogEventData.count("Start"), 1u);
}

TEST_F(GameCoreManagerTest, TheRunStartsDayOneWithItsTimerAndTheHero) {
    StartRun();
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.front()["state"], "PrePlay");
    // The timer already holds the length of day 1 during PrePlay, before the day starts to count
    // down.
    EXPECT_EQ(states.front()["timer"].get<float>(), 4.0f);
    Character* hero = core->MainPlayer();
    EXPECT_TRUE(hero->IsMain);
    EXPECT_EQ(hero->teamID, "Player");
    EXPECT_TRUE(hero->EnableInput());
    EXPECT_TRUE(reg->worldEntities->Contains(&hero->gameObject()));
    EXPECT_EQ(reg->totalEnemyKill->Value(), 0);
}

TEST_F(GameCoreManagerTest, ADayOfLengthZeroEndsAtItsFirstFrameOfPlay) {
    // This is a reference into the loaded container, so the edit changes the shared data itself.
    // It must be made before StartRun, whose PrePlay takes the day's length, and the authored
    // length is put back afterwards.
    auto& day1 = GRV::Scripts::Core::LevelDataContainer::Instance()->zoneData[0].levels[0];
    const float authored = day1.timeLevel;
    day1.timeLevel = 0;
    StartRun();
    Seconds(2.1f);
    day1.timeLevel = authored;
    EXPECT_EQ(StateNames(), (std::vector<std::string>{"PrePlay", "Playing", "EndGame", "Win"}));
}

TEST_F(GameCoreManagerTest, OnABossDayTheTimerEndsNothingAndALostBossObjectDoesNotEndTheDay) {
    StartRun();
    Seconds(2.1f);
    ASSERT_EQ(State(), GameState::Playing);
    Engine::GameObject* bossObject = Engine::GameObject::Create("Boss");
    // The boss is set with about 3.9 s left on the timer, so the 4.1 s that follow run past the
    // day's end while the boss is present.
    core->SetBoss(bossObject->AddComponent<Character>());
    Seconds(4.1f);
    // The last counted frame may carry the timer slightly below 0, hence the loose bound. The
    // exact comparison further down then shows that the value stays where it stopped.
    EXPECT_LE(core->timeCountDown->Value(), 0);
    EXPECT_EQ(State(), GameState::Playing) << "the boss holds the day past its timer";
    const float left = core->timeCountDown->Value();
    Seconds(0.5f);
    EXPECT_EQ(core->timeCountDown->Value(), left) << "a timer at 0 is not counted further";

    // The boss's object goes without a death (destroyed, not pooled): the day goes on.
    Engine::GameObject::Destroy(bossObject);
    Frames(3);
    // The manager's hold on the boss reads as empty once the object is destroyed, yet that does
    // not count as the boss's defeat. No EndGame or Win may appear in the trace.
    EXPECT_FALSE(core->boss());
    EXPECT_EQ(State(), GameState::Playing);
    EXPECT_EQ(StateNames(), (std::vector<std::string>{"PrePlay", "Playing"}));

    // The next day has no boss, and its timer ends it.
    reg->currentLevel->SetValueRaw(2);
    SetState(GameState::PrePlay);
    // 2 s of lead and a 5 s day, plus 0.2 s. That lands shortly after the win and well before the
    // step that follows it three seconds later.
    Seconds(2.1f + 5.1f);
    EXPECT_EQ(State(), GameState::Win);
}

TEST_F(GameCoreManagerTest, EndlessDaysPastTheEndlessZoneArePlayedFromTheFallbackZone) {
    auto* levels = GRV::Scripts::Core::LevelDataContainer::Instance();
    ASSERT_NE(levels, nullptr);
    auto& endless = levels->endlessData;
    const int count = int(endless.zoneEndless.levels.size());
    ASSERT_GT(count, 0);
    // Day lengths that tell the two zones apart.
    std::vector<float> authored;
    for (size_t i = 0; i < endless.zoneFallBack.levels.size(); ++i) {
        authored.push_back(endless.zoneFallBack.levels[i].timeLevel);
        // The lengths of 40 s and more are far above the few seconds of an endless test day, so
        // the timer alone shows which zone a day came from.
        endless.zoneFallBack.levels[i].timeLevel = 40.0f + float(i);
    }
    const float lastEndlessDay = endless.zoneEndless.levels.back().timeLevel;
    struct Case {
        int day;
        bool fallback;
    };
    // The last day inside the endless zone, the first one past it and one far past it. With three
    // endless days these are days 3, 4 and 10.
    for (Case c : {Case{count, false}, Case{count + 1, true}, Case{count + 7, true}}) {
        SCOPED_TRACE(testing::Message() << "day " << c.day);
        reg->modeGame->SetValueRaw(PlayMode::Endless);
        StartRun();
        // As the shop's continue leaves it before the day.
        reg->currentLevel->SetValueRaw(c.day);
        SetState(GameState::PrePlay);
        // Compares addresses, so an equal copy of the zone would not pass.
        EXPECT_EQ(core->PlayedZone(), c.fallback ? &endless.zoneFallBack : &endless.zoneEndless);
        Seconds(2.1f);
        ASSERT_EQ(State(), GameState::Playing);
        const float timer = core->timeCountDown->Value();
        if (c.fallback) {
            // About 0.1 s has been played, so the first fallback day would show 39.9. The range
            // admits later fallback days too and does not fix which one is chosen.
            EXPECT_GT(timer, 39.0f);
            EXPECT_LE(timer, 40.0f + float(count));
        } else {
            EXPECT_NEAR(timer, lastEndlessDay - 0.1f, 0.05f);
        }
        // Closes the engine so that the next case can boot again. The fixture's own TearDown is
        // not used here, as it would also drop the trace listener and switch back to the authored
        // levels, both of which the remaining cases still need.
        EngineFixture::TearDown();
    }
    for (size_t i = 0; i < authored.size(); ++i) endless.zoneFallBack.levels[i].timeLevel = authored[i];
}

TEST_F(GameCoreManagerTest, TheLevelUpDecisionFollowsTheExperienceTable) {
    // Rows are a level and the experience it takes. The result is the level of the last row that
    // has been reached: 19.9 is short of 20 and stays at level 1, while exactly 20 gives level 2.
    const std::vector<LevelCharacterConfig> table = {{1, 0}, {2, 20}, {3, 61}};
    const std::pair<double, int> cases[] = {{-5, 1},   {0, 1},  {19.9, 1}, {20, 2},
                                            {60.9, 2}, {61, 3}, {5000, 3}};
    for (auto [exp, level] : cases)
        EXPECT_EQ(GameCoreManager::TargetLevel(table, exp), level) << "exp " << exp;
    // Even the first row above the experience: its level.
    EXPECT_EQ(GameCoreManager::TargetLevel({{1, 10}, {2, 20}}, 5), 1);

    StartRun();
    auto record = reg->userDataVariable->Value();
    // The authored table reaches level 2 at 20 and level 3 at 61.
    const std::tuple<float, int, GameState> runs[] = {{25, 1, GameState::LevelUp},
                                                      {25, 2, GameState::Upgrade},
                                                      {70, 2, GameState::LevelUp},
                                                      {0, 1, GameState::Upgrade}};
    for (auto [exp, levelCharacter, expected] : runs) {
        // The level the experience allows is compared with the level the run has taken. 25 allows
        // level 2, so a hero at level 1 goes to LevelUp and one at level 2 goes to the shop; 70
        // allows level 3, so level 2 goes to LevelUp again.
        record->currentExp = exp;
        record->levelCharacter = levelCharacter;
        EXPECT_EQ(core->LevelUpDecision(), expected) << "exp " << exp << ", run level " << levelCharacter;
    }
}

TEST_F(GameCoreManagerTest, AWonDayLeadsToLevelUpThreeSecondsLaterWhenTheHeroHasALevelToTake) {
    StartRun();
    // 25 is past the 20 that level 2 takes, so the win has a level to hand out and must not go
    // straight to the shop.
    reg->userDataVariable->Value()->currentExp = 25;
    PlayFirstDay();
    ASSERT_EQ(State(), GameState::Win) << testing::PrintToString(StateNames());
    // The day was won 0.2 s ago at most.
    Seconds(2.7f);
    EXPECT_EQ(State(), GameState::Win);
    // The day ends near 6 s on the run's clock and the two waits reach about 8.9 s and 9.2 s,
    // either side of the switch at about 9 s.
    Seconds(0.3f);
    EXPECT_EQ(State(), GameState::LevelUp);
    EXPECT_EQ(Engine::Time::timeScale(), 0);
}

TEST_F(GameCoreManagerTest, AnExpiredTrialWeaponFallsBackALevelOrGoesAndTheSetAsideWeaponReturns) {
    StartRun();
    // Three outcomes of one day passing: the bow runs out and drops from level 3 to 2, the pistol
    // runs out at level 1 and has no lower level to fall to, and the knife still has days left.
    AddWeapon("Bow", 3, 1);
    AddWeapon("Pistol", 1, 1);
    AddWeapon("Knife", 2, 5);
    auto setAside = std::make_shared<SlotInventory>();
    setAside->item = "Shotgun";
    setAside->cateGory = CategoryItem::Weapon;
    setAside->quantity = 1;
    auto shotgun = std::make_shared<WeaponInstance>();
    shotgun->weaponID = "Shotgun";
    shotgun->levelWeapon = 2;
    setAside->dataExtend = shotgun;
    Quorvale::Scripts::UI::PanelTryWeapon::cacheSlot = setAside;

    // Entering Upgrade is what counts the day down, so the weapons and the set-aside slot must be
    // in place before it.
    SetState(GameState::Upgrade);

    auto bow = WeaponIn("Bow");
    ASSERT_NE(bow, nullptr);
    EXPECT_EQ(bow->levelWeapon, 2);
    EXPECT_EQ(bow->dayLeft, 999);
    EXPECT_EQ(WeaponIn("Pistol"), nullptr);
    ASSERT_NE(WeaponIn("Knife"), nullptr);
    EXPECT_EQ(WeaponIn("Knife")->dayLeft, 4);
    EXPECT_EQ(WeaponIn("Knife")->levelWeapon, 2);
    // The set-aside weapon comes back once, after the first expiry, with its own state.
    auto back = WeaponIn("Shotgun");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->levelWeapon, 2);
    EXPECT_EQ(Quorvale::Scripts::UI::PanelTryWeapon::cacheSlot, nullptr);
    // Two weapons expired in the same step, so a quantity of 1 shows that the second expiry did
    // not hand the shotgun out again.
    EXPECT_EQ(reg->mainInventory->Value()->GetQuantity("Shotgun", CategoryItem::Weapon), 1);
}

TEST_F(GameCoreManagerTest, TheWinEndsEveryOtherActorWithSoundMutedAndRestored) {
    StartRun();
    Engine::GameObject* enemyObject = Engine::GameObject::Create("Slime");
    auto* enemy = enemyObject->AddComponent<Character>();
    // Kept after its death so it can be looked at (a dead health removes its object by default).
    enemyObject->AddComponent<GRV::Scripts::Core::Health>()->DestroyOnDeath = false;
    // The enemy is made by hand rather than spawned, so it has to be entered among the world's
    // entities itself. The hero is in the same set and must come through the win alive.
    reg->worldEntities->Add(enemyObject);
    auto* sound = QMX::Audio::QMXSoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    ASSERT_TRUE(sound->SfxOn());
    int sfxChanges = 0;
    auto listener = Engine::EventBus::AddListener<QMX::Audio::SfxNotifi>([&](const auto&) { ++sfxChanges; });

    PlayFirstDay();

    // The listener writes to a local of this test, so it is removed before the test can end. A
    // failed check inside PlayFirstDay returns to this test, and the removal still runs.
    Engine::EventBus::RemoveListener<QMX::Audio::SfxNotifi>(listener);
    EXPECT_TRUE(enemy->IsDead());
    EXPECT_EQ(enemyObject->GetComponent<GRV::Scripts::Core::Health>()->CurrentHealth(), 0);
    EXPECT_FALSE(core->MainPlayer()->IsDead());
    EXPECT_TRUE(sound->SfxOn());
    // The default of -1 tells a stored "on" from a preference that was never written.
    EXPECT_EQ(Engine::Preferences::GetInt("Sound", -1), 1);
    // The sound is on at the end even if it was never muted; the two changes are what show the
    // muting took place.
    EXPECT_EQ(sfxChanges, 2);  // off and on again
    // The hero waits out the end of the day paused.
    EXPECT_TRUE(core->MainPlayer()->HasConditionState(CharacterConditionStates::Paused));
}

TEST_F(GameCoreManagerTest, TheWinPaysTheCoinBonusWhenTheLastCoinArrivesAndClearsOtherPickups) {
    StartRun();
    auto* collect = CollectorOnHero(500);
    const int coinsBefore = Coins();
    const int bonus = ExpectedBonus(*collect);
    const auto* coin = GRV::Scripts::Core::GRVUltis::GetItem("Coin", CategoryItem::Currency);
    const auto* card = GRV::Scripts::Core::GRVUltis::GetItem("UpgradeCard", CategoryItem::Common);
    ASSERT_NE(coin, nullptr);
    auto* items = core->itemCollection;
    auto makePickup = [&](const GRV::Scripts::Core::BaseAbstractItem* item) {
        Engine::GameObject* object = Engine::GameObject::Create("Pickup");
        auto* pickup = object->AddComponent<GRV::Scripts::Core::PickAbleItem>();
        pickup->SetData(dynamic_cast<const GRV::Scripts::Core::BaseItem*>(item), 4);
        items->Add(object);
        // A Ref turns false when its object is gone, which lets the test ask about a removed
        // pickup without touching a dead pointer.
        return Engine::Ref<GRV::Scripts::Core::PickAbleItem>(pickup);
    };
    auto coinA = makePickup(coin);
    auto coinB = makePickup(coin);
    auto other = card ? makePickup(card) : Engine::Ref<GRV::Scripts::Core::PickAbleItem>();

    PlayFirstDay();
    ASSERT_EQ(State(), GameState::Win);
    Frames(1);
    // Entering Win may already have left notices, and the checks below are about those that the
    // coins' arrival causes.
    interstitialNotices.clear();
    if (card) {
        EXPECT_FALSE(other) << "a pickup that is not currency leaves the field";
    }
    for (auto* c : {coinA.Get(), coinB.Get()}) {
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->FactorReceive(), 0.5f);
        EXPECT_EQ(c->Owner.Get(), core->MainPlayer());
        // The arrival callback is called by hand below, so the test decides when and in which
        // order the coins arrive instead of waiting for their flight.
        ASSERT_TRUE(c->OnCompleteEvent);
    }
    coinA->OnCompleteEvent();
    EXPECT_TRUE(interstitialNotices.empty()) << "paid only when the last coin arrives";
    EXPECT_EQ(Coins(), coinsBefore);
    coinB->OnCompleteEvent();
    // Day 1 of 3 in story mode asks for the interstitial, and the banner takes the request at once.
    EXPECT_EQ(interstitialNotices, (std::vector<bool>{true, false}));
    EXPECT_FALSE(reg->isShowInterstitialAdsWin->Value());
    EXPECT_EQ(Coins(), coinsBefore + bonus);
    coinB->OnCompleteEvent();  // a second arrival of the last coin pays nothing more
    EXPECT_EQ(Coins(), coinsBefore + bonus);
    items->Clear();
}

TEST_F(GameCoreManagerTest, AWinWithNoCoinOnTheFieldPaysAtOnce) {
    StartRun();
    auto* collect = CollectorOnHero(500);
    const int coinsBefore = Coins();
    // Cleared before the day is played, because here the payment happens on entering Win and not
    // in a later callback.
    interstitialNotices.clear();
    PlayFirstDay();
    EXPECT_EQ(interstitialNotices, (std::vector<bool>{true, false}));
    EXPECT_FALSE(reg->isShowInterstitialAdsWin->Value()) << "the banner set the request back";
    EXPECT_EQ(Coins(), coinsBefore + ExpectedBonus(*collect));
}

TEST_F(GameCoreManagerTest, TheHeroDeadWithNoReviveStopsTheWavesAndThePendingPlacements) {
    StartRun();
    Seconds(2.1f);
    float wave = 0;
    // Stands in for a wave under the id by which the manager finds its spawning tweens. It is
    // killed before a frame has advanced it, so the value must still be exactly 0.
    Engine::TweenHandle spawn =
        Engine::Tween::To<float>([&] { return wave; }, [&](float v) { wave = v; }, 1.0f, 10.0f)
            .SetId("SpawnEnemy");
    bool placed = false;
    core->StartCoroutine(core->DelayAction(1, [&] { placed = true; }));
    // Must be set before EndGame, whose entry chooses between stopping the waves for good and
    // pausing them for a revive.
    reg->canRevive->SetValue(false);
    core->MainPlayer()->OnDeath();
    SetState(GameState::EndGame);
    EXPECT_FALSE(spawn.IsActive()) << "the waves are killed";
    Seconds(1.5f);
    EXPECT_FALSE(placed) << "a pending enemy placement is dropped";
    EXPECT_EQ(wave, 0);
    // 1.5 s and 0.6 s make 2.1 s, just past the delay of the loss. That delay has to survive the
    // same stop that dropped the pending placement.
    Seconds(0.6f);
    EXPECT_EQ(State(), GameState::Lose) << "the loss itself still follows";
}

TEST_F(GameCoreManagerTest, TheHeroDeadWithARevivePausesTheWavesAndOffersTheReviveTwoSecondsLater) {
    StartRun();
    Seconds(2.1f);
    core->MainPlayer()->OnDeath();
    SetState(GameState::EndGame);
    EXPECT_EQ(core->PauseSpawn(), 1);
    Seconds(1.9f);
    EXPECT_EQ(State(), GameState::EndGame);
    Seconds(0.2f);
    EXPECT_EQ(State(), GameState::Revive);
    // Offering the revive uses it up, in the running game and in the save, so restarting the game
    // does not give it back.
    EXPECT_FALSE(reg->canRevive->Value());
    EXPECT_FALSE(SaveKeys::PlayerRevive.Get());
}

TEST_F(GameCoreManagerTest, ARevivePulledBackDuringTheTwoSecondsLeavesTheDayInEndGame) {
    StartRun();
    Seconds(2.1f);
    core->MainPlayer()->OnDeath();
    SetState(GameState::EndGame);
    // The revive was available when EndGame was entered and is gone when the delay runs out. It is
    // checked again at that point, and neither Revive nor Lose follows.
    reg->canRevive->SetValue(false);
    Seconds(2.5f);
    EXPECT_EQ(State(), GameState::EndGame);
}

TEST_F(GameCoreManagerTest, TheHeroDeadWithNoReviveLosesTheRunTwoSecondsLater) {
    StartRun();
    Seconds(2.1f);
    reg->canRevive->SetValue(false);
    core->MainPlayer()->OnDeath();
    SetState(GameState::EndGame);
    Seconds(2.1f);
    EXPECT_EQ(State(), GameState::Lose);
    EXPECT_EQ(Engine::Time::timeScale(), 0);
    // The revive was set to false above, so these checks show the loss giving it back for the next
    // run, in the register and in the save, while the lost run can no longer be continued.
    EXPECT_TRUE(reg->canRevive->Value());
    EXPECT_FALSE(reg->canContinue->Value());
    EXPECT_TRUE(SaveKeys::PlayerRevive.Get());
    EXPECT_EQ(LastAnalytics().CloudLogEventData.count("Lose"), 1u);
}

TEST_F(GameCoreManagerTest, WinningAZoneShowsTheDialogueTheUnlockFlagsGive) {
    StartRun();
    auto* dialogue = Quorvale::Scripts::UI::DialogueTutorialManager::Instance();
    ASSERT_NE(dialogue, nullptr);
    struct Case {
        bool zone2, zone3, zone4;
        int dialogue;  // 0: none, YouWon at once
    };
    // The first zone still locked, in order, decides the dialogue: 2 without zone 2, 4 without
    // zone 3, 7 without zone 4. The fourth row shows that an unlocked zone 4 does not make up for
    // a locked zone 3.
    const Case cases[] = {{false, false, false, 2},
                          {true, false, false, 4},
                          {true, true, false, 7},
                          {true, false, true, 4},
                          {true, true, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.zone2 << c.zone3 << c.zone4);
        SaveKeys::UnlockZone2.Set(c.zone2);
        SaveKeys::UnlockZone3.Set(c.zone3);
        SaveKeys::UnlockZone4.Set(c.zone4);
        reg->gameState->SetValueRaw(GameState::Win);
        // Both flags start opposite to what the win must leave, so the checks below cannot pass on
        // old values. The dialogue index is reset too, since it would otherwise keep the previous
        // row's number.
        reg->canContinue->SetValueRaw(true);
        reg->canRevive->SetValueRaw(false);
        dialogue->currentIndex = 0;
        core->OnGameWon();
        // In the first row this flag was off and dialogue 2 is still expected, so the choice
        // depends on the flags as they stood before this win unlocked the zone.
        EXPECT_TRUE(SaveKeys::UnlockZone2.Get()) << "zone index 0 unlocks the second zone";
        EXPECT_TRUE(reg->canRevive->Value());
        EXPECT_TRUE(SaveKeys::PlayerRevive.Get());
        EXPECT_FALSE(reg->canContinue->Value());
        if (c.dialogue == 0) {
            EXPECT_EQ(State(), GameState::YouWon);
            EXPECT_EQ(dialogue->currentIndex, 0);
        } else {
            EXPECT_EQ(dialogue->currentIndex, c.dialogue);
            EXPECT_NE(State(), GameState::YouWon) << "YouWon comes only through the dialogue";
            dialogue->Skip();
            EXPECT_EQ(State(), GameState::YouWon);
            states.clear();
            dialogue->Skip();  // the completion runs once
            EXPECT_TRUE(states.empty());
        }
    }
}

TEST_F(GameCoreManagerTest, WithTheStoryOffTheZoneClearedDialogueCompletesOnTheNextFrame) {
    StartRun();
    // No need to put this back, as SetUp turns the story on for each test.
    QMXCloudManager::_enable_story = false;
    core->OnGameWon();
    // Even without a dialogue to show, the completion is not run inside OnGameWon itself, so code
    // after the call still sees the old state.
    EXPECT_NE(State(), GameState::YouWon);
    Frames(2);
    EXPECT_EQ(State(), GameState::YouWon);
}

TEST_F(GameCoreManagerTest, TheLastStoryDayWonEndsTheZoneTwoSecondsLater) {
    StartRun();
    reg->currentLevel->SetValueRaw(3);  // as the shop's continue leaves it before the last day
    SetState(GameState::PrePlay);
    // Day 3 lasts 6 s, so this ends about 0.2 s into Win. Another 1.5 s makes 1.7 s, still short
    // of the two seconds after which the zone is closed.
    Seconds(2.1f + 6.1f);
    ASSERT_EQ(State(), GameState::Win);
    auto* dialogue = Quorvale::Scripts::UI::DialogueTutorialManager::Instance();
    Seconds(1.5f);
    EXPECT_FALSE(SaveKeys::UnlockZone2.Get());
    // Steps one frame at a time and stops on the frame that unlocks the zone, so the dialogue and
    // state are read at that moment. The limit of 60 frames keeps a missing unlock from looping
    // forever.
    for (int frame = 0; frame < 60 && !SaveKeys::UnlockZone2.Get(); ++frame) Frames(1);
    EXPECT_TRUE(SaveKeys::UnlockZone2.Get());
    EXPECT_EQ(dialogue->currentIndex, 2);
    EXPECT_EQ(State(), GameState::Win) << "no level-up or shop after the zone's last day";
    // The story is on: the zone-cleared dialogue plays until it ends or is skipped.
    Seconds(1);
    EXPECT_EQ(State(), GameState::Win);
    dialogue->Skip();
    EXPECT_EQ(State(), GameState::YouWon);
    const std::vector<std::string> names = StateNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "YouWon"), 1);
}

TEST_F(GameCoreManagerTest, ReplayStartsDayOneAgainWithAFreshRecordAndInEndlessAddsAZoneRecord) {
    for (PlayMode mode : {PlayMode::Story, PlayMode::Endless}) {
        SCOPED_TRACE(mode == PlayMode::Story ? "story" : "endless");
        StartRun();
        // Set after the boot, so both passes begin as a story run and the mode matters for what
        // Replay does.
        reg->modeGame->SetValueRaw(mode);
        auto main = reg->mainGameSaveData->Value();
        ASSERT_NE(main, nullptr);
        const size_t zonesBefore = main->listZoneSave.size();
        reg->currentLevel->SetValueRaw(2);
        reg->canRevive->SetValueRaw(false);
        auto played = reg->userDataVariable->Value();
        played->currentExp = 40;
        played->levelCharacter = 3;
        // Follows the old manager without keeping it alive, to show later that the scene really
        // was rebuilt.
        Engine::Ref<GameCoreManager> before(core);

        core->Replay();
        EXPECT_EQ(reg->currentLevel->Value(), 1);
        EXPECT_EQ(State(), GameState::None);
        EXPECT_EQ(Engine::Time::timeScale(), 1);
        EXPECT_TRUE(reg->canRevive->Value());
        EXPECT_EQ(reg->worldEntities->Count(), 0u);
        auto fresh = reg->userDataVariable->Value();
        // The record must be a new object, not the played one reset in place; the character is
        // carried over, while level, experience, coins and stats start afresh.
        ASSERT_NE(fresh, played);
        EXPECT_EQ(fresh->characterID, played->characterID);
        EXPECT_EQ(fresh->levelCharacter, 1);
        EXPECT_EQ(fresh->currentExp, 0);
        EXPECT_EQ(fresh->inventory->GetQuantity("Coin", CategoryItem::Currency), 150);
        // The main inventory has to point at the new record's inventory, or items bought in the
        // new run would go into the old one.
        EXPECT_EQ(reg->mainInventory->Value(), fresh->inventory);
        ASSERT_FALSE(fresh->statInstances.empty());
        for (auto& stat : fresh->statInstances) EXPECT_EQ(stat->levelStat, 1);
        auto saved = SaveKeys::SaveMainData.Get();
        ASSERT_TRUE(saved && *saved);
        EXPECT_EQ((*saved)->listZoneSave.size(), zonesBefore + (mode == PlayMode::Endless ? 1 : 0));

        Frames(5);  // the scene is built again and its new run manager starts day 1
        EXPECT_FALSE(before);
        // The old pointer refers to a destroyed manager by now, so core is fetched again before
        // anything uses it.
        core = GameCoreManager::Instance();
        ASSERT_NE(core, nullptr);
        EXPECT_EQ(State(), GameState::PrePlay);
        EngineFixture::TearDown();
    }
}

TEST_F(GameCoreManagerTest, TheAnalyticsEventsCarryChapterLevelAndCharacter) {
    // The index is the number after the prefix "Character"; another prefix, letters in place of
    // the number, or no number at all give 0.
    EXPECT_EQ(GameCoreManager::GetCharacterIndex("Character12"), 12);
    EXPECT_EQ(GameCoreManager::GetCharacterIndex("Knight1"), 0);
    EXPECT_EQ(GameCoreManager::GetCharacterIndex("CharacterXY"), 0);
    EXPECT_EQ(GameCoreManager::GetCharacterIndex("Character"), 0);

    StartRun();
    reg->currentZoneLevel->SetValueRaw(2);
    reg->currentLevel->SetValueRaw(7);
    reg->userDataVariable->Value()->characterID = "Character12";
    core->LogEventStartLevel();
    const auto& story = LastAnalytics();
    ASSERT_EQ(story.CloudLogEventData.count("Start"), 1u);
    // The event is a flat list of alternating names and values, with numbers padded to two digits:
    // 2 becomes "02" and 7 becomes "07".
    EXPECT_EQ(story.CloudLogEventData.at("Start"),
              (std::vector<std::string>{"chapter", "02", "level", "07", "character", "12"}));
    EXPECT_TRUE(story.isLogAttribution);
    EXPECT_EQ(story.attributionEventKey, "Start");
    EXPECT_EQ(story.AttributionLogEventData.at("chapter"), "02");

    reg->modeGame->SetValueRaw(PlayMode::Endless);
    core->LogLevelComplete();
    // Element 1 is the value that follows the name "chapter". Endless mode reports 99 there,
    // although the zone variable still holds 2.
    EXPECT_EQ(LastAnalytics().CloudLogEventData.at("Win")[1], "99");
}

}  // namespace
