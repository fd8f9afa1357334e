#pragma once
// The base of everything the interface draws: a colour, whether it catches the pointer, and the
// tint of a selectable's colour state. Graphics draw in hierarchy order (parents before children,
// siblings in order), so the last drawn is the top-most.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/render/Affine2D.h"
#include "engine/render/DrawList.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

class GlyphAtlas;

struct UIDrawContext {
    DrawList* list = nullptr;
    GlyphAtlas* atlas = nullptr;
    DrawKey key;
    float alpha = 1;         // the product of the canvas groups above
    float screenHeight = 0;  // to turn screen points (y up) into target pixels (y down)
    Affine2D ScreenToPixels() const { return {1, 0, 0, -1, 0, screenHeight}; }
};

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    RectTransform& rectTransform();
    const RectTransform& rectTransform() const { return const_cast<Graphic*>(this)->rectTransform(); }
    // Multiplied into the colour by a selectable's transition.
    Color stateTint() const { return stateTint_; }
    void SetStateTint(Color c) { stateTint_ = c; }
    // color x the state tint x the groups' alpha.
    Color FinalColor(const UIDrawContext& context) const {
        Color c = color * stateTint_;
        c.a *= context.alpha;
        return c;
    }

    virtual void Populate(UIDrawContext& context) = 0;
    // Whether a point of the element's local space catches the pointer (the rect, by default).
    virtual bool HitTest(Vector2 local) const { return rectTransform().rect().Contains(local); }

    // Local space to screen pixels (y up).
    Affine2D LocalToScreen() const;

private:
    mutable Ref<RectTransform> rect_;
    Color stateTint_ = Color::white();
};

}  // namespace Engine
