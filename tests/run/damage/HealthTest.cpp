/*
 * Checks how a Health turns amounts into lost or gained health, both through the full formula of
 * GRVUltis::CalculateDamage and directly through CauseDamage, where a negative amount heals. The
 * tests build actors through the fixture, act on their health, then compare it with the shown
 * texts and with what was collected in damages, dodges, changes and deaths. Those collections grow
 * as a test goes on, so a test that needs only its latest step clears them or takes a snapshot
 * first. Time moves only when a test runs frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "framework/game_util/GRVUltis.h"
#include "run/damage/DamageFixture.h"

using namespace GRV::Scripts::Core;

namespace {

class HealthTest : public Testing::DamageFixture {
protected:
    // The texts that appeared since before was taken.
    static std::vector<std::string> NewTexts(std::vector<std::string> before) {
        std::vector<std::string> added;
        for (const std::string& text : Texts()) {
            // Each old text cancels one equal text, not all of them: with {"1"} before and {"1",
            // "1"} now, one "1" is reported as new. The copy in before is used up on the way,
            // which is why it is taken by value.
            auto it = std::find(before.begin(), before.end(), text);
            if (it != before.end())
                before.erase(it);
            else
                added.push_back(text);
        }
        return added;
    }
};

TEST_F(HealthTest, TheFormulaDodgesArmoursAndCritsAndShowsTheWholeAmount) {
    struct Case {
        const char* name;
        bool hero;
        std::vector<std::pair<std::string, double>> targetStats;
        std::vector<std::pair<std::string, double>> attackerStats;  // no attacker when empty
        double damage;
        double lost;
        std::vector<std::string> texts;
        std::optional<double> recorded;  // the damage record's amount; none: no record
        bool critical = false;
    };
    // Armour is subtracted first and the result is lifted to 1: 3 - 10 gives 1. The critical row
    // fixes the order of the steps: 12 - 2 = 10, plus 50% is 15, while multiplying first would
    // give 16. Chances of 101 make a dodge or a critical certain, so no row depends on luck. The
    // texts drop the fraction, the health does not: 12.7 is lost and "12" is shown.
    const std::vector<Case> cases = {
        {"armour leaves at least 1", false, {{"Armor", 10}}, {}, 3, 1, {"1"}, 1},
        {"a hit of 0 deals 0 and shows nothing", false, {}, {}, 0, 0, {}, 0},
        {"a negative amount through the formula deals 0", false, {{"Armor", 2}}, {}, -5, 0, {}, 0},
        {"dodge above 100 misses", false, {{"Dodge", 101}}, {}, 10, 0, {"MISS"}, std::nullopt},
        {"dodge 0 never misses", false, {{"Dodge", 0}}, {}, 10, 10, {"10"}, 10},
        {"critical multiplies after armour",
         false,
         {{"Armor", 2}},
         {{"Critical", 101}, {"CriticalDamage", 50}},
         12,
         15,
         {"15"},
         15,
         true},
        {"the hero's text is negative", true, {}, {}, 12.7, 12.7, {"-12"}, 12.7},
        {"an enemy's text is unsigned", false, {}, {}, 12.7, 12.7, {"12"}, 12.7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Character* target = Actor("target", c.hero ? "Player" : "Enemies", {0, 0}, c.targetStats);
        Character* attacker =
            c.attackerStats.empty() ? nullptr : Actor("attacker", "Player", {5, 5}, c.attackerStats);
        // The records pile up across rows, so they are emptied for damages[0] to be this row's
        // hit.
        damages.clear();
        dodges = 0;
        const auto before = Texts();
        GRVUltis::CalculateDamage(HealthOf(target), c.damage, attacker, nullptr, nullptr);
        // The actors start at 100 health, so what is left is 100 minus the loss.
        EXPECT_NEAR(HealthOf(target)->CurrentHealth(), 100 - c.lost, 1e-9);
        EXPECT_EQ(NewTexts(before), c.texts);
        // A miss counts one dodge and leaves no damage record. The other rows do the reverse, even
        // the hits that deal 0: they are recorded with the amount 0.
        EXPECT_EQ(dodges, c.recorded ? 0 : 1);
        // Fatal on a mismatch, because damages[0] is read next.
        ASSERT_EQ(damages.size(), c.recorded ? 1u : 0u);
        if (c.recorded) {
            EXPECT_NEAR(damages[0].damage, *c.recorded, 1e-9);
            EXPECT_EQ(damages[0].isCritical, c.critical);
            EXPECT_EQ(damages[0].healthAffected, HealthOf(target));
        }
        Engine::GameObject::Destroy(&target->gameObject());
        if (attacker) Engine::GameObject::Destroy(&attacker->gameObject());
        // The frame lets the destruction take effect before the next row creates its actors.
        Frames(1);
    }
}

TEST_F(HealthTest, HealsShowTheWholeAmountGainTheBonusAndReachTheImmortal) {
    Character* hero = Actor("hero", "Player");
    Health* health = HealthOf(hero);
    health->SetCurrentHealth(50);
    auto before = Texts();
    // 50 + 7.9 is 57.9, while the text drops the fraction and shows "+7".
    health->CauseDamage(-7.9, nullptr, nullptr, nullptr);
    EXPECT_NEAR(health->CurrentHealth(), 57.9, 1e-9);
    EXPECT_EQ(NewTexts(before), std::vector<std::string>{"+7"});

    // Immortal: hurts (0 included) do nothing at all, heals go through with the heal bonus.
    health->SetImmortal(true);
    health->ExtraWhenHeal = 2;
    // Emptied here so that the blocked hurts below can be shown to raise no change at all.
    changes.clear();
    before = Texts();
    health->CauseDamage(30, nullptr, nullptr, nullptr);
    health->CauseDamage(0, nullptr, nullptr, nullptr);
    EXPECT_NEAR(health->CurrentHealth(), 57.9, 1e-9);
    EXPECT_TRUE(changes.empty());
    // The bonus is added to the heal and to its text: 57.9 + 5 + 2 = 64.9, shown as "+7".
    health->CauseDamage(-5, nullptr, nullptr, nullptr);
    EXPECT_NEAR(health->CurrentHealth(), 64.9, 1e-9);
    EXPECT_EQ(NewTexts(before), std::vector<std::string>{"+7"});
    ASSERT_EQ(changes.size(), 1u);  // the hero raises HealthChange for the HUD
    EXPECT_NEAR(changes[0].previousHealth, 57.9, 1e-9);

    // Heals stop at the maximum; two counts of immortality need two releases.
    health->CauseDamage(-500, nullptr, nullptr, nullptr);
    EXPECT_DOUBLE_EQ(health->CurrentHealth(), 100);
    // Immortality is counted. It was set once above, so this makes two; one release leaves one and
    // the hit of 10 is ignored. After the second release the same hit brings 100 down to 90.
    health->SetImmortal(true);
    health->SetImmortal(false);
    health->CauseDamage(10, nullptr, nullptr, nullptr);
    EXPECT_DOUBLE_EQ(health->CurrentHealth(), 100);
    health->SetImmortal(false);
    health->CauseDamage(10, nullptr, nullptr, nullptr);
    EXPECT_DOUBLE_EQ(health->CurrentHealth(), 90);
}

TEST_F(HealthTest, ADeathHappensOnceAndADeadHealthIgnoresEverything) {
    Character* enemy = Actor("enemy", "Enemies");
    Health* health = HealthOf(enemy);
    // Keeps the object after its death, so that the later calls still have a Health to act on.
    health->DestroyOnDeath = false;
    int diedHooks = 0;
    health->OnDeathEvent.AddListener([&] { ++diedHooks; });
    health->CauseDamage(150, nullptr, nullptr, nullptr);
    // Health stops at 0: 100 - 150 does not leave -50.
    EXPECT_DOUBLE_EQ(health->CurrentHealth(), 0);
    EXPECT_TRUE(enemy->IsDead());
    // A hit, a heal and a kill on the dead: none may move the health, record another death or run
    // the hook again.
    health->CauseDamage(5, nullptr, nullptr, nullptr);
    health->CauseDamage(-50, nullptr, nullptr, nullptr);
    health->Kill();
    EXPECT_DOUBLE_EQ(health->CurrentHealth(), 0);
    EXPECT_EQ(deaths, std::vector<Character*>{enemy});
    EXPECT_EQ(diedHooks, 1);

    // Revived, it lives and can die again.
    health->InitialHealth = 40;
    // Revive fills the health to InitialHealth, here 40, and not to the 100 it had at first.
    health->Revive();
    EXPECT_DOUBLE_EQ(health->CurrentHealth(), 40);
    health->Kill();
    health->Kill();
    // Two in total: one from before the revival and one after it, since the second Kill finds it
    // already dead.
    EXPECT_EQ(deaths.size(), 2u);
}

TEST_F(HealthTest, TheEarlyHookRewritesTheAmountAndTheLastHookCounts) {
    Character* enemy = Actor("enemy", "Enemies");
    Health* health = HealthOf(enemy);
    health->EarlyExecuteDamage.AddListener(
        [](const GRVUltis::DamageEvent& r) { return float(r.damage * 2); });
    const auto last =
        health->EarlyExecuteDamage.AddListener([](const GRVUltis::DamageEvent&) { return 3.0f; });
    // The doubling hook would make this 20, but the hook added last answers 3, and that is what is
    // lost: 100 - 3 = 97. With it removed, the doubling counts again: 97 - 20 = 77.
    health->CauseDamage(10, nullptr, nullptr, nullptr);
    EXPECT_DOUBLE_EQ(health->CurrentHealth(), 97);
    health->EarlyExecuteDamage.RemoveListener(last);
    health->CauseDamage(10, nullptr, nullptr, nullptr);
    EXPECT_DOUBLE_EQ(health->CurrentHealth(), 77);

    // A one-shot hook that removes itself while it runs: it counts for that hit only.
    EarlyDamageHooks::Id once = 0;
    once = health->EarlyExecuteDamage.AddListener([&](const GRVUltis::DamageEvent&) {
        health->EarlyExecuteDamage.RemoveListener(once);
        return 1.0f;
    });
    // The hook's 1 still counts although it has removed itself by then: 77 - 1 = 76. The next hit
    // is doubled again: 76 - 20 = 56.
    health->CauseDamage(10, nullptr, nullptr, nullptr);
    EXPECT_DOUBLE_EQ(health->CurrentHealth(), 76);
    health->CauseDamage(10, nullptr, nullptr, nullptr);
    EXPECT_DOUBLE_EQ(health->CurrentHealth(), 56);
}

TEST_F(HealthTest, ADeadHealthWithoutAPoolIsDestroyedAndFromAPoolGoesBackAfterItsDelay) {
    Character* enemy = Actor("enemy", "Enemies");
    // The Ref turns false once the object is destroyed, where a plain pointer would be left
    // dangling.
    Engine::Ref<Engine::GameObject> object(&enemy->gameObject());
    HealthOf(enemy)->Kill();
    Frames(1);
    EXPECT_FALSE(object);

    // A static initialiser runs once per process, so repeating the test does not register the
    // template twice.
    static const bool registered = [] {
        Engine::Template::Register("DamageTestLife",
                                   [](Engine::GameObject& root, const Engine::TemplateData&) {
                                       root.AddComponent<Health>()->DelayDestroy = 0.5f;
                                   });
        return true;
    }();
    (void)registered;
    Engine::Pool* pool =
        Engine::Pool::Create("DamageTestPool", {{Engine::Template::Find("DamageTestLife"), 1}});
    Engine::GameObject* life = pool->Spawn(*Engine::Template::Find("DamageTestLife"));
    Health* health = life->GetComponent<Health>();
    health->Kill();
    EXPECT_TRUE(health->destroying);
    // The dead object stays active through its 0.5 s delay: still there at 0.4 s, gone at 0.6 s.
    // It is switched off and still belongs to the pool, and destroying is cleared so that its next
    // use does not begin as a dying one.
    Seconds(0.4f);
    EXPECT_TRUE(life->activeInHierarchy());
    Seconds(0.2f);
    EXPECT_FALSE(life->activeInHierarchy());
    EXPECT_EQ(Engine::Pool::PoolOf(life), pool);
    EXPECT_FALSE(health->destroying);
}

TEST_F(HealthTest, RegenerationHealsItsShareOfEveryFiveSecondsBetweenZeroAndFull) {
    struct Case {
        const char* name;
        double start;
        float perTime;
        double after;
    };
    const Case cases[] = {
        {"10 per 5 s after 5.02 s", 50, 10, 60.04},
        {"capped at the maximum", 95, 10, 100},
        {"not at full health", 100, 10, 100},
        {"not at zero", 0, 10, 0},
        {"a negative total regenerates nothing", 50, -10, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Character* enemy = Actor("enemy", "Enemies");
        Frames(1);  // its first frame sets it to its initial health
        Health* health = HealthOf(enemy);
        health->HealOverTime = true;
        health->HealthPerTime = c.perTime;
        // Set after that first frame, which would otherwise overwrite the starting value.
        health->SetCurrentHealth(c.start);
        Engine::Log::BeginCapture();
        for (int i = 0; i < 9; ++i) Engine::Runtime::Frame(0.502f);
        EXPECT_DOUBLE_EQ(health->CurrentHealth(), c.start);  // 4.518 s: not yet
        // The tenth frame reaches 5.02 s and passes the five-second mark. The heal follows the
        // time that really passed: 10 * 5.02 / 5 = 10.04, so 50 becomes 60.04. The nine frames
        // after it add only 4.518 s, too little for a second heal.
        Engine::Runtime::Frame(0.502f);
        for (int i = 0; i < 9; ++i) Engine::Runtime::Frame(0.502f);
        const std::string log = Engine::Log::EndCapture();
        EXPECT_NEAR(health->CurrentHealth(), c.after, 1e-4);
        // A negative total is said once, not every frame.
        size_t warnings = 0;
        for (size_t at = log.find("negative HealthPerTime"); at != std::string::npos;
             at = log.find("negative HealthPerTime", at + 1))
            ++warnings;
        EXPECT_EQ(warnings, c.perTime < 0 ? 1u : 0u) << log;
        Engine::GameObject::Destroy(&enemy->gameObject());
        Frames(1);
    }
}

}  // namespace
