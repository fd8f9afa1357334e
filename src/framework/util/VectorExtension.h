#pragma once
// 2D vector turns and headings, and colour alpha.

#include <cmath>
#include <optional>
#include <string>

#include "engine/Math.h"
#include "engine/render/ShapeSprite.h"

class VectorExtension {
public:
    // v turned counter-clockwise by degrees.
    static Engine::Vector2 Rotate(Engine::Vector2 v, float degrees) {
        float r = degrees * Engine::Deg2Rad, c = std::cos(r), s = std::sin(r);
        return {v.x * c - v.y * s, v.x * s + v.y * c};
    }
    // Heading in degrees clockwise from up: up 0, right 90, down 180, left 270.
    static float Angle(Engine::Vector2 v) {
        float degrees = std::atan2(v.x, v.y) * Engine::Rad2Deg;
        return v.x < 0 ? degrees + 360 : degrees;
    }
};

class ColorExtension {
public:
    static Engine::Color setAlpha(Engine::Color color, float a) { return color.WithAlpha(a); }
};

class SpriteExtends {
public:
    // No sprite is ever found by name this way; sprites come from their assets.
    static std::optional<Engine::ShapeSprite> loadSprite(const std::string&) { return std::nullopt; }
};
