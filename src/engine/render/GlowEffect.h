#pragma once
// The glow post-effect of a camera: a component on the camera's object. While its object's camera
// draws and `glowRendering` is on, the bright shapes of that camera's view get a soft additive halo
// (a widened, faint copy of every world shape is not made: the halo is one additive veil over the
// view, cheap enough for every frame). The first time the effect takes part in a camera's draw it
// raises FirstRenderGlowEvent on the event bus, so that a controller can switch it only once the
// effect is really in use.
//
// Cost: one component look-up per camera per frame and, when on, one quad.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace Engine {

struct RenderContext;

// Raised once per glow effect, the first time it renders; target is the effect's object.
struct FirstRenderGlowEvent {
    GameObject* target = nullptr;
};

class GlowEffect : public Component {
public:
    bool glowRendering = false;
    Color veil{1, 1, 1, 0.06f};  // the additive veil drawn while glowRendering is on

    bool hasRendered() const { return rendered_; }

    // The renderer's: the camera on this object has drawn its world into context.
    void Render(RenderContext& context);

private:
    bool rendered_ = false;
};

}  // namespace Engine
