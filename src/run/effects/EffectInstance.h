#pragma once
// A caster's authored status effect: the effect definition and the controller cast with it (the
// definition's prototype, or one tuned for this caster).
//
// In data: {"effect": "<effect definition's asset name>", "effectController": {"type": ...}}. Without
// a tuned controller the definition's own prototype is the one cast.

#include <memory>
#include <type_traits>

#include "engine/Asset.h"
#include "run/effects/EffectItem.h"
#include "run/effects/IBaseEffectController.h"

namespace GRV::Scripts::Core {

struct EffectInstance {
    const EffectItem* effect = nullptr;
    std::shared_ptr<IBaseEffectController> effectController;

    // Authoring aid: the controller becomes a clone of the definition's prototype, or none without
    // a definition or prototype.
    void ChangeEffectItem();

    template <class V>
    void Fields(V& v) {
        // The definition is named by its asset; a name that finds no effect definition is reported
        // and leaves none.
        Engine::AssetRef<EffectItem> definition(const_cast<EffectItem*>(effect));
        v("effect", definition);
        v("effectController", effectController);
        if constexpr (std::is_same_v<V, Engine::FieldReader>) {
            effect = definition.Get();
            if (!effectController && effect) effectController = effect->effectController;
        }
    }
};

}  // namespace GRV::Scripts::Core
