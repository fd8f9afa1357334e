#include <gtest/gtest.h>

#include "combat/weapons/BoomerangWeapon.h"
#include "combat/weapons/LaserWeapon.h"
#include "combat/weapons/MeleeWeapon.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/render/OffscreenFixture.h"

using namespace GRV::Scripts::Core;
using Engine::Vector2;

namespace {

class WeaponVisualsTest : public Testing::OffscreenFixture {
protected:
    template <class T>
    T* Started(const char* name, Vector2 at, Vector2 target) {
        T* weapon = Engine::Template::Find(name)->Instantiate(at)->template GetComponent<T>();
        weapon->Init(nullptr, nullptr);
        weapon->delayActiveFollowRangeReloadTime = false;
        weapon->autoActive = false;
        Engine::GameObject* mark = Engine::GameObject::Create("Target");
        mark->transform().SetPosition(target);
        weapon->AddTarget(mark);
        weapon->StartWeaponRequest();
        return weapon;
    }
    Testing::Rgba AtWorld(Vector2 p) const { return OffscreenFixture::AtWorld(p.x, p.y); }
};

// In the middle of an attack the blade, the beam and the thrown part are on screen in their colours.
TEST_F(WeaponVisualsTest, TheSwingTheBeamAndTheThrowAreDrawnInFlight) {
    MakeCamera();
    auto* melee = Started<MeleeWeapon>("MeleeWeaponExample", {-6, 3}, {-5, 3});
    auto* laser = Started<LaserWeapon>("LaserWeaponExample", {-6, -3}, {0, -3});
    auto* boomerang = Started<BoomerangWeapon>("BoomerangWeaponExample", {-6, 0}, {-3, 0});
    Frames(9);  // 0.15 s: half-way through the swing and the way out
    ASSERT_EQ(melee->weaponState.CurrentState(), WeaponState::Using);
    Draw();

    const Testing::Rgba blade =
        AtWorld(melee->gameObject().Find("Range/Pivot/Blade")->transform().position());
    EXPECT_TRUE(blade.Near({217, 230, 255, 255}, 12)) << blade;
    const Testing::Rgba beam = AtWorld({0, -3});  // no actor in its way: it reaches its full length
    EXPECT_GT(beam.r, 180) << beam;
    EXPECT_LT(beam.g, 130) << beam;
    const Vector2 thrown = boomerang->Movement()->transform().position();
    EXPECT_GT(thrown.x, -5);  // on its way out
    const Testing::Rgba part = AtWorld(thrown);
    EXPECT_TRUE(part.Near({255, 204, 77, 255}, 12)) << part;
    (void)laser;
}

}  // namespace
