#pragma once
// Loads a home feature's object once its unlock flag is set: the template named by pathResource,
// instantiated under this object, once. The copy stays when the loader is switched off.

#include <string>

#include "engine/Handle.h"
#include "engine/SharedVariable.h"

namespace GRV::Scripts::Core {

class CheckUnlockFeatureLoader : public Engine::Component {
public:
    std::string pathResource;                        // the feature's template
    Engine::BoolVariable* unlock = nullptr;          // the feature's unlock flag
    Engine::Ref<Engine::GameObject> instanceObject;  // the copy, once made

    // Makes the copy when the flag is set and there is none yet.
    void LoadFeature();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::BoolVariable* listened_ = nullptr;
    uint32_t listener_ = 0;
};

}  // namespace GRV::Scripts::Core
