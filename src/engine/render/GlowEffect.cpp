/*
 * Adds one additive quad over the camera's view while glowRendering is on, and raises
 * FirstRenderGlowEvent on the first Render call, even if the glow is off.
 */
#include "engine/render/GlowEffect.h"

#include "engine/EventBus.h"
#include "engine/render/Renderer.h"

namespace Engine {

void GlowEffect::Render(RenderContext& context) {
    if (glowRendering && context.list) {
        // Drawn over the camera's shapes, in world pixels of its view.
        Vector2 a = context.worldToPixels.Apply(context.viewMin),
                b = context.worldToPixels.Apply(context.viewMax);
        // Camera 1 gets pass 7, so the veil sorts after items in passes 4 to 6.
        context.list->Begin({context.cameraIndex * 4 + 3, 0, 0}, nullptr, ShapeBlendMode::Additive);
        SDL_Color c = DrawList::ToSdl(veil);
        uint32_t i0 = context.list->Vertex({a.x, a.y}, c), i1 = context.list->Vertex({b.x, a.y}, c),
                 i2 = context.list->Vertex({b.x, b.y}, c), i3 = context.list->Vertex({a.x, b.y}, c);
        context.list->Quad(i0, i1, i2, i3);
    }
    if (!rendered_) {
        // Set before the event, so a handler that leads back here cannot raise it twice.
        rendered_ = true;
        EventBus::Trigger(FirstRenderGlowEvent{&gameObject()});
    }
}

}  // namespace Engine
