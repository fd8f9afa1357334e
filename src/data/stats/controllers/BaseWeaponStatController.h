#pragma once
// The generic controller of one of a weapon's own stats. Its total is the owner's capped total of
// the same stat id plus the weapon's own contributors, with no cap of its own: a weapon damage of
// 10 on a hero of damage 30 gives 40, above any character cap.

#include <memory>
#include <string>

#include "data/stats/IWeaponStatController.h"
#include "engine/Handle.h"

namespace GRV::Scripts::Core {

class WeaponStatControllerCore : public IWeaponStatController {
public:
    Character* mainCharacter() const override;
    void SetMainCharacter(Character* character) override;
    Weapon* MainWeapon() const override;
    void SetMainWeapon(Weapon* weapon) override;
    const std::shared_ptr<WeaponStatInstance>& dataStatInstance() const override { return dataStatInstance_; }
    void SetDataStatInstance(std::shared_ptr<WeaponStatInstance> instance) override {
        dataStatInstance_ = std::move(instance);
    }
    const WeaponStatConfig* statConfig() const override { return statConfig_; }
    void SetStatConfig(const WeaponStatConfig* config) override { statConfig_ = config; }

    const std::string& StatID() const override;
    double CurrentStatValue() const override;
    // The total of the owner's own controller of this id; 0 when the owner has none.
    virtual double GetAllValueMainCharacterStat() const;
    // The weapon's own contributors of this id.
    virtual double GetAllValueSelfStat() const;
    double GetAllValueSameStat() const override;
    void OnRefreshData() override {}
    void InitData(Character* controller, Weapon* weapon, std::shared_ptr<WeaponStatInstance> dataInstance,
                  const WeaponStatConfig* config) override;

    template <class V>
    void Fields(V&) {}

protected:
    Engine::Ref<Character> mainCharacter_;
    Engine::Ref<Weapon> mainWeapon_;
    std::shared_ptr<WeaponStatInstance> dataStatInstance_;
    const WeaponStatConfig* statConfig_ = nullptr;
};

template <class T>
class BaseWeaponStatController : public WeaponStatControllerCore {
public:
    std::unique_ptr<IWeaponStatController> Clone() const override { return std::make_unique<T>(); }
};

}  // namespace GRV::Scripts::Core
