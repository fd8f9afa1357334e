#pragma once
// What an element asks of the layout groups that place it: minimum, preferred and flexible sizes
// (a negative value leaves the choice to the element), or to be left out. LayoutUtility reads them,
// falling back on a nested group's own size, then on a text's size, then on 0.

#include "engine/Component.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
};

class LayoutUtility {
public:
    static float GetMinSize(RectTransform& rect, int axis);
    static float GetPreferredSize(RectTransform& rect, int axis);
    static float GetFlexibleSize(RectTransform& rect, int axis);
    static bool IgnoresLayout(const RectTransform& rect);
};

// Layouts are redone with the canvas update after a change; these run them at once for code that
// reads the positions in the same frame, or mark public fields changed in place.
class LayoutRebuilder {
public:
    // Lay out the element and everything under it now.
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
    // Lay it out with the next canvas update (every frame, when something changed).
    static void MarkLayoutForRebuild(RectTransform& rect);
};

}  // namespace Engine
