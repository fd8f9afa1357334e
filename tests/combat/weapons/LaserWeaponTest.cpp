#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "combat/weapons/LaserWeapon.h"
#include "combat/weapons/WeaponKindFixture.h"
#include "engine/render/LineRenderer.h"
#include "run/damage/DamageOnRaycast.h"

using namespace GRV::Scripts::Core;

namespace {

class LaserWeaponTest : public Testing::WeaponKindFixture {};

// Five enemies in a line in front of the beam; the weapon's lives total decides how many a ray
// hurts, nearest first, and the hit mark plays on each of them where the ray met it.
TEST_F(LaserWeaponTest, ARayHurtsAsManyActorsAsTheLivesTotalNearestFirst) {
    struct Case {
        int lives;
        int hurt;
    };
    float y = 0;
    // A total of 0 still reaches the nearest: a beam that hurts nothing is no weapon.
    for (Case c : {Case{3, 3}, Case{1, 1}, Case{7, 5}, Case{0, 1}}) {
        Character* hero = Actor("Hero", "Player", {0, y}, {{"LivesProjectile", double(c.lives)}});
        std::vector<Character*> line;
        for (int i = 0; i < 5; ++i) line.push_back(Enemy({2.0f + 1.5f * float(i), y}));
        auto* laser = Make<LaserWeapon>("LaserWeaponExample", hero, {0, y});
        auto mark = std::make_shared<Testing::CountingFeedback>();
        laser->OnHitTarget = mark;
        laser->RefreshData();  // the owner's lives total reaches the rays
        auto* ray = dynamic_cast<DamageOnRaycast*>(laser->CacheDamageAble().at(0));
        ASSERT_NE(ray, nullptr);
        EXPECT_EQ(ray->RaycastCount(), std::max(c.lives, 1));
        laser->AddTarget(&line[0]->gameObject());
        Frames(1);  // the bodies enter the world
        laser->StartWeaponRequest();
        Seconds(0.4f);  // rays every 0.1 s while the beam is on
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(HitsOn(line[size_t(i)]), i < c.hurt ? 1 : 0) << c.lives << " " << i;
        EXPECT_EQ(mark->plays, c.hurt) << c.lives;
        EXPECT_NEAR(mark->position.y, y, 1e-3f);
        EXPECT_NEAR(mark->position.x, 2.0f + 1.5f * float(c.hurt - 1) - 0.5f, 0.05f)
            << c.lives;  // its near side
        laser->StopWeaponRequest();
        y += 10;
    }
}

// The beam is drawn while its ray is on, from the weapon to where the ray stopped.
TEST_F(LaserWeaponTest, TheBeamIsDrawnToWhereTheRayStops) {
    Character* hero = Actor("Hero", "Player", {0, 0});
    Character* enemy = Enemy({4, 0});
    auto* laser = Make<LaserWeapon>("LaserWeaponExample", hero, {0, 0});
    Engine::LineRenderer* line = laser->beams.at(0).line.Get();
    ASSERT_NE(line, nullptr);
    laser->AddTarget(&enemy->gameObject());
    Frames(1);
    EXPECT_FALSE(line->enabled());
    laser->StartWeaponRequest();
    Seconds(0.2f);
    ASSERT_TRUE(line->enabled());
    ASSERT_EQ(line->positionCount(), 2);
    EXPECT_NEAR(line->GetPosition(0).x, 0, 1e-4f);
    EXPECT_NEAR(line->GetPosition(1).x, 3.5f, 0.05f);  // one ray hit allowed: it stops at the enemy
    Seconds(0.5f);                                     // the using time is over
    EXPECT_FALSE(line->enabled());
}

}  // namespace
