/*
 * Drives damage objects through a simulated scene and checks who is hurt, how often and in what
 * order. Each test places actors with the fixture, sets up a damage object by touch, by ray or by
 * direct call, lets frames pass, then reads the collected damage records. Those records are the
 * shared state: they run on through a test unless it clears them, so later expectations include
 * earlier hits. Actors have a radius of 0.5, which together with a damage object's own radius
 * decides when the two meet.
 */
#include <gtest/gtest.h>

#include "engine/feedback/FeedbackPlayer.h"
#include "run/actors/CharacterMovement.h"
#include "run/damage/DamageFixture.h"
#include "run/damage/DamageOnManual.h"
#include "run/damage/DamageOnRaycast.h"
#include "run/damage/DamageOnTouch.h"

using namespace GRV::Scripts::Core;

namespace {

class DamageBehaviourTest : public Testing::DamageFixture {
protected:
    // A damage object on a layer with a trigger circle, moved by a kinematic body.
    template <class T = DamageOnTouch>
    T* DamageObject(const char* name, const char* layer, Engine::Vector2 at, Character* owner,
                    std::initializer_list<std::string_view> targets, float radius = 0.3f, double lives = 0) {
        // Layer, place, body and trigger shape are all set before the behaviour is added, and the
        // owner and the mask straight after it. Tests change the remaining settings on the
        // returned pointer before they run a frame.
        Engine::GameObject* object = Engine::GameObject::Create(name);
        object->SetLayer(Engine::LayerMask::NameToLayer(layer));
        object->transform().SetPosition(at);
        object->AddComponent<Engine::Rigidbody2D>()->SetBodyType(Engine::RigidbodyType2D::Kinematic);
        auto* shape = object->AddComponent<Engine::CircleCollider2D>();
        shape->SetRadius(radius);
        shape->SetIsTrigger(true);
        if (lives > 0) {  // its own Health, found when the behaviour is made
            Health* health = object->AddComponent<Health>();
            health->MaxHealth = health->InitialHealth = lives;
            health->SetCurrentHealth(lives);
        }
        T* behaviour = object->AddComponent<T>();
        behaviour->SetOwner(owner);
        behaviour->SetDamageLayerMask(Engine::LayerMask::GetMask(targets));
        // An owner's own object is left out of its targets, so a shot made on top of its shooter
        // does not hurt him. With a null owner there is nobody to leave out.
        if (owner) behaviour->IgnoreGameObject(&owner->gameObject());
        return behaviour;
    }
    // Counts the records whose affected Health is this actor's, each true comparison adding 1.
    // Records about other actors do not count, and the total covers everything since the list was
    // last cleared.
    int HitsOn(Character* actor) const {
        int n = 0;
        for (auto& d : damages) n += d.healthAffected == HealthOf(actor);
        return n;
    }
};

TEST_F(DamageBehaviourTest, APiercingBulletHurtsThreeEnemiesPushesThemOnwardAndGoesOnTheThird) {
    Character* hero = Actor("hero", "Player", {-5, 0});
    Character* enemies[] = {Actor("e1", "Enemies", {2, 0}), Actor("e2", "Enemies", {4, 0}),
                            Actor("e3", "Enemies", {6, 0})};
    // The enemies stand their ground: pushed along, they would run ahead of the bullet that pushes
    // them. The push itself is still worked out and reported.
    for (Character* enemy : enemies) enemy->GetComponent<CharacterMovement>()->AbleKnockBack = false;
    // Three lives, and each enemy hit costs the bullet one of them through DamageTakenDamageable,
    // so it can hurt exactly three enemies.
    auto* bullet = DamageObject("bullet", "Projectile", {0, 0}, hero, {"Enemies"}, 0.3f, 3);
    bullet->DamageTakenDamageable = 1;
    bullet->DamageCausedKnockbackDirection = IDamageBehavior::CausedKnockbackDirections::BasedOnSpeed;
    Health* lives = bullet->GetComponent<Health>();
    std::vector<Engine::Vector2> pushes;
    bullet->OnHitDamageable.AddListener([&](IDamageBehavior* b) { pushes.push_back(b->KnockbackForce()); });
    // The raw bullet pointer must not be used once the object is gone. This reference turns false
    // at that point, which is how the test sees the bullet end.
    Engine::Ref<Engine::GameObject> object(&bullet->gameObject());
    bullet->GetComponent<Engine::Rigidbody2D>()->SetVelocity({10, 0});

    // At speed 10 the bullet is at x = 4.5. Radii of 0.3 and 0.5 touch at a distance of 0.8, so it
    // met the enemies at 2 and 4 from x = 1.2 and 3.2, and meets the one at 6 only from x = 5.2.
    // Two hits leave 3 - 2 = 1 life.
    Seconds(0.45f);  // past the second enemy, short of the third
    ASSERT_TRUE(object);
    EXPECT_DOUBLE_EQ(lives->CurrentHealth(), 1);
    Seconds(0.4f);
    EXPECT_FALSE(object);  // its third hit used its last life
    for (Character* enemy : enemies) {
        EXPECT_EQ(HitsOn(enemy), 1) << enemy->name();
        // One hit takes 10 from the 100 an actor starts with.
        EXPECT_DOUBLE_EQ(HealthOf(enemy)->CurrentHealth(), 90) << enemy->name();
    }
    // Pushed the way the bullet flies, with the full knock-back power.
    ASSERT_EQ(pushes.size(), 3u);
    for (Engine::Vector2 push : pushes) {
        EXPECT_NEAR(push.x, 10, 1e-3);
        EXPECT_NEAR(push.y, 0, 1e-3);
    }
    EXPECT_EQ(HealthOf(hero)->CurrentHealth(), 100);
}

TEST_F(DamageBehaviourTest, AnEnemysDamageObjectNeverHurtsAnEnemyAndOneWithoutOwnerHurtsEveryone) {
    Character* shooter = Actor("shooter", "Enemies", {-10, 0});
    Character* hero = Actor("hero", "Player", {0, 0});
    Character* other = Actor("other", "Enemies", {0, 3});
    // A radius of 5 covers the hero at the centre and the other enemy 3 away. The mask names both
    // layers, so it is the owner's side that spares the enemy and not the layer filter.
    DamageObject("enemy shot", "Default", {0, 0}, shooter, {"Player", "Enemies"}, 5);
    Frames(3);
    EXPECT_EQ(HitsOn(hero), 1);
    EXPECT_EQ(HitsOn(other), 0);
    EXPECT_DOUBLE_EQ(HealthOf(other)->CurrentHealth(), 100);

    DamageObject("ownerless", "Default", {0, 0}, nullptr, {"Player", "Enemies"}, 5);
    Frames(3);
    // The counts were not cleared: the hero has one hit from each object, 1 + 1 = 2, while the
    // other enemy has only the ownerless one.
    EXPECT_EQ(HitsOn(hero), 2);
    EXPECT_EQ(HitsOn(other), 1);
    EXPECT_EQ(HitsOn(shooter), 0);  // out of reach
}

TEST_F(DamageBehaviourTest, ASingleDamageTouchHurtsOnceOtherwiseEveryTenthOfASecond) {
    for (bool single : {true, false}) {
        SCOPED_TRACE(single ? "single" : "repeated");
        damages.clear();
        Character* enemy = Actor("enemy", "Enemies", {0, 0});
        // At 10 a hit, about ten hits in a second would use up the usual 100 health. With 1000 the
        // enemy outlives the repeated round, so its death cannot cut the count short.
        HealthOf(enemy)->MaxHealth = HealthOf(enemy)->InitialHealth = 1000;
        HealthOf(enemy)->SetCurrentHealth(1000);
        auto* zone = DamageObject("zone", "Projectile", {0, 0}, nullptr, {"Enemies"});
        zone->singleDamage = single;
        // Without a push the enemy stays inside the zone for the whole second.
        zone->DamageCausedKnockbackForce = 0;
        Seconds(1);
        if (single)
            EXPECT_EQ(HitsOn(enemy), 1);
        else {
            // A second at one hit every 0.1 s gives about ten; one more or less is allowed for
            // where the frames fall.
            EXPECT_GE(HitsOn(enemy), 9);
            EXPECT_LE(HitsOn(enemy), 11);
        }
        // Out of the zone, no later hit.
        const int hits = HitsOn(enemy);
        enemy->gameObject().transform().SetPosition({20, 0});
        Seconds(0.5f);
        EXPECT_EQ(HitsOn(enemy), hits);
        // Both go before the next round, or the old zone would also hurt the new enemy placed at
        // the same spot.
        Engine::GameObject::Destroy(&enemy->gameObject());
        Engine::GameObject::Destroy(&zone->gameObject());
        Frames(1);
    }
}

TEST_F(DamageBehaviourTest, ARayOfTwoHurtsTheTwoNearestInOrderAndWithNoIntervalCastsOnce) {
    Character* hero = Actor("hero", "Player", {0, 0});
    // Made in the order far, near, middle, so hits in order of distance cannot come from the order
    // of creation.
    Character* far = Actor("far", "Enemies", {9, 0});
    Character* near = Actor("near", "Enemies", {3, 0});
    Character* middle = Actor("middle", "Enemies", {6, 0});
    Frames(1);
    auto* ray = DamageObject<DamageOnRaycast>("laser", "Projectile", {0, 0}, hero, {"Enemies"});
    ray->SetRaycastCount(2);
    // With singleDamage off, only the zero interval keeps the ray from hitting again: 30 frames
    // still give just two records, one for each target.
    ray->intervalDamage = 0;
    ray->singleDamage = false;
    Frames(30);
    ASSERT_EQ(damages.size(), 2u);
    EXPECT_EQ(damages[0].healthAffected, HealthOf(near));
    EXPECT_EQ(damages[1].healthAffected, HealthOf(middle));
    EXPECT_EQ(HitsOn(far), 0);
    ASSERT_EQ(ray->RaycastTargetResult().size(), 2u);

    // Turned round (a negative x scale) and enabled again, it casts left once more: nothing there.
    ray->transform().SetLocalScale({-1, 1});
    ray->SetEnabled(false);
    ray->SetEnabled(true);
    Frames(5);
    EXPECT_EQ(damages.size(), 2u);
    // The empty result shows that a new cast took place and replaced the two earlier targets; the
    // unchanged damage count alone would not tell it from no cast at all.
    EXPECT_EQ(ray->RaycastTargetResult().size(), 0u);
}

}  // namespace

