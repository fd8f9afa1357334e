#pragma once
// The records of the vector-shape particle effects: one slot per particle with its place, turn,
// size and life, and the shape values each particle draws with, made at its emission. A value runs
// from its start at birth to its end at death along a curve.

#include <cstdint>
#include <memory>

#include "engine/AnimationCurve.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/Serialization.h"

namespace ZentrikEngine {

enum class ShapeType { RegularPolygon = 0, Disc = 1 };

// A whole-number range (x low, y high), as bursts, lifetimes and counts are authored.
struct IntRange {
    int x = 0, y = 0;
    // A random integer in [x, y); x when both are equal.
    int Random() const { return Engine::Random::Range(x, y); }
    template <class V>
    void Fields(V& v) {
        v("x", x);
        v("y", y);
    }
};

// One particle's value: start at birth, end at death, shaped by the curve.
struct FloatInstanceData {
    float start = 0, end = 0;
    std::shared_ptr<const Engine::AnimationCurve> curve;
    // n = remaining life / whole life (1 at birth, 0 at death).
    float Evaluate(float n) const {
        float k = curve ? curve->Evaluate(1 - n) : 1 - n;
        return start + (end - start) * std::clamp(k, 0.0f, 1.0f);
    }
};

// An authored value: the ranges its start and end are drawn from, and its curve over life.
struct FloatControllerConfig {
    Engine::Vector2 start{0, 0};
    Engine::Vector2 end{0, 0};
    std::shared_ptr<Engine::AnimationCurve> curve =
        std::make_shared<Engine::AnimationCurve>(Engine::AnimationCurve{{0, 0, 0, 0}, {1, 1, 0, 0}});

    static FloatControllerConfig Value(float v) {
        FloatControllerConfig c;
        c.start = c.end = {v, v};
        return c;
    }
    FloatInstanceData NewData() const {
        return {Engine::Random::Range(start.x, start.y), Engine::Random::Range(end.x, end.y), curve};
    }

    template <class V>
    void Fields(V& v) {
        v("start", start);
        v("end", end);
        if (!curve) curve = std::make_shared<Engine::AnimationCurve>();
        v("curve", *curve);
    }
};

struct ParticleShapeData {
    virtual ~ParticleShapeData() = default;
};
struct DiscData : ParticleShapeData {
    FloatInstanceData radiusData, thicknessData, angleStart, angleEnd;
};
struct RegularPolygonData : ParticleShapeData {
    FloatInstanceData radiusData, thicknessData, sectorCount;
};

struct ParticleInfo {
    uint32_t particleID = 0;
    Engine::Vector3 position;  // added to the effect object's position when drawn
    Engine::Vector3 rotation;  // Euler degrees
    Engine::Vector3 size;      // the shapes use x
    float remainingLifeTime = 0;
    float lifeTime = 0;
    std::shared_ptr<ParticleShapeData> data;
    bool Alive = false;
    bool ValidInfo = false;
};

}  // namespace ZentrikEngine

ENGINE_ENUM_NAMES(ZentrikEngine::ShapeType, "RegularPolygon", "Disc");
