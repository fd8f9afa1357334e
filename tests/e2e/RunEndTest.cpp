// Whole days that end: the first day of the first zone with every enemy killed by the hero, its
// drops collected and the coins left on the field pulled in at the Win; and the hero's death with
// the revive on offer, which runs out unanswered, ending the run in Lose.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/inventory/CharacterInstanceSave.h"
#include "engine/Time.h"
#include "framework/game_util/GRVUltis.h"
#include "run/actors/Character.h"
#include "run/core/RunSceneFixture.h"
#include "run/damage/Health.h"
#include "run/pickups/PickAbleItem.h"
#include "services/QmxLogEventData.h"

namespace {

using namespace GRV::Scripts::Core;

// Keeps a copy of the trace lines a test produces, so that it can ask afterwards what happened and
// how often. Its queries work on that record, while HeroKillsEverything and CoinPickups work on
// the live scene.
class RunEndTest : public Testing::RunSceneFixture {
protected:
    void SetUp() override {
        RunSceneFixture::SetUp();
        // Every trace line, the fixture's state changes included.
        Engine::Trace::SetListener([this](const nlohmann::json& line) {
            // The default "" lets a line without an event name through to the list instead of
            // throwing.
            const std::string event = line.value("event", "");
            if (event == "state") states.push_back(line);
            events.push_back(line);
        });
    }

    std::vector<nlohmann::json> Events(const std::string& name) const {
        std::vector<nlohmann::json> out;
        for (const auto& e : events)
            if (e.value("event", "") == name) out.push_back(e);
        return out;
    }
    // Runs frames; in each, the hero kills every enemy on the field.
    void HeroKillsEverything(float seconds) {
        // A second is 60 frames and the product is cut to a whole number: 22.1 seconds run 1326
        // frames.
        for (int frame = 0; frame < int(seconds * 60); ++frame) {
            Character* hero = core->MainPlayer();
            // Outside Playing the frames still run but nothing is hurt, so one call can span the
            // wait before the day and the Win after it.
            if (State() == GameState::Playing)
                for (Engine::GameObject* object : reg->worldEntities->Snapshot()) {
                    Character* actor = object ? object->GetComponent<Character>() : nullptr;
                    // The hero is passed as the cause of the damage, which is what lets the test
                    // expect experience for each kill.
                    if (actor && actor != hero)
                        object->GetComponent<Health>()->CauseDamage(1e9, hero, nullptr, nullptr);
                }
            Frames(1);
        }
    }
    int CoinPickups() const {
        int n = 0;
        for (Engine::GameObject* object : core->itemCollection->Snapshot())
            if (auto* pickup = object->GetComponent<PickAbleItem>();
                pickup && pickup->item && pickup->item->ID == "Coin")
                ++n;
        return n;
    }

    std::vector<nlohmann::json> events;
};

TEST_F(RunEndTest, TheHerosKillsDropExperienceAndCoinsThatTheWinPullsInAndTheBonusIsPaid) {
    // The level data and the level number are put in place before StartRun, so the run begins on
    // level 1.
    Engine::Assets::Load<LevelDataContainer>("LevelDataContainer")->MakeCurrent();
    reg->currentLevel->SetValueRaw(1);
    StartRun();
    Character* hero = core->MainPlayer();
    // Both starting values are read before the first kill; the later checks compare against them.
    const float exp = hero->Data->CurrentExp();
    const int coins = reg->currentCoin->Value();

    HeroKillsEverything(2 + 20.1f);
    ASSERT_EQ(State(), GameState::Win);
    const auto drops = Events("drop");
    ASSERT_GT(Events("kill").size(), 0u);
    ASSERT_GT(drops.size(), 0u) << "the first day's enemies drop coins";
    EXPECT_EQ(Events("collectExp").size(), Events("kill").size()) << "every kill of the day was the hero's";
    EXPECT_GT(hero->Data->CurrentExp(), exp);
    EXPECT_GT(CoinPickups(), 0) << "the coins lie where they fell until the Win";
    EXPECT_TRUE(Events("coinBonus").empty());

    Seconds(3.1f);  // the Win's pull, then the shop's frozen time
    EXPECT_EQ(CoinPickups(), 0) << "every coin left on the field was pulled in";
    int collected = 0;
    // Quantities are summed rather than events counted, since one pickup can stand for several
    // coins.
    for (const auto& e : Events("collect"))
        if (e["item"] == "Coin") collected += e["quantity"].get<int>();
    const auto bonus = Events("coinBonus");
    ASSERT_EQ(bonus.size(), 1u) << "paid once the last coin arrived";
    EXPECT_EQ(bonus[0]["coinsOfTheDay"], collected);
    const int paid = bonus[0]["bonus"];
    // The stat is a percentage and the fraction is dropped: a stat of 10 with 57 coins collected
    // gives 5.7, paid as 5.
    EXPECT_EQ(paid, int(bonus[0]["stat"].get<double>() / 100 * collected));
    EXPECT_EQ(reg->currentCoin->Value(), coins + collected + paid) << "the run's coins follow the inventory";
    EXPECT_GT(collected, 0);
}

TEST_F(RunEndTest, TheHerosDeathWithTheReviveOnOfferEndsTheRunInLoseWithTheLoseEvent) {
    StartRun();
    Seconds(2.1f);
    ASSERT_EQ(State(), GameState::Playing);
    Character* hero = core->MainPlayer();
    hero->GetComponent<Health>()->CauseDamage(1e9, nullptr, nullptr, nullptr);
    // No frame runs between the blow and this check, so the state must change within the damage
    // call itself.
    EXPECT_EQ(State(), GameState::EndGame);

    Seconds(2.1f);
    EXPECT_EQ(State(), GameState::Revive) << "the revive on offer";
    EXPECT_FALSE(reg->canRevive->Value()) << "taken by this death";
    Seconds(5.6f);  // the offer runs out unanswered; the loss follows 0.5 s later
    // The whole sequence is compared, so a skipped, repeated or additional state fails the test
    // too.
    EXPECT_EQ(StateNames(), (std::vector<std::string>{"PrePlay", "Playing", "EndGame", "Revive", "Lose"}));
    EXPECT_EQ(Engine::Time::timeScale(), 0);
    EXPECT_TRUE(reg->canRevive->Value()) << "the next run has its revive";
    // Asserted first because the next line dereferences the value.
    ASSERT_TRUE(reg->logCloudEventString->Value());
    const auto& lose = *reg->logCloudEventString->Value();
    ASSERT_EQ(lose.CloudLogEventData.count("Lose"), 1u);
    // The parameters are one flat list in which each name is followed by its value.
    EXPECT_EQ(lose.CloudLogEventData.at("Lose"),
              (std::vector<std::string>{"chapter", "00", "level", "01", "character", "01"}));
    EXPECT_EQ(lose.attributionEventKey, "Lose");

    // Five more seconds of frames must not move the run out of Lose.
    Seconds(5);
    EXPECT_EQ(State(), GameState::Lose) << "the run has ended";
}

}  // namespace
