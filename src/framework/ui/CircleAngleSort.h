#pragma once
// Turns the active children evenly around the circle, in sibling order among the active ones;
// inactive children keep their rotation.

#include "engine/Component.h"
#include "framework/ui/ILayoutGroup.h"

namespace ZentrikEngine::UI {

class CircleAngleSort : public Engine::Component, public ILayoutGroup {
public:
    void Reposition() override;
};

}  // namespace ZentrikEngine::UI
