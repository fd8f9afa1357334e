#pragma once
// Alpha, interactability and pointer blocking for an element and everything under it.

#include "engine/Component.h"

namespace Engine {

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

// Clips the graphics under it, and the pointer, to its rectangle.
class RectMask2D : public Component {};

}  // namespace Engine
