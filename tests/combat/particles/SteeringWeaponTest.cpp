/*
 * Runs projectile weapons built from JSON data and checks that steering data turns a bullet in
 * flight and that unusable triggers are reported instead of installed. Build registers the data as
 * a one-off template, instantiates it and hands the weapon to the hero; problems found in the
 * steering entries on the way end up in the shared DataIssues list. That list therefore has to be
 * cleared before the Build whose issues a test counts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "combat/particles/EH_HomingTarget.h"
#include "combat/particles/ParticleEventDispatcher.h"
#include "combat/radar/AIFindTargetInRange.h"
#include "combat/weapons/ProjectileWeapon.h"
#include "combat/weapons/ProjectileWeaponBuilder.h"
#include "engine/Serialization.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "run/actors/CharacterMovement.h"
#include "run/damage/DamageFixture.h"

using namespace GRV::Scripts::Core;
using Dovrelle::Emberline::ParticleEventDispatcher;

namespace {

// A slow projectile weapon whose bullets live long enough to turn round, reloading for longer than a
// test runs (one shot only); "steering" is merged into its data.
nlohmann::json WeaponData(const nlohmann::json& steering) {
    nlohmann::json data = {{"rangeAttack", 20},      {"reloadTime", 100}, {"damage", 10},
                           {"projectileSpeed", 5},   {"burstCount", 1},   {"particleLifetime", 4},
                           {"projectileLifeTime", 4}};
    // A key in steering replaces the whole default entry of that name; nothing is merged below the
    // top level.
    for (auto& [key, value] : steering.items()) data[key] = value;
    return data;
}

// Once a bullet is older than 0.1 s the evaluator lets the homing handler turn it by 360 degrees a
// second; at speed 5 that is a circle of radius about 0.8, small enough to come round onto a
// target 4 away. The outer braces around the trigger make particleTriggers a list of one object,
// which the second test extends with push_back.
const nlohmann::json Seeking = {{"homingTarget", {{"angleChangingSpeed", 360}}},
                                {"livedTime", {{"compareMethod", "GreaterThan"}, {"valueCompare", 0.1}}},
                                {"particleTriggers",
                                 {{{"type", "Custom"},
                                   {"mode", "Repeat"},
                                   {"customEvaluator", "CT_LivedTime"},
                                   {"eventHandlers", {"EH_HomingTarget"}}}}}};

class SteeringWeaponTest : public Testing::DamageFixture {
protected:
    void SetUp() override {
        DamageFixture::SetUp();
        hero = Actor("Hero", "Player", {0, -30});
    }
    // A weapon built from data under a fresh template name, held by the hero at the origin.
    ProjectileWeapon* Build(const nlohmann::json& data) {
        // The counter is shared by all tests of the class, so no template name is registered
        // twice.
        const std::string name = "TestSteering" + std::to_string(++built);
        // The registered builder outlives this call, so the data and its source are held by shared
        // pointers that the lambda copies.
        auto json = std::make_shared<nlohmann::json>(data);
        auto source = std::make_shared<Engine::FieldReader::Source>();
        source->file = "templates/" + name + ".json";
        Engine::Template::Register(name,
                                   [json, source](Engine::GameObject& root, const Engine::TemplateData&) {
                                       BuildProjectileWeapon(root, Engine::TemplateData(*json, source));
                                   });
        Engine::GameObject* o = Engine::Template::Find(name)->Instantiate(Engine::Vector2{});
        auto* weapon = o->GetComponent<ProjectileWeapon>();
        weapon->Init(hero, nullptr);
        return weapon;
    }

    Character* hero = nullptr;
    static inline int built = 0;
};

// The bullet leaves along +x; the radar's target stands above the weapon. A weapon whose data
// makes its bullets seek turns them round onto the target; the same weapon without it misses.
TEST_F(SteeringWeaponTest, ABulletOfASeekingWeaponTurnsOntoTheRadarsTarget) {
    for (bool seeking : {true, false}) {
        Character* enemy = Actor("Enemy", "Enemies", {0, 4});
        enemy->GetComponent<CharacterMovement>()->AbleKnockBack = false;
        ProjectileWeapon* weapon = Build(WeaponData(seeking ? Seeking : nlohmann::json::object()));
        weapon->SemiTriggerAttack();
        Frames(2);
        // The target is forced only after the shot, when the bullet has already left along +x, so
        // only steering can bring it round. One hit of 10 takes the enemy from 100 to 90.
        weapon->Radar()->ForceTarget(&enemy->gameObject());
        Seconds(3);
        EXPECT_EQ(HealthOf(enemy)->CurrentHealth(), seeking ? 90 : 100) << seeking;
        Engine::GameObject::Destroy(&enemy->gameObject());
        Engine::GameObject::Destroy(&weapon->gameObject());
        Frames(1);
    }
}

TEST_F(SteeringWeaponTest, TriggersTheEmitterCannotRunAreReportedByFieldAndLeftOut) {
    nlohmann::json steering = Seeking;
    // Entry 0 is the good trigger from Seeking, so the bad ones get the indices 1 to 5 in the
    // order they are pushed, and the field names expected below depend on that order.
    steering["particleTriggers"].push_back({{"type", "Frame"}, {"eventHandlers", {"EH_HomingTargetPoint"}}});
    steering["particleTriggers"].push_back({{"type", "DistanceTo"}, {"eventHandlers", {"EH_HomingTarget"}}});
    steering["particleTriggers"].push_back(
        {{"type", "TimeLived"}, {"mode", "Repeat"}, {"eventHandlers", {"UpdateRotation2D"}}});
    steering["particleTriggers"].push_back({{"type", "Custom"},
                                            {"customEvaluator", "CT_TravelDistance"},
                                            {"eventHandlers", {"EH_HomingTarget"}}});
    steering["particleTriggers"].push_back({{"type", "Size"},
                                            {"mode", "RepeatByIncrement"},
                                            {"size", 1},
                                            {"eventHandlers", {"UpdateRotation2D"}}});
    steering["jumpTarget"] = {{"timeJump", 0}};
    Engine::DataIssues::Clear();
    ProjectileWeapon* weapon = Build(WeaponData(steering));
    std::vector<std::string> fields;
    for (const Engine::DataIssue& issue : Engine::DataIssues::All()) {
        EXPECT_NE(issue.file.find("TestSteering"), std::string::npos);
        fields.push_back(issue.field);
    }
    for (const char* field :
         {"particleTriggers[1].eventHandlers[0]", "particleTriggers[2].type", "particleTriggers[3].mode",
          "particleTriggers[4].customEvaluator", "particleTriggers[5].increment", "jumpTarget.timeJump"})
        EXPECT_NE(std::find(fields.begin(), fields.end(), field), fields.end()) << field;
    // The loop proves that each expected field is there; the count proves that nothing else was
    // reported, including for the good trigger.
    EXPECT_EQ(fields.size(), 6u);

    // The trigger that fits is kept, bound to the handler the data names; the jump handler keeps
    // its default flight time.
    auto* dispatcher = weapon->spawner->gameObject().GetComponent<ParticleEventDispatcher>();
    ASSERT_EQ(dispatcher->globalTriggers.size(), 1u);
    EXPECT_EQ(dispatcher->globalTriggers[0]->eventHandlers->Count(), 1u);
    EXPECT_NE(weapon->spawner->gameObject().GetComponent<EH_HomingTarget>(), nullptr);
}

}  // namespace
