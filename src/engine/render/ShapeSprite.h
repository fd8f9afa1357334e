#pragma once
// A data-defined picture in place of image art: a shape with colour and outline and an optional
// glyph (a character drawn over it). Actors, drops, projectiles and icons are drawn from these.

#include <string>

#include "engine/Math.h"
#include "engine/Serialization.h"

namespace Engine {

enum class ShapeKind { None = 0, Box = 1, Circle = 2, Capsule = 3, Triangle = 4, Star = 5 };

struct ShapeSprite {
    ShapeKind shape = ShapeKind::Box;
    Vector2 size{1, 1};  // world units for sprites; a fraction of the rect for images
    Color color = Color::white();
    Color outlineColor = Color::black();
    float outlineWidth = 0;  // in the units of size
    std::string glyph;       // UTF-8, usually one character
    Color glyphColor = Color::white();
    float glyphScale = 0.7f;  // glyph height as a share of the shape's height

    template <class V>
    void Fields(V& v) {
        v("shape", shape);
        v("size", size);
        v("color", color);
        v("outlineColor", outlineColor);
        v("outlineWidth", outlineWidth);
        v("glyph", glyph);
        v("glyphColor", glyphColor);
        v("glyphScale", glyphScale);
    }
};

}  // namespace Engine

ENGINE_ENUM_NAMES(Engine::ShapeKind, "None", "Box", "Circle", "Capsule", "Triangle", "Star");
