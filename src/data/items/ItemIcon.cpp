/*
 * Translates an icon's authored data into the sprite the renderer draws, and registers the shared
 * icon asset.
 */
#include "data/items/ItemIcon.h"

namespace Quorvale::Scripts::SoScript {

ENGINE_REGISTER_TYPE(SpriteAsset);

Engine::ShapeSprite ItemIcon::ToShapeSprite() const {
    Engine::ShapeSprite out;
    // There is no default case: a new IconShape needs its own case here, or the sprite keeps its
    // initial shape.
    switch (shape) {
        case IconShape::Circle:
            out.shape = Engine::ShapeKind::Circle;
            break;
        case IconShape::Box:
            out.shape = Engine::ShapeKind::Box;
            break;
        case IconShape::Capsule:
            out.shape = Engine::ShapeKind::Capsule;
            break;
        case IconShape::Triangle:
            out.shape = Engine::ShapeKind::Triangle;
            break;
        case IconShape::Star:
            out.shape = Engine::ShapeKind::Star;
            break;
    }
    // Only a capsule's width shrinks: size 2 gives 1.2 by 2, while the other shapes get 2 by 2.
    out.size = shape == IconShape::Capsule ? Engine::Vector2{size * 0.6f, size} : Engine::Vector2{size, size};
    out.color = color;
    out.glyph = glyph;
    return out;
}

}  // namespace Quorvale::Scripts::SoScript
