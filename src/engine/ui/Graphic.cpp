/*
 * Gives graphics their RectTransform, added on first use and then cached, and the transform from
 * local space to the screen.
 */
#include "engine/ui/Graphic.h"

#include "engine/GameObject.h"

namespace Engine {

RectTransform& Graphic::rectTransform() {
    if (RectTransform* r = rect_.Get()) return *r;
    RectTransform* r = gameObject().GetOrAddComponent<RectTransform>();
    rect_.Reset(r);
    return *r;
}

Affine2D Graphic::LocalToScreen() const {
    const Transform& t = transform();
    return Affine2D::TRS(t.position(), t.rotation(), t.lossyScale());
}

}  // namespace Engine
