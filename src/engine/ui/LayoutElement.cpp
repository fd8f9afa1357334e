/*
 * Answers what size an element wants by asking its sources in turn, the first that has an opinion
 * winning. A disabled LayoutElement, LayoutGroup or Text is treated as absent.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

namespace Engine {

namespace {
LayoutElement* ElementOf(const RectTransform& rect) {
    LayoutElement* e = rect.gameObject().GetComponent<LayoutElement>();
    return e && e->enabled() ? e : nullptr;
}
LayoutGroup* GroupOf(const RectTransform& rect) {
    LayoutGroup* g = rect.gameObject().GetComponent<LayoutGroup>();
    return g && g->enabled() ? g : nullptr;
}
}  // namespace

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
    LayoutElement* e = ElementOf(rect);
    return e && e->ignoreLayout;
}

float LayoutUtility::GetMinSize(RectTransform& rect, int axis) {
    if (LayoutElement* e = ElementOf(rect)) {
        float v = axis == 0 ? e->minWidth : e->minHeight;
        // Zero is a real answer and stops the search; only a negative value passes the question
        // on.
        if (v >= 0) return v;
    }
    if (LayoutGroup* g = GroupOf(rect)) return g->MinSize(axis);
    return 0;
}

float LayoutUtility::GetPreferredSize(RectTransform& rect, int axis) {
    // The minimum is a floor for every source: a minimum of 50 with a preferred size of 30 gives
    // 50. A plain text has a preferred size but a minimum of 0.
    float mn = GetMinSize(rect, axis);
    if (LayoutElement* e = ElementOf(rect)) {
        float v = axis == 0 ? e->preferredWidth : e->preferredHeight;
        if (v >= 0) return std::max(mn, v);
    }
    if (LayoutGroup* g = GroupOf(rect)) return std::max(mn, g->PreferredSize(axis));
    if (Text* t = rect.gameObject().GetComponent<Text>(); t && t->enabled())
        return std::max(mn, axis == 0 ? t->preferredWidth() : t->preferredHeight());
    return mn;
}

float LayoutUtility::GetFlexibleSize(RectTransform& rect, int axis) {
    if (LayoutElement* e = ElementOf(rect)) {
        float v = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
        if (v >= 0) return v;
    }
    return 0;
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
    Canvas::LayoutSubtree(rect.gameObject());
}

// The element is not used: the mark goes to the canvas layout as a whole, not to one subtree.
void LayoutRebuilder::MarkLayoutForRebuild(RectTransform&) {
    Canvas::MarkLayoutDirty();
}

}  // namespace Engine
