#pragma once
// The definition of a status effect: the prototype controller casters clone, the tint it puts on
// the affected model while it runs, and its models ("Default": the visual shown on the affected
// actor; "Impact": the burst of an instant death).

#include <memory>

#include "data/items/BaseAbstractItem.h"
#include "run/effects/FillColorInfo.h"
#include "run/effects/IBaseEffectController.h"

namespace GRV::Scripts::Core {

class EffectItem : public BaseAbstractItem {
    ENGINE_SERIALIZABLE(EffectItem)
public:
    bool isFillColor = false;
    FillColorInfo colorFill;
    std::shared_ptr<IBaseEffectController> effectController;  // the prototype

    template <class V>
    void Fields(V& v) {
        BaseAbstractItem::Fields(v);
        v("isFillColor", isFillColor);
        v("colorFill", colorFill);
        v("effectController", effectController);
    }
};

}  // namespace GRV::Scripts::Core
