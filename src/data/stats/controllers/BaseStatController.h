#pragma once
// The generic controller of one of a character's own stats. Its total is the sum of every
// contributor of its stat id in the actor's list, capped by the character definition's
// `maxStatConfig` entry of that id, else by the game configuration's; no lower bound.
//
// Prototypes sit on stat definitions; Clone gives a fresh default T (no field is copied) and
// InitData fills it. Subclasses push the total into the actor's components in OnRefreshData.

#include <memory>
#include <optional>
#include <string>

#include "data/config/MaxStatConfig.h"
#include "data/stats/IStatController.h"
#include "engine/Handle.h"

namespace GRV::Scripts::Core {

// The non-template part shared by every character stat controller.
class StatControllerCore : public IStatController {
public:
    Character* mainCharacter() const override;
    void SetMainCharacter(Character* character) override;
    const std::shared_ptr<StatInstance>& dataStatInstance() const override { return dataStatInstance_; }
    void SetDataStatInstance(std::shared_ptr<StatInstance> instance) override {
        dataStatInstance_ = std::move(instance);
    }
    const StatConfig* statConfig() const override { return statConfig_; }
    void SetStatConfig(const StatConfig* config) override { statConfig_ = config; }

    const std::string& StatID() const override;
    // An enemy's stat at its saved stat level; the hero's at its upgrade level with its level-up
    // raises.
    double CurrentStatValue() const override;
    double GetAllValueSameStat() const override;
    void OnRefreshData() override {}
    void InitData(Character* controller, std::shared_ptr<StatInstance> dataInstance,
                  const StatConfig* config) override;

    // The cap of this stat's total; empty when neither table has one.
    std::optional<::GRV::Scripts::Core::MaxStatConfig> MaxStatConfig;

    // No tuning fields: a clone copies nothing.
    template <class V>
    void Fields(V&) {}

protected:
    Engine::Ref<Character> mainCharacter_;
    std::shared_ptr<StatInstance> dataStatInstance_;
    const StatConfig* statConfig_ = nullptr;
};

template <class T>
class BaseStatController : public StatControllerCore {
public:
    std::unique_ptr<IStatController> Clone() const override { return std::make_unique<T>(); }
};

}  // namespace GRV::Scripts::Core