namespace {

TEST_F(DamageBehaviourTest, ATargetThatLeftBetweenTwoHitsIsNotHurtWhenAnotherArrives) {
    auto* zone = DamageObject("zone", "Projectile", {0, 0}, nullptr, {"Enemies"});
    zone->singleDamage = false;
    zone->DamageCausedKnockbackForce = 0;
    // A whole second between hits is far longer than the few frames run here, so a second hit on
    // the first target could only be set off by the newcomer.
    zone->intervalDamage = 1;
    Character* left = Actor("left", "Enemies", {0, 0});
    Frames(3);  // hurt on entry, then waiting in the contact cache for the next hit
    ASSERT_EQ(HitsOn(left), 1);
    left->gameObject().transform().SetPosition({20, 0});
    Frames(3);
    Character* arrived = Actor("arrived", "Enemies", {0, 0});
    Frames(3);
    EXPECT_EQ(HitsOn(arrived), 1);
    EXPECT_EQ(HitsOn(left), 1);
}

TEST_F(DamageBehaviourTest, AHitWithFreezeFramesHoldsTheGameOnRealTimeButNotAPausedOne) {
    Character* enemy = Actor("enemy", "Enemies", {0, 0});
    auto* blow = DamageObject<DamageOnManual>("blow", "Projectile", {0, 0}, nullptr, {"Enemies"});
    // Lets the same object hurt the same enemy again, which the second and third blows need.
    blow->singleDamage = false;
    blow->FreezeFramesOnHitDuration = 0.1f;
    blow->ExecuteDamage({&enemy->gameObject()});
    ASSERT_EQ(HitsOn(enemy), 1);
    EXPECT_TRUE(Engine::FeedbackPlayer::isFrozen());
    EXPECT_EQ(Engine::Time::timeScale(), 0);
    // The time scale is 0 during the freeze, so game time stands still and only real time can end
    // it. Eight frames outlast the 0.1 s asked for.
    Frames(8);  // 0.13 s of real time
    EXPECT_FALSE(Engine::FeedbackPlayer::isFrozen());
    EXPECT_EQ(Engine::Time::timeScale(), 1);

    // A game held at 0 (a pause, a screen) asks for none, so nothing gives a scale back later.
    Engine::Time::SetTimeScale(0);
    blow->ExecuteDamage({&enemy->gameObject()});
    EXPECT_EQ(HitsOn(enemy), 2);
    EXPECT_FALSE(Engine::FeedbackPlayer::isFrozen());
    Frames(8);
    EXPECT_EQ(Engine::Time::timeScale(), 0);

    // Without a duration a hit freezes nothing.
    Engine::Time::SetTimeScale(1);
    // The scale is back at 1 first, so it is the zero duration that prevents the freeze here and
    // not a held game.
    blow->FreezeFramesOnHitDuration = 0;
    blow->ExecuteDamage({&enemy->gameObject()});
    EXPECT_EQ(HitsOn(enemy), 3);
    EXPECT_FALSE(Engine::FeedbackPlayer::isFrozen());
}

}  // namespace
