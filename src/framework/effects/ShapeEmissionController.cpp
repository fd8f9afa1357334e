/*
 * Turns the values a particle was given at birth into the shape for its current age. InitEmission
 * rolls the authored ranges once and stores the result on the particle; DrawShape reads it back on
 * each draw, so a particle shows nothing until the same kind of controller has prepared it. Both
 * draws go through the shared ShapeDraw state and put its matrix and thickness back afterwards.
 */
#include "framework/effects/ShapeEmissionController.h"

#include "engine/GameObject.h"
#include "framework/effects/ShapeFX.h"

namespace ZentrikEngine {

using Engine::ShapeDraw;

ENGINE_REGISTER_TYPE(DiscController);
ENGINE_REGISTER_TYPE(RegularPolygonController);

void ShapeEmissionController::Init(ShapeEffectMain& emitter) {
    mainFX = &emitter;
    // Play sets mainBehavior before it starts the emitter; without one, mainTransform keeps what
    // it had.
    if (ShapeFX* fx = emitter.mainBehavior) Init(fx->transform());
}

void ShapeEmissionController::Init(Engine::Transform& transform) {
    mainTransform = &transform.gameObject();
}

void ShapeEmissionController::PushParticleMatrix(const ParticleInfo& p) const {
    Engine::GameObject* main = mainTransform.Get();
    // Just the object's x and y count, not its depth, turn or scale; with no object the origin is
    // zero. An object at (2, 3) and a particle at (1, 0, 5) give (3, 3, 5).
    Engine::Vector2 origin = main ? main->transform().position() : Engine::Vector2{};
    Engine::Vector3 at{origin.x + p.position.x, origin.y + p.position.y, p.position.z};
    ShapeDraw::PushMatrix();
    ShapeDraw::SetMatrix(ShapeDraw::Matrix() * Engine::Affine2D::TRS3D(at, p.rotation, 1));
}

// ---------------- discs ----------------

void DiscController::InitEmission(ParticleInfo& particle) {
    auto data = std::make_shared<DiscData>();
    data->radiusData = radiusOverLifeTime.NewData();
    data->thicknessData = thicknessOverLifeTime.NewData();
    data->angleEnd = angleEnd.NewData();
    data->angleStart = angleStart.NewData();
    particle.data = std::move(data);
}

void DiscController::DrawShape(const ParticleInfo& p) {
    // Null when the particle has no data, or data made by the other kind of controller; nothing is
    // drawn then.
    auto* data = dynamic_cast<const DiscData*>(p.data.get());
    if (!data) return;
    // With no curve, 1 of 4 seconds left gives n = 0.25, so a radius running from 2 to 6 stands at
    // 5. A zero lifetime counts as n = 0, as at death.
    float n = p.lifeTime > 0 ? p.remainingLifeTime / p.lifeTime : 0;
    float radius = data->radiusData.Evaluate(n), thickness = data->thicknessData.Evaluate(n);
    float a0 = data->angleStart.Evaluate(n) * Engine::Deg2Rad,
          a1 = data->angleEnd.Evaluate(n) * Engine::Deg2Rad;

    float savedThickness = ShapeDraw::thickness;
    ShapeDraw::thickness = thickness;
    ShapeDraw::blendMode = blendMode;  // stays set after the draw
    Engine::DiscColors colors = color;
    float r = radius * p.size.x;  // arcs and rings keep their thickness whatever the size
    bool known = true;
    switch (type) {
        case DiscType::Disc:
        case DiscType::Pie:
        case DiscType::Arc:
        case DiscType::Ring:
            break;
        default:
            known = false;
    }
    if (known) {
        PushParticleMatrix(p);
        switch (type) {
            case DiscType::Disc:
                ShapeDraw::Disc(false, false, r, 0, colors, 0, 0, Engine::ArcEndCap::None);
                break;
            case DiscType::Pie:
                ShapeDraw::Disc(false, true, r, 0, colors, a0, a1, Engine::ArcEndCap::None);
                break;
            case DiscType::Arc:
                ShapeDraw::Disc(true, true, r, thickness, colors, a0, a1, Engine::ArcEndCap::Round);
                break;
            case DiscType::Ring:
                ShapeDraw::Disc(true, false, r, thickness, colors, 0, 0, Engine::ArcEndCap::None);
                break;
        }
        ShapeDraw::PopMatrix();
    }
    ShapeDraw::thickness = savedThickness;
}

// ---------------- regular polygons ----------------

void RegularPolygonController::InitEmission(ParticleInfo& particle) {
    auto data = std::make_shared<RegularPolygonData>();
    data->radiusData = radiusOverLifeTime.NewData();
    data->thicknessData = thicknessOverLifeTime.NewData();
    data->sectorCount = sectorCountOverLifeTime.NewData();
    particle.data = std::move(data);
}

void RegularPolygonController::DrawShape(const ParticleInfo& p) {
    auto* data = dynamic_cast<const RegularPolygonData*>(p.data.get());
    if (!data) return;
    float n = p.lifeTime > 0 ? p.remainingLifeTime / p.lifeTime : 0;
    float radius = data->radiusData.Evaluate(n), thickness = data->thicknessData.Evaluate(n);
    // The cast drops the fraction: with no curve, a count running from 3 to 6 is 4.5 at mid-life
    // and draws 4 sides.
    int sides = int(data->sectorCount.Evaluate(n));
    PushParticleMatrix(p);
    // Size scales the thickness as well as the radius here, so the outline keeps its proportions.
    ShapeDraw::RegularPolygon(sides, radius * p.size.x, thickness * p.size.x, ShapeDraw::color, true, 0, 0);
    ShapeDraw::PopMatrix();
}

}  // namespace ZentrikEngine
