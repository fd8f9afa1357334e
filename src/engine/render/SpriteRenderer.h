#pragma once
// Draws a data-defined shape (ShapeSprite) on its object: colour times the renderer's colour and
// tint, an outline, and an optional glyph over it.

#include "engine/render/Renderer.h"
#include "engine/render/ShapeSprite.h"
#include "engine/render/TextLayout.h"

namespace Engine {

class SpriteRenderer : public Renderer {
public:
    ShapeSprite sprite;
    Color color = Color::white();  // multiplied with the sprite's colours
    bool flipX = false, flipY = false;

    void Render(RenderContext& context) override;
    bool WorldBounds(Vector2& min, Vector2& max) const override;

private:
    TextLayout glyph_;
};

}  // namespace Engine
