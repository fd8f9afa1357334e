#pragma once
// The small use-item controllers of pickups and rewards: a trial weapon, a character unlock, and the
// timed or one-shot boosts (a run, immortality, a heal, pulling the drops in). Each is chosen by
// "type" in an item's useItemControllers list.

#include <memory>
#include <string>

#include "combat/boosters/BaseUseItemController.h"
#include "engine/Asset.h"
#include "engine/SharedVariable.h"

namespace GRV::Scripts::Core {

// Raises TryWeaponEvent when started.
class TryWeapon : public BaseUseItemController<TryWeapon> {
    ENGINE_SERIALIZABLE(TryWeapon)
public:
    void OnStart() override;
    template <class V>
    void Fields(V& v) {
        BaseUseItemControllerCore::Fields(v);
    }
};

// Unlocks characterID when started, showing the unlocked-character box. The unlock is saved with
// the main record, by whoever saves it next.
class UnlockCharacter : public BaseUseItemController<UnlockCharacter> {
    ENGINE_SERIALIZABLE(UnlockCharacter)
public:
    std::string characterID;

    void OnStart() override;
    std::shared_ptr<IBaseUseItemController> Clone() const override;
    template <class V>
    void Fields(V& v) {
        BaseUseItemControllerCore::Fields(v);
        v("characterID", characterID);
    }
};

// Runs the owner at factorSpeed while it lasts. Two of them at once share the one run switch: the
// first to end switches running off for both.
class BoosterSpeedController : public BaseUseItemController<BoosterSpeedController> {
    ENGINE_SERIALIZABLE(BoosterSpeedController)
public:
    float factorSpeed = 2;

    void OnStart() override;
    void OnDestroy() override;
    std::shared_ptr<IBaseUseItemController> Clone() const override;
    template <class V>
    void Fields(V& v) {
        BaseUseItemControllerCore::Fields(v);
        v("factorSpeed", factorSpeed);
    }
};

// Holds the owner's health immortal while it lasts (one hold of the health's immortality count).
class BoosterImmortalController : public BaseUseItemController<BoosterImmortalController> {
    ENGINE_SERIALIZABLE(BoosterImmortalController)
public:
    // Seconds of immortality a revived hero gets.
    static constexpr float ReviveDuration = 2;

    void OnStart() override;
    void OnDestroy() override;
    template <class V>
    void Fields(V& v) {
        BaseUseItemControllerCore::Fields(v);
    }

    // Gives a just revived hero ReviveDuration seconds of immortality: a Time controller with no
    // item or slot, added to the hero.
    static void GiveAfterRevive(Character& hero);

private:
    bool holding = false;  // this controller holds one count of the immortality now
};

// Heals the owner by hpHeal when started; the owner's extra amount on heals applies.
class BoosterHealHPController : public BaseUseItemController<BoosterHealHPController> {
    ENGINE_SERIALIZABLE(BoosterHealHPController)
public:
    float hpHeal = 5;

    void OnStart() override;
    std::shared_ptr<IBaseUseItemController> Clone() const override;
    template <class V>
    void Fields(V& v) {
        BaseUseItemControllerCore::Fields(v);
        v("hpHeal", hpHeal);
    }
};

// Pulls every drop on the field that allows it to the owner when started; drops that already fly to
// someone keep their course. Cost: one walk of the drops on the field.
class BoosterCollectController : public BaseUseItemController<BoosterCollectController> {
    ENGINE_SERIALIZABLE(BoosterCollectController)
public:
    Engine::AssetRef<Engine::GameObjectCollection> itemDrop;  // the live drops, by asset name

    void OnStart() override;
    std::shared_ptr<IBaseUseItemController> Clone() const override;
    template <class V>
    void Fields(V& v) {
        BaseUseItemControllerCore::Fields(v);
        v("itemDrop", itemDrop);
    }
};

}  // namespace GRV::Scripts::Core
