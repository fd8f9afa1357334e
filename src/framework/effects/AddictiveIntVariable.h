#pragma once

#include "engine/Asset.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/SharedVariable.h"

namespace ZentrikEngine {

// While enabled adds addValue to a shared int, and takes it off again when disabled: several of
// these on one variable count how many of them are enabled.
class AddictiveIntVariable : public Engine::Component {
public:
    Engine::AssetRef<Engine::IntVariable> value;
    int addValue = 1;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // What this component added, so a change of value or addValue while enabled takes off exactly
    // what was put on.
    Engine::AssetRef<Engine::IntVariable> added_;
    int addedValue_ = 0;
};

}  // namespace ZentrikEngine
