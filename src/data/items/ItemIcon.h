#pragma once
// How a definition is drawn. The game has no image art: icons, actors and drops are simple shapes
// with a colour, a size in world units (or its multiple on the UI) and an optional glyph on top.
// Authored as {"shape": "star", "color": "#FFD447", "size": 0.6, "glyph": "$"}.

#include <string>

#include "engine/Asset.h"
#include "engine/Math.h"
#include "engine/render/ShapeSprite.h"

namespace Quorvale::Scripts::SoScript {

enum class IconShape { Circle = 0, Box = 1, Capsule = 2, Triangle = 3, Star = 4 };

struct ItemIcon {
    IconShape shape = IconShape::Circle;
    Engine::Color color = Engine::Color::white();
    float size = 1;
    std::string glyph;

    bool operator==(const ItemIcon&) const = default;

    // The renderer's picture of this icon (a capsule stands upright, narrower than it is tall).
    Engine::ShapeSprite ToShapeSprite() const;

    template <class V>
    void Fields(V& v) {
        v("shape", shape);
        v("color", color);
        v("size", size);
        v("glyph", glyph);
    }
};

// An icon kept as an asset of its own, so that definitions can share it by reference.
class SpriteAsset : public Engine::Asset {
    ENGINE_SERIALIZABLE(SpriteAsset)
public:
    ItemIcon sprite;

    template <class V>
    void Fields(V& v) {
        v("sprite", sprite);
    }
};

}  // namespace Quorvale::Scripts::SoScript

ENGINE_ENUM_NAMES(Quorvale::Scripts::SoScript::IconShape, "circle", "box", "capsule", "triangle", "star");
