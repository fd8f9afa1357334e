#pragma once
// A caster's authored status effect: the effect definition and the controller cast with it (the
// definition's prototype, or one tuned for this caster).

#include <memory>

#include "run/effects/IBaseEffectController.h"

namespace GRV::Scripts::Core {

class EffectItem;

struct EffectInstance {
    const EffectItem* effect = nullptr;
    std::shared_ptr<IBaseEffectController> effectController;

    // Authoring aid: the controller becomes a clone of the definition's prototype, or none without
    // a definition or prototype.
    void ChangeEffectItem();
};

}  // namespace GRV::Scripts::Core
