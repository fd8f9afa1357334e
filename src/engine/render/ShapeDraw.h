#pragma once
// The immediate-mode vector-shape drawer. A ShapeDrawer component is asked, for every camera and
// every frame it is enabled, to draw its shapes; inside a Command for that camera it calls the
// drawing operations below, which place shapes through the current matrix (world units) in the
// drawing style (thickness, blend mode, colour). Shapes draw over the camera's world renderers.
//
// Calls outside an open command draw nothing.

#include <vector>

#include "engine/Component.h"
#include "engine/Serialization.h"
#include "engine/render/Affine2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShapeGeometry.h"

namespace Engine {

class Camera;

class ShapeDraw {
public:
    // The drawing style; it stays as set between calls.
    static inline float thickness = 0.1f;
    static inline ShapeBlendMode blendMode = ShapeBlendMode::Transparent;
    static inline Color color = Color::white();

    // A draw-command scope for a camera: shapes drawn inside it go to that camera's view.
    class Command {
    public:
        explicit Command(const Camera& camera);
        ~Command();
        Command(const Command&) = delete;
        Command& operator=(const Command&) = delete;

    private:
        bool open_ = false;
    };

    static void PushMatrix();
    static void PopMatrix();
    static const Affine2D& Matrix();
    static void SetMatrix(const Affine2D& m);

    // A disc: hollow (a ring or arc of the given thickness centred on the radius) or filled;
    // sector: only from angleStart to angleEnd (radians), else the full circle.
    static void Disc(bool hollow, bool sector, float radius, float thickness, const DiscColors& colors,
                     float angleStart, float angleEnd, ArcEndCap endCaps);
    static void Disc(float radius, Color color) {
        Disc(false, false, radius, 0, DiscColors::Flat(color), 0, 0, ArcEndCap::None);
    }
    static void Pie(float radius, float angleStart, float angleEnd, Color color) {
        Disc(false, true, radius, 0, DiscColors::Flat(color), angleStart, angleEnd, ArcEndCap::None);
    }
    static void Arc(float radius, float thickness, float angleStart, float angleEnd, Color color,
                    ArcEndCap caps = ArcEndCap::Round) {
        Disc(true, true, radius, thickness, DiscColors::Flat(color), angleStart, angleEnd, caps);
    }
    static void Ring(float radius, float thickness, Color color) {
        Disc(true, false, radius, thickness, DiscColors::Flat(color), 0, 0, ArcEndCap::None);
    }
    // A regular polygon with its first corner up, turned by angle (radians).
    static void RegularPolygon(int sides, float radius, float thickness, Color color, bool hollow,
                               float roundness, float angle);

    // The renderer's: open the frame's context for one camera, and close it.
    static void BeginCamera(RenderContext* context);
    static void EndCamera();
};

// A component that draws with ShapeDraw for every camera while it is enabled.
class ShapeDrawer : public Component {
public:
    virtual void DrawShapes(const Camera& camera) = 0;
    static const std::vector<ShapeDrawer*>& allDrawers();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine

ENGINE_ENUM_NAMES(Engine::ShapeBlendMode, "Transparent", "Additive", "Multiplicative", "Opaque");
