#pragma once
// Tessellation of the engine's 2D shapes into the draw list. Every function takes the map from the
// shape's local space to target pixels and adds triangles to the current draw-list item; the number
// of segments of curves follows their size on screen.

#include <vector>

#include "engine/Math.h"
#include "engine/render/Affine2D.h"
#include "engine/render/DrawList.h"
#include "engine/render/ShapeSprite.h"

namespace Engine {

// The four corner colours of a disc: inner and outer edge, at the start and at the end angle.
struct DiscColors {
    Color innerStart = Color::white(), outerStart = Color::white();
    Color innerEnd = Color::white(), outerEnd = Color::white();
    static DiscColors Flat(Color c) { return {c, c, c, c}; }
};

enum class ArcEndCap { None = 0, Round = 1 };

// How an image is cut when filled: along x, along y, or around its centre.
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };

class ShapeGeometry {
public:
    // Segments for a full circle of this radius in pixels.
    static int CircleSegments(float pixelRadius);

    // A convex polygon given by its corners, filled.
    static void ConvexPolygon(DrawList& list, const Affine2D& m, const Vector2* points, int count,
                              Color color);
    // The band between two radii from angle a0 to a1 (radians, counter-clockwise when a1 > a0);
    // rInner 0 gives a filled sector. Colours run from the start to the end angle.
    static void Annulus(DrawList& list, const Affine2D& m, Vector2 center, float rInner, float rOuter,
                        float a0, float a1, const DiscColors& colors, ArcEndCap caps = ArcEndCap::None);
    // A regular polygon: sides, circumradius, rotation (radians), corner roundness 0..1; hollow with
    // a band of the given thickness centred on the outline.
    static void RegularPolygon(DrawList& list, const Affine2D& m, int sides, float radius, float angle,
                               float roundness, bool hollow, float thickness, Color color);
    // A polyline of the given width (local units), width and colour going from start to end.
    static void Polyline(DrawList& list, const Affine2D& m, const Vector2* points, int count,
                         float widthStart, float widthEnd, Color colorStart, Color colorEnd, bool loop);
    // A data-defined shape of the given size centred on the origin, with its outline.
    static void Shape(DrawList& list, const Affine2D& m, ShapeKind kind, Vector2 size, Color fill,
                      Color outline, float outlineWidth);
    // A shape filling the rectangle [min, min + size], cut by a fill amount (images' Filled type).
    // origin: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial360 0 bottom, 1 right,
    // 2 top, 3 left.
    static void FilledShape(DrawList& list, const Affine2D& m, ShapeKind kind, Vector2 min, Vector2 size,
                            Color color, FillMethod method, int origin, float amount, bool clockwise);

    // The outline of a shape of this size centred on the origin, as convex pieces (a star is ten
    // triangles). Pieces are appended to out, their sizes to counts.
    static void ConvexPieces(ShapeKind kind, Vector2 size, int segments, std::vector<Vector2>& out,
                             std::vector<int>& counts);
};

}  // namespace Engine
