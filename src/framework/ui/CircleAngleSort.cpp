#include "framework/ui/CircleAngleSort.h"

#include "engine/GameObject.h"

namespace ZentrikEngine::UI {

void CircleAngleSort::Reposition() {
    const Engine::GameObject& self = gameObject();
    int active = 0;
    for (size_t i = 0; i < self.childCount(); ++i) active += self.GetChild(i)->activeSelf();
    if (active == 0) return;
    // Placing by position among the active ones: indexing by sibling while dividing by the active
    // count would put the last active child on top of the first.
    int slot = 0;
    for (size_t i = 0; i < self.childCount(); ++i) {
        Engine::GameObject* child = self.GetChild(i);
        if (!child->activeSelf()) continue;
        child->transform().SetLocalRotation(360.0f / float(active) * float(slot++));
    }
}

}  // namespace ZentrikEngine::UI
