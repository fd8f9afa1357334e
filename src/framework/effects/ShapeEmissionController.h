#pragma once
// Shape controllers of the vector-shape particle effects: each gives a new particle its own random
// shape values (InitEmission) and draws a particle with them (DrawShape), placed at the effect
// object's position plus the particle's. DiscController draws discs, pies, arcs and rings;
// RegularPolygonController hollow regular polygons. Authored as a polymorphic "type" entry.

#include <memory>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Serialization.h"
#include "engine/Transform.h"
#include "engine/render/ShapeDraw.h"
#include "framework/effects/ShapeParticleData.h"

namespace ZentrikEngine {

class ShapeEffectMain;

class ShapeEmissionController : public Engine::Serializable {
public:
    // The effect object (whose transform places the shapes), set by Init; empty once it is gone.
    Engine::Ref<Engine::GameObject> mainTransform;
    ShapeEffectMain* mainFX = nullptr;  // the emitter, when used by one (it owns this controller)

    virtual void Update(ParticleInfo& particle) = 0;
    virtual void InitEmission(ParticleInfo& particle) = 0;
    // For an emitter: remembers it and takes the transform of its effect.
    virtual void Init(ShapeEffectMain& emitter);
    virtual void Init(Engine::Transform& transform);
    virtual void DrawShape(const ParticleInfo& particle) = 0;

protected:
    // Pushes the drawing matrix placed at the effect's position plus the particle's, turned by its
    // rotation; the caller pops it.
    void PushParticleMatrix(const ParticleInfo& particle) const;
};

class DiscController : public ShapeEmissionController {
    ENGINE_SERIALIZABLE(DiscController)
public:
    enum class DiscType { Disc = 0, Pie = 1, Arc = 2, Ring = 3 };

    // Inner and outer edge colours at the start and at the end angle.
    struct CustomDiscColors {
        Engine::Color innerStart = Engine::Color::white(), outerStart = Engine::Color::white();
        Engine::Color innerEnd = Engine::Color::white(), outerEnd = Engine::Color::white();

        CustomDiscColors() = default;
        CustomDiscColors(Engine::Color c) : innerStart(c), outerStart(c), innerEnd(c), outerEnd(c) {}
        static CustomDiscColors Flat(Engine::Color c) { return CustomDiscColors(c); }
        static CustomDiscColors Radial(Engine::Color inner, Engine::Color outer) {
            return Bilinear(inner, outer, inner, outer);
        }
        static CustomDiscColors Angular(Engine::Color start, Engine::Color end) {
            return Bilinear(start, start, end, end);
        }
        static CustomDiscColors Bilinear(Engine::Color innerStart, Engine::Color outerStart,
                                         Engine::Color innerEnd, Engine::Color outerEnd) {
            CustomDiscColors c;
            c.innerStart = innerStart;
            c.outerStart = outerStart;
            c.innerEnd = innerEnd;
            c.outerEnd = outerEnd;
            return c;
        }
        operator Engine::DiscColors() const { return {innerStart, outerStart, innerEnd, outerEnd}; }

        template <class V>
        void Fields(V& v) {
            v("innerStart", innerStart);
            v("outerStart", outerStart);
            v("innerEnd", innerEnd);
            v("outerEnd", outerEnd);
        }
    };

    DiscType type = DiscType::Disc;
    Engine::ShapeBlendMode blendMode = Engine::ShapeBlendMode(0);
    CustomDiscColors color;
    FloatControllerConfig radiusOverLifeTime = FloatControllerConfig::Value(1);
    FloatControllerConfig thicknessOverLifeTime = FloatControllerConfig::Value(1);
    FloatControllerConfig angleStart = FloatControllerConfig::Value(0);  // degrees
    FloatControllerConfig angleEnd = FloatControllerConfig::Value(30);   // degrees

    template <class V>
    void Fields(V& v) {
        v("type", type);
        v("blendMode", blendMode);
        v("color", color);
        v("radiusOverLifeTime", radiusOverLifeTime);
        v("thicknessOverLifeTime", thicknessOverLifeTime);
        v("angleStart", angleStart);
        v("angleEnd", angleEnd);
    }

    void Update(ParticleInfo& particle) override {}
    void InitEmission(ParticleInfo& particle) override;
    void DrawShape(const ParticleInfo& particle) override;
};

class RegularPolygonController : public ShapeEmissionController {
    ENGINE_SERIALIZABLE(RegularPolygonController)
public:
    FloatControllerConfig sectorCountOverLifeTime = FloatControllerConfig::Value(3);
    FloatControllerConfig radiusOverLifeTime = FloatControllerConfig::Value(1);
    FloatControllerConfig thicknessOverLifeTime = FloatControllerConfig::Value(1);

    template <class V>
    void Fields(V& v) {
        v("sectorCountOverLifeTime", sectorCountOverLifeTime);
        v("radiusOverLifeTime", radiusOverLifeTime);
        v("thicknessOverLifeTime", thicknessOverLifeTime);
    }

    void Update(ParticleInfo& particle) override {}
    void InitEmission(ParticleInfo& particle) override;
    void DrawShape(const ParticleInfo& particle) override;
};

}  // namespace ZentrikEngine

ENGINE_ENUM_NAMES(ZentrikEngine::DiscController::DiscType, "Disc", "Pie", "Arc", "Ring");
