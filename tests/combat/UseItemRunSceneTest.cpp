// Use-item controllers in the run scene: the trial-weapon pickup reaching the run inventory offers a
// weapon on the run screens, and a revived hero is spared for two seconds.

#include <gtest/gtest.h>

#include "data/inventory/CharacterInstanceSave.h"
#include "data/inventory/Inventory.h"
#include "data/items/WeaponItem.h"
#include "engine/Scene.h"
#include "engine/Trace.h"
#include "run/actors/Character.h"
#include "run/core/RunSceneFixture.h"
#include "run/damage/Health.h"
#include "screens/run/PanelTryWeapon.h"

namespace {

using namespace GRV::Scripts::Core;
using Quorvale::Scripts::UI::PanelTryWeapon;

class UseItemRunSceneTest : public Testing::RunSceneFixture {
protected:
    // Starts a run and waits until it is in play. The player is fetched only after that check, so
    // a test that finds hero set knows the run is Playing.
    void Play() {
        StartRun();
        Seconds(2.1f);
        ASSERT_EQ(State(), GameState::Playing);
        hero = core->MainPlayer();
    }
    Character* hero = nullptr;
};

TEST_F(UseItemRunSceneTest, TheTrialWeaponPickupOffersAWeaponTwoRanksAboveTheZoneAndPausesWhilePlaying) {
    Play();
    auto panels = Engine::SceneManager::FindObjectsOfType<PanelTryWeapon>();
    ASSERT_EQ(panels.size(), 1u);
    PanelTryWeapon* panel = panels[0];

    std::vector<nlohmann::json> used;
    // Keeps the "useItem" lines and drops the others; a line without an event reads as "". The
    // listener writes to a local vector, so it is taken off right after the pickup.
    Engine::Trace::SetListener([&used](const nlohmann::json& line) {
        if (line.value("event", "") == "useItem") used.push_back(line);
    });
    // Adding the item is all it takes: the inventory uses it on arrival, within this call.
    hero->Data->inventory->AddItem("TryWeapon", CategoryItem::Common, 1);
    Engine::Trace::SetListener(nullptr);
    EXPECT_EQ(State(), GameState::Pause);
    ASSERT_EQ(used.size(), 1u);
    EXPECT_EQ(used[0]["controller"], "TryWeapon");
    EXPECT_EQ(used[0]["item"], "TryWeapon");
    // Not kept means the controller ended at once and is not listed on the hero.
    EXPECT_EQ(used[0]["kept"], false);
    ASSERT_NE(panel->OfferedWeapon(), nullptr);
    EXPECT_EQ(panel->OfferedWeapon()->rank, 2);
    ASSERT_NE(panel->panel.Get(), nullptr);
    EXPECT_TRUE(panel->panel->gameObject().activeSelf());
    EXPECT_EQ(hero->Data->inventory->GetQuantity("TryWeapon", CategoryItem::Common), 0)
        << "the trial pickup is used up";
    // A touch closes the offer and gives the pause back. The next part needs that, as it starts
    // from a run in play.
    panel->TouchGame();
    EXPECT_EQ(State(), GameState::Playing);

    // Collected behind the level-up screen, it leaves the run where it is.
    SetState(GameState::LevelUp);
    hero->Data->inventory->AddItem("TryWeapon", CategoryItem::Common, 1);
    EXPECT_EQ(State(), GameState::LevelUp);
}

TEST_F(UseItemRunSceneTest, ARevivedHeroIsImmortalForTwoSecondsOfPlay) {
    Play();
    Health* health = hero->GetComponent<Health>();
    health->Kill();
    ASSERT_EQ(State(), GameState::EndGame);
    reg->canRevive->SetValue(false);  // taken now: the offer does not open
    core->Revive(hero, "Player", GameCoreManager::LayerPlayer);
    // The two seconds are measured in play, so the state is set before any time passes. The checks
    // then fall at 1.9 s and 2.1 s.
    SetState(GameState::Playing);
    ASSERT_FALSE(hero->IsDead());
    EXPECT_TRUE(health->Immortal());
    Seconds(1.9f);
    EXPECT_TRUE(health->Immortal());
    Seconds(0.2f);
    EXPECT_FALSE(health->Immortal());
}

}  // namespace
