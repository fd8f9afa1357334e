#pragma once
// The red dot on the achievements button: shown while any achievement level waits to be claimed.

#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/SharedVariable.h"

namespace GRV::Scripts::Core {

class DotAchievement : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> dot;
    // The manager's count of claimable levels; when not set, the shared variable by its asset name.
    Engine::IntVariable* achievementAbleClaim = nullptr;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh();
    uint32_t listener_ = 0;
    bool listening_ = false;
};

}  // namespace GRV::Scripts::Core
