#pragma once
// A screen-space overlay canvas: the root of an interface tree, drawn over the world in the
// letterboxed reference frame of 1920 x 1080. Its rect is the reference frame; its object is placed
// and scaled so that interface world space is screen pixels. Root canvases draw by sorting order
// (then in the order they were enabled); a canvas inside another is part of that one.

#include <vector>

#include "engine/Component.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

class Graphic;
class RenderTarget;

class Canvas : public Component {
public:
    int sortingOrder = 0;

    bool isRootCanvas() const;
    // Screen pixels per reference pixel.
    static float scaleFactor();
    RectTransform& rectTransform();

    static const std::vector<Canvas*>& allCanvases();
    // Lay out every root canvas when anything that decides the layout changed since the last
    // time: the hierarchy, a rect transform, a text, the screen, or a mark below. A still screen
    // costs no walk.
    static void ForceUpdateCanvases();
    // Have the next update lay out again (public layout fields were changed in place).
    static void MarkLayoutDirty();
    // Layout passes run so far (tests and benchmarks).
    static uint64_t LayoutPasses();
    // Lay out one element and everything under it.
    static void LayoutSubtree(GameObject& object);
    // The top-most graphic that catches the pointer at a screen point, or nullptr. Canvas groups
    // that do not block raycasts let the pointer through everything under them; masks cut it.
    static Graphic* RaycastTop(Vector2 screen);
    // Draw every root canvas on the target (the overlay of each frame).
    static void RenderAll(RenderTarget& target);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void PlaceRoot();
};

}  // namespace Engine
