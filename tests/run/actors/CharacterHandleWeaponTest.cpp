/*
 * Attaches weapons to a holder and checks where each one lands, which side it faces and which
 * events are raised. The number of weapons held picks the layout, so adding or removing one also
 * moves those that stay. Placement is read in world coordinates, which include the holder's offset
 * of 10, while flipping is read in local ones, where a mirrored x is simply negated.
 */
#include <gtest/gtest.h>

#include <vector>

#include "combat/weapons/RotateToTarget.h"
#include "combat/weapons/Weapon.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "run/actors/CharacterHandleWeapon.h"
#include "run/spawning/FormationPoint.h"
#include "support/EngineFixture.h"

using namespace Engine;
using namespace GRV::Scripts::Core;

namespace {

// A holder at (10, 0) with layouts for one, two and three weapons; layout n puts weapon i at
// local (i + 1, n) and its last point faces left.
class HandleWeaponTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        Boot({});
        GameObject* actor = GameObject::Create("actor");
        actor->transform().SetPosition({10, 0});
        holder = actor->AddComponent<CharacterHandleWeapon>();
        for (int n = 1; n <= 3; ++n) {
            GameObject* layout = GameObject::Create("layout", actor);
            for (int i = 0; i < n; ++i) {
                GameObject* point = GameObject::Create("point", layout);
                point->AddComponent<FormationPoint>();
                point->transform().SetLocalPosition({float(i + 1), float(n)});
                // A lone weapon is not mirrored, since n > 1 fails. For two and three, the last
                // point's negative x scale comes back as a defaultSide of -1.
                if (i == n - 1 && n > 1) point->transform().SetLocalScale({-1, 1});
            }
            holder->slotWeapon.push_back(layout);
        }
    }
    Weapon* MakeWeapon() {
        GameObject* go = GameObject::Create("weapon");
        Weapon* weapon = go->AddComponent<Weapon>();
        // Side reads the front of the weapon's RotateToTarget list, so a weapon needs at least
        // this one child.
        GameObject::Create("aim", go)->AddComponent<RotateToTarget>();
        return weapon;
    }
    static Vector2 At(Weapon* w) { return w->transform().position(); }
    static float Side(Weapon* w) { return w->RotateToTargets().front()->defaultSide; }

    CharacterHandleWeapon* holder = nullptr;
};

TEST_F(HandleWeaponTest, AThirdWeaponReplacesAllAndRemovingTheMiddleLaysOutTheRestOnTwo) {
    Weapon* a = MakeWeapon();
    Weapon* b = MakeWeapon();
    Weapon* c = MakeWeapon();
    int equipped = 0, unequipped = 0;
    holder->OnEquipWeaponEvent().AddListener([&](Weapon*) { ++equipped; });
    holder->OnUnEquipWeaponEvent().AddListener([&](Weapon*) { ++unequipped; });
    holder->AddWeapon(a);
    EXPECT_EQ(At(a), Vector2(11, 1));
    holder->AddWeapon(b);
    holder->AddWeapon(c);
    holder->AddWeapon(c);  // held already: nothing
    // Four calls, three events: adding a held weapon again raises nothing.
    EXPECT_EQ(equipped, 3);
    EXPECT_EQ(At(a), Vector2(11, 3));
    EXPECT_EQ(At(b), Vector2(12, 3));
    EXPECT_EQ(At(c), Vector2(13, 3));
    EXPECT_EQ(a->gameObject().parent(), &holder->gameObject());
    EXPECT_EQ(Side(a), 1);
    EXPECT_EQ(Side(c), -1);

    holder->RemoveWeapon(b);
    EXPECT_EQ(unequipped, 1);
    ASSERT_EQ(holder->CurrentHandleWeapons().size(), 2u);
    EXPECT_EQ(At(a), Vector2(11, 2));
    // With b gone, c moves from index 2 of layout 3 to index 1 of layout 2, so 10 + 2 gives x =
    // 12. It is still on the last point and keeps facing left.
    EXPECT_EQ(At(c), Vector2(12, 2));
    EXPECT_EQ(Side(c), -1);
    EXPECT_EQ(b->weaponState.CurrentState(), WeaponState::None);
}

TEST_F(HandleWeaponTest, FlippingLeftMirrorsTheLayoutOnlyWhenAsked) {
    Weapon* a = MakeWeapon();
    Weapon* b = MakeWeapon();
    holder->AddWeapon(a);
    holder->AddWeapon(b);
    holder->Flip(FacingCharacter::LEFT);
    EXPECT_EQ(a->transform().localPosition(), Vector2(1, 2));
    holder->flipPositionWeapon = true;
    holder->Flip(FacingCharacter::LEFT);
    EXPECT_EQ(a->transform().localPosition(), Vector2(-1, 2));
    EXPECT_EQ(b->transform().localPosition(), Vector2(-2, 2));
    // Turning right brings back the layout's own x of 1, so the mirroring leaves nothing behind.
    holder->Flip(FacingCharacter::RIGHT);
    EXPECT_EQ(a->transform().localPosition(), Vector2(1, 2));
}

}  // namespace
