#pragma once
// Keeps the application's target frame rate at 300 while enabled, setting it again whenever the
// shared performance booster value changes.

#include "engine/Asset.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/SharedVariable.h"

namespace ZentrikEngine {

class FrameRateController : public Engine::Component {
public:
    static constexpr int TargetFrameRate = 300;
    Engine::AssetRef<Engine::IntVariable> boosterPerformance;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply();
    Engine::AssetRef<Engine::IntVariable> listened_;
    Engine::IntVariable::ListenerId listener_ = 0;
};

}  // namespace ZentrikEngine
