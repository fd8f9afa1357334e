#pragma once
// Asks for the interface layout of its rectangle to be redone whenever it is switched on or off.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace ZentrikEngine::UI {

class UILayoutRebuild : public Engine::Component {
protected:
    void OnEnable() override { Mark(); }
    void OnDisable() override { Mark(); }

private:
    void Mark() {
        if (auto* rect = GetComponent<Engine::RectTransform>())
            Engine::LayoutRebuilder::MarkLayoutForRebuild(*rect);
    }
};

}  // namespace ZentrikEngine::UI
