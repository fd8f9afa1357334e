/*
 * Turns discs, polygons, lines and data-defined shapes into vertices and triangle indices appended
 * to a DrawList, with points worked out in local space and mapped by the matrix as they are
 * emitted. Filled convex outlines end in one fan emitter, while bands and lines build strips of
 * paired vertices. Data-defined shapes are first split into convex pieces, which a small cache
 * keeps by kind, size and segment count; partial fills clip copies of those pieces before fanning
 * them. The scratch vectors and the cache are shared by the calls, so their contents last only
 * until the next user overwrites them.
 */
#include "engine/render/ShapeGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Engine {

namespace {

// Scratch buffers of the tessellator; the renderer runs on one thread.
std::vector<Vector2> scratchA, scratchB, scratchOuter, scratchInner;

// The points must form a convex polygon in order round its edge, as a fan would spill outside a
// concave one. Fewer than three points add nothing, which lets callers pass the empty result of a
// clip.
void EmitFan(DrawList& list, const Affine2D& m, const Vector2* p, int n, SDL_Color c) {
    if (n < 3) return;
    // Read before any vertex is added, so it is the index the first one gets; the triangles below
    // count from it.
    uint32_t base = list.NextIndex();
    if (n <= 4) {
        for (int i = 0; i < n; ++i) list.Vertex(m.Apply(p[i]), c);
        for (int i = 1; i + 1 < n; ++i) list.Triangle(base, base + uint32_t(i), base + uint32_t(i) + 1);
        return;
    }
    // From the centre: the software rasteriser walks each triangle's bounding box, and thin
    // triangles fanned from a corner would each cover the whole shape's box.
    Vector2 centre;
    for (int i = 0; i < n; ++i) centre += p[i];
    centre = centre / float(n);
    list.Vertex(m.Apply(centre), c);
    for (int i = 0; i < n; ++i) list.Vertex(m.Apply(p[i]), c);
    // The modulo closes the fan: the last triangle ends on the vertex the first one began with.
    // The software rasteriser tells a fan around a centre from one around a corner by that match.
    for (int i = 0; i < n; ++i) list.Triangle(base, base + 1 + uint32_t(i), base + 1 + uint32_t((i + 1) % n));
}

// Keep the part of a convex polygon where dot(normal, p) >= offset.
void ClipHalfPlane(const std::vector<Vector2>& in, std::vector<Vector2>& out, Vector2 normal, float offset) {
    // in and out must be different vectors, since out is emptied before in is read. The offset is
    // a distance when normal has unit length.
    out.clear();
    size_t n = in.size();
    for (size_t i = 0; i < n; ++i) {
        Vector2 a = in[i], b = in[(i + 1) % n];
        float da = Vector2::Dot(normal, a) - offset, db = Vector2::Dot(normal, b) - offset;
        if (da >= 0) out.push_back(a);
        if ((da >= 0) != (db >= 0)) {
            // The signs of da and db differ here, so the divisor is not zero. With da = 3 and db =
            // -1, t is 0.75 and the new point lies three quarters of the way from a to b.
            float t = da / (da - db);
            out.push_back(Vector2::LerpUnclamped(a, b, t));
        }
    }
}

// The distance from the centre to the middle of a side; a square of radius 1 gives about 0.707.
float Apothem(int sides, float radius) {
    return radius * std::cos(PI / float(sides));
}

// Outline points of a rounded regular polygon offset by o from its outline.
void RoundedPolygonOutline(std::vector<Vector2>& out, int sides, float radius, float angle, float roundness,
                           float o, int perCorner) {
    out.clear();
    float a = Apothem(sides, radius);
    // The radius of the corner arcs. At roundness 1 it equals the apothem, the arc centres fall on
    // the polygon's centre and the outline becomes its inscribed circle.
    float rho = std::clamp(roundness, 0.0f, 1.0f) * a;
    // Offsetting moves the sides and the corner radius by the same o, so the arc centres stay put
    // until one of the two is held at zero.
    float ap = std::max(0.0f, a + o);
    float rp = std::max(0.0f, rho + o);
    float cosHalf = std::cos(PI / float(sides));
    // The distance of the arc centres from the middle, chosen so that an arc of radius rp touches
    // both sides at distance ap. A sharp corner with no offset gives d = radius.
    float d = (ap - rp) / cosHalf;
    float step = 2 * PI / float(sides);
    for (int k = 0; k < sides; ++k) {
        float corner = angle + PI / 2 + step * float(k);
        Vector2 c{std::cos(corner) * d, std::sin(corner) * d};
        for (int j = 0; j < perCorner; ++j) {
            float t = perCorner == 1 ? 0.5f : float(j) / float(perCorner - 1);
            // The arc runs between the normals of the two sides that meet at the corner, so it
            // joins them without a kink. A single point goes straight out along the corner's
            // direction.
            float th = corner - step / 2 + step * t;
            out.push_back(c + Vector2{std::cos(th) * rp, std::sin(th) * rp});
        }
    }
}

}  // namespace

// Grows with the square root of the radius: 25 pixels give 5 * 4 + 8 = 28 segments. The lower
// limit of 12 holds up to about 1 pixel, and the upper limit of 96 is reached at 484.
int ShapeGeometry::CircleSegments(float pixelRadius) {
    return std::clamp(int(std::sqrt(std::max(pixelRadius, 0.0f)) * 4.0f) + 8, 12, 96);
}

void ShapeGeometry::ConvexPolygon(DrawList& list, const Affine2D& m, const Vector2* points, int count,
                                  Color color) {
    EmitFan(list, m, points, count, DrawList::ToSdl(color));
}

// A negative inner radius counts as 0, and an empty band or a sweep near zero adds nothing. The
// sweep may have either sign.
void ShapeGeometry::Annulus(DrawList& list, const Affine2D& m, Vector2 center, float rInner, float rOuter,
                            float a0, float a1, const DiscColors& colors, ArcEndCap caps) {
    rInner = std::max(0.0f, rInner);
    if (rOuter <= rInner) return;
    float sweep = a1 - a0;
    if (std::fabs(sweep) < 1e-6f) return;
    float scale = m.ScaleFactor();
    // The full circle's count is scaled by the share of it swept, rounded up: a quarter of a
    // 28-segment circle gets 7. Sweeps beyond a full turn get no more segments than one turn.
    int segs = std::max(1, int(std::ceil(float(CircleSegments(rOuter * scale)) *
                                         std::min(std::fabs(sweep), 2 * PI) / (2 * PI))));
    if (rInner <= 0) {
        // A filled sector: one triangle per segment, each with a centre of its own colour (the
        // software rasteriser mishandles degenerate triangles, so none are made).
        for (int i = 0; i < segs; ++i) {
            float t0 = float(i) / float(segs), t1 = float(i + 1) / float(segs), tm = (t0 + t1) / 2;
            Vector2 d0{std::cos(a0 + sweep * t0), std::sin(a0 + sweep * t0)};
            Vector2 d1{std::cos(a0 + sweep * t1), std::sin(a0 + sweep * t1)};
            uint32_t c = list.Vertex(m.Apply(center),
                                     DrawList::ToSdl(Color::Lerp(colors.innerStart, colors.innerEnd, tm)));
            uint32_t p0 = list.Vertex(m.Apply(center + d0 * rOuter),
                                      DrawList::ToSdl(Color::Lerp(colors.outerStart, colors.outerEnd, t0)));
            uint32_t p1 = list.Vertex(m.Apply(center + d1 * rOuter),
                                      DrawList::ToSdl(Color::Lerp(colors.outerStart, colors.outerEnd, t1)));
            list.Triangle(c, p0, p1);
        }
    } else {
        // Vertices alternate inner and outer, so pair i sits at base + 2i and base + 2i + 1. There
        // is one pair more than there are segments, because the end of a full ring needs its own
        // colours even where it meets the start.
        uint32_t base = list.NextIndex();
        for (int i = 0; i <= segs; ++i) {
            float t = float(i) / float(segs);
            float th = a0 + sweep * t;
            Vector2 dir{std::cos(th), std::sin(th)};
            list.Vertex(m.Apply(center + dir * rInner),
                        DrawList::ToSdl(Color::Lerp(colors.innerStart, colors.innerEnd, t)));
            list.Vertex(m.Apply(center + dir * rOuter),
                        DrawList::ToSdl(Color::Lerp(colors.outerStart, colors.outerEnd, t)));
        }
        for (int i = 0; i < segs; ++i) {
            uint32_t k = base + uint32_t(2 * i);
            // The corners go round the quad: inner and outer of this pair, then outer and inner of
            // the next. The plain index order would cross over.
            list.Quad(k, k + 1, k + 3, k + 2);
        }
    }
    // A filled sector has no band end to round off, so it gets no caps.
    if (caps == ArcEndCap::Round && rInner > 0) {
        // A cap is a half-disc as wide as the band, centred on the middle of its end edge. It
        // meets the band only along that edge, so a translucent colour is not blended twice there.
        // The nested call has inner radius 0 and default caps, so it goes no deeper.
        float capR = (rOuter - rInner) / 2, mid = (rOuter + rInner) / 2;
        auto cap = [&](float th, float from, Color c) {
            Vector2 at = center + Vector2{std::cos(th), std::sin(th)} * mid;
            DiscColors flat = DiscColors::Flat(c);
            Annulus(list, m, at, 0, capR, from, from + PI, flat);
        };
        float dirSign = sweep > 0 ? 1.0f : -1.0f;
        // The start cap faces back along the arc, the end cap forward.
        cap(a0, a0 + (dirSign > 0 ? PI : 0), Color::Lerp(colors.innerStart, colors.outerStart, 0.5f));
        cap(a1, a1 + (dirSign > 0 ? 0 : PI), Color::Lerp(colors.innerEnd, colors.outerEnd, 0.5f));
    }
}

void ShapeGeometry::RegularPolygon(DrawList& list, const Affine2D& m, int sides, float radius, float angle,
                                   float roundness, bool hollow, float thickness, Color color) {
    if (sides < 3 || radius <= 0) return;
    // Points per corner arc: a radius of 100 pixels at roundness 0.5 gives 10 * 0.5 * 2 + 2 = 12.
    // Sharp corners need only one point, while rounded ones get at least the two ends of the arc.
    int perCorner =
        roundness > 0 ? std::clamp(int(std::sqrt(radius * m.ScaleFactor()) * roundness * 2) + 2, 2, 16) : 1;
    SDL_Color c = DrawList::ToSdl(color);
    if (!hollow) {
        RoundedPolygonOutline(scratchOuter, sides, radius, angle, roundness, 0, perCorner);
        EmitFan(list, m, scratchOuter.data(), int(scratchOuter.size()), c);
        return;
    }
    if (thickness <= 0) return;
    // Both outlines use the same sides and perCorner, so point i of one faces point i of the
    // other, and they need separate buffers. When half the thickness exceeds the apothem, the
    // inner outline shrinks to the centre and the band fills the polygon.
    RoundedPolygonOutline(scratchOuter, sides, radius, angle, roundness, thickness / 2, perCorner);
    RoundedPolygonOutline(scratchInner, sides, radius, angle, roundness, -thickness / 2, perCorner);
    uint32_t base = list.NextIndex();
    size_t n = scratchOuter.size();
    for (size_t i = 0; i < n; ++i) {
        list.Vertex(m.Apply(scratchInner[i]), c);
        list.Vertex(m.Apply(scratchOuter[i]), c);
    }
    for (size_t i = 0; i < n; ++i) {
        // The modulo joins the last pair to the first, closing the band without repeating
        // vertices.
        uint32_t k = base + uint32_t(2 * i), next = base + uint32_t(2 * ((i + 1) % n));
        list.Quad(k, k + 1, next + 1, next);
    }
}

// Builds one strip with a pair of vertices per point, set either side along the mitre of the two
// segments that meet there. Fewer than two points draw nothing.
void ShapeGeometry::Polyline(DrawList& list, const Affine2D& m, const Vector2* points, int count,
                             float widthStart, float widthEnd, Color colorStart, Color colorEnd, bool loop) {
    if (count < 2) return;
    scratchA.resize(size_t(count));
    // The points go to pixels before the strip is built, so directions, lengths and widths below
    // are in target space and the vertices are not mapped again.
    for (int i = 0; i < count; ++i) scratchA[size_t(i)] = m.Apply(points[i]);
    float scale = m.ScaleFactor();
    // Length along the line, for the width and colour gradients.
    float total = 0;
    for (int i = 1; i < count; ++i) total += Vector2::Distance(scratchA[size_t(i)], scratchA[size_t(i - 1)]);
    if (loop) total += Vector2::Distance(scratchA.back(), scratchA.front());
    uint32_t base = list.NextIndex();
    // A loop emits its first point a second time at the end, because the gradients are at t = 1
    // there and at t = 0 at the start. On a square of side 10, t runs 0, 0.25, 0.5, 0.75, 1.
    int n = loop ? count + 1 : count;
    float run = 0;
    for (int i = 0; i < n; ++i) {
        int idx = i % count;
        Vector2 p = scratchA[size_t(idx)];
        if (i > 0) run += Vector2::Distance(p, scratchA[size_t((i - 1) % count)]);
        Vector2 prev, next;
        if (loop) {
            prev = scratchA[size_t((idx - 1 + count) % count)];
            next = scratchA[size_t((idx + 1) % count)];
        } else {
            prev = i > 0 ? scratchA[size_t(i - 1)] : p;
            next = i < count - 1 ? scratchA[size_t(i + 1)] : p;
        }
        Vector2 d0 = (p - prev).Normalized(), d1 = (next - p).Normalized();
        // At the ends of an open line prev or next is the point itself, so one direction is zero;
        // it borrows the other and the end is cut square. Repeated points are covered the same
        // way.
        if (d0 == Vector2{}) d0 = d1;
        if (d1 == Vector2{}) d1 = d0;
        Vector2 n0{-d0.y, d0.x}, n1{-d1.y, d1.x};
        Vector2 miter = (n0 + n1).Normalized();
        // The normals cancel when the line doubles straight back, which leaves no mitre direction.
        if (miter == Vector2{}) miter = n1;
        // Dividing by this widens the joint so the segments keep their width: a right-angle turn
        // gives 0.707, hence 1.41 times the half width. The floor of 0.25 stops sharp turns from
        // growing spikes longer than 4 times the half width.
        float cosHalf = std::max(0.25f, Vector2::Dot(miter, n1));
        float t = total > 0 ? run / total : 0;
        float half = Mathf::LerpUnclamped(widthStart, widthEnd, t) * scale / 2 / cosHalf;
        SDL_Color c = DrawList::ToSdl(Color::Lerp(colorStart, colorEnd, t));
        list.Vertex(p + miter * half, c);
        list.Vertex(p - miter * half, c);
    }
    for (int i = 0; i + 1 < n; ++i) {
        uint32_t k = base + uint32_t(2 * i);
        list.Quad(k, k + 1, k + 3, k + 2);
    }
}

// Appends without clearing, so a caller that reuses its vectors must empty them first. The points
// of successive pieces lie end to end, and counts tells where one stops.
void ShapeGeometry::ConvexPieces(ShapeKind kind, Vector2 size, int segments, std::vector<Vector2>& out,
                                 std::vector<int>& counts) {
    float hx = size.x / 2, hy = size.y / 2;
    switch (kind) {
        case ShapeKind::None:
            return;
        case ShapeKind::Box:
            out.insert(out.end(), {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}});
            counts.push_back(4);
            return;
        case ShapeKind::Circle:
            for (int i = 0; i < segments; ++i) {
                float th = 2 * PI * float(i) / float(segments);
                // Separate half sizes make this an ellipse when width and height differ.
                out.push_back({std::cos(th) * hx, std::sin(th) * hy});
            }
            counts.push_back(segments);
            return;
        case ShapeKind::Capsule: {
            // Round ends on the longer axis.
            bool horizontal = hx >= hy;
            float r = horizontal ? hy : hx;
            // How far the round ends' centres lie from the middle. A size of 4 by 2 gives r = 1
            // and half = 1, so the centres are at x = 1 and x = -1.
            float half = (horizontal ? hx : hy) - r;
            int per = std::max(4, segments / 2);
            int before = int(out.size());
            for (int end = 0; end < 2; ++end) {
                Vector2 c =
                    horizontal ? Vector2{end == 0 ? half : -half, 0} : Vector2{0, end == 0 ? half : -half};
                // Both half-turns run counter-clockwise and the second starts on the side where
                // the first stopped, so the long straight sides appear as the edges between them.
                float start = horizontal ? (end == 0 ? -PI / 2 : PI / 2) : (end == 0 ? 0 : PI);
                for (int i = 0; i <= per; ++i) {
                    float th = start + PI * float(i) / float(per);
                    out.push_back(c + Vector2{std::cos(th) * r, std::sin(th) * r});
                }
            }
            counts.push_back(int(out.size()) - before);
            return;
        }
        case ShapeKind::Triangle:
            out.insert(out.end(), {{-hx, -hy}, {hx, -hy}, {0, hy}});
            counts.push_back(3);
            return;
        case ShapeKind::Star: {
            const int points = 5;
            const float inner = 0.45f;
            for (int i = 0; i < points * 2; ++i) {
                float th0 = PI / 2 + PI * float(i) / float(points);
                float th1 = PI / 2 + PI * float(i + 1) / float(points);
                // Even steps go from a tip to a notch and odd ones from a notch to a tip, starting
                // with a tip straight up. The star itself is not convex, so each triangle from the
                // centre is its own piece.
                float r0 = (i % 2 == 0) ? 1.0f : inner, r1 = (i % 2 == 0) ? inner : 1.0f;
                out.push_back({0, 0});
                out.push_back({std::cos(th0) * hx * r0, std::sin(th0) * hy * r0});
                out.push_back({std::cos(th1) * hx * r1, std::sin(th1) * hy * r1});
                counts.push_back(3);
            }
            return;
        }
    }
}

namespace {

// The convex pieces of the shapes drawn lately (whole or cut by a fill), by kind, size and segments:
// most shapes are drawn
// at the same size frame after frame, and their pieces are worked out once (the sines and cosines
// of a circle's segments are most of the cost of drawing it). A slot holds the last shape whose key
// fell in it.
struct PiecesCache {
    struct Slot {
        ShapeKind kind = ShapeKind::None;
        Vector2 size;
        // A fresh slot matches no request, since the callers return early for kind None and their
        // segment counts are at least 12.
        int segments = -1;
        std::vector<Vector2> points;
        std::vector<int> counts;
    };
    static constexpr size_t Slots = 64;
    Slot slots[Slots];

    // The returned reference holds only until another Get lands in the same slot and refills it,
    // so callers finish with the pieces before asking again.
    const Slot& Get(ShapeKind kind, Vector2 size, int segments) {
        uint32_t x, y;
        std::memcpy(&x, &size.x, sizeof x);
        std::memcpy(&y, &size.y, sizeof y);
        uint32_t h =
            (x * 0x9E3779B1u) ^ (y * 0x85EBCA77u) ^ (uint32_t(segments) * 0xC2B2AE3Du) ^ uint32_t(kind);
        // Modulo 64 alone sees just the lowest six bits. The bits of a size such as 1.25 end in 21
        // zeros, and so does its product, so the fold brings higher bits into the choice.
        Slot& s = slots[(h ^ h >> 16) % Slots];
        // Sizes compare as bits, so a size that is not a number still finds its own slot.
        if (s.kind != kind || s.segments != segments || std::memcmp(&s.size, &size, sizeof size) != 0) {
            s.kind = kind;
            s.size = size;
            s.segments = segments;
            // Clearing keeps the vectors' memory, so a refill allocates only when the new shape
            // needs more room.
            s.points.clear();
            s.counts.clear();
            ShapeGeometry::ConvexPieces(kind, size, segments, s.points, s.counts);
        }
        return s;
    }
};

PiecesCache piecesCache;

}  // namespace

void ShapeGeometry::Shape(DrawList& list, const Affine2D& m, ShapeKind kind, Vector2 size, Color fill,
                          Color outline, float outlineWidth) {
    if (kind == ShapeKind::None) return;
    // The count depends on the size on screen, so zooming can change the cache key even though the
    // cached points are in local units.
    int segments = CircleSegments(std::max(size.x, size.y) / 2 * m.ScaleFactor());
    auto draw = [&](Vector2 s, Color c) {
        const PiecesCache::Slot& pieces = piecesCache.Get(kind, s, segments);
        SDL_Color sc = DrawList::ToSdl(c);
        size_t at = 0;
        for (int n : pieces.counts) {
            EmitFan(list, m, pieces.points.data() + at, n, sc);
            at += size_t(n);
        }
    };
    // The outline is a whole larger shape, not a band, so the fill has to be drawn after it. A
    // size of 1 with an outline of 0.1 gives 1.2, which is 0.1 on each side.
    if (outlineWidth > 0 && outline.a > 0) draw(size + Vector2{outlineWidth, outlineWidth} * 2, outline);
    draw(size, fill);
}

void ShapeGeometry::FilledShape(DrawList& list, const Affine2D& m, ShapeKind kind, Vector2 min, Vector2 size,
                                Color color, FillMethod method, int origin, float amount, bool clockwise) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    // Sizes of zero or less are turned away here, which also keeps the divisions by hx and hy
    // below from dividing by zero.
    if (kind == ShapeKind::None || amount <= 0 || size.x <= 0 || size.y <= 0) return;
    Vector2 center = min + size / 2;
    Affine2D toRect = m * Affine2D::Translate(center);
    if (amount >= 1) return Shape(list, toRect, kind, size, color, color, 0);

    int segments = CircleSegments(std::max(size.x, size.y) / 2 * m.ScaleFactor());
    // This reference stays valid to the end, as nothing after it calls Get again.
    const PiecesCache::Slot& whole = piecesCache.Get(kind, size, segments);
    SDL_Color sc = DrawList::ToSdl(color);
    float hx = size.x / 2, hy = size.y / 2;

    // The cut regions, as lists of half-planes (normal, offset) in the rect's centred space. Radial
    // fills are cut in the rect's normalised space (a square), as wedges of at most 90 degrees.
    struct Plane {
        Vector2 n;
        float d;
    };
    Plane planes[16][2];
    int regionCount = 0, planesPer = 1;
    bool normalised = false;
    if (method == FillMethod::Horizontal) {
        float edge = -hx + size.x * amount;
        // Keeping x <= edge is written as -x >= -edge to suit the clipper. For a width of 10 and
        // an amount of 0.3, origin 0 keeps x <= -2 and origin 1 keeps x >= 2.
        planes[0][0] = origin == 1 ? Plane{{1, 0}, hx - size.x * amount} : Plane{{-1, 0}, -edge};
        regionCount = 1;
    } else if (method == FillMethod::Vertical) {
        float edge = -hy + size.y * amount;
        planes[0][0] = origin == 1 ? Plane{{0, 1}, hy - size.y * amount} : Plane{{0, -1}, -edge};
        regionCount = 1;
    } else {
        normalised = true;
        planesPer = 2;
        static const float starts[4] = {-PI / 2, 0, PI / 2, PI};
        float start = starts[std::clamp(origin, 0, 3)];
        float sweep = 2 * PI * amount * (clockwise ? -1.0f : 1.0f);
        // Two half-planes can only cut out a wedge narrower than a half-turn, so the sweep is
        // split. An amount of 0.6 sweeps 216 degrees and becomes three wedges of 72.
        int pieces = int(std::ceil(std::fabs(sweep) / (PI / 2)));
        for (int i = 0; i < pieces && regionCount < 16; ++i) {
            float t0 = start + sweep * float(i) / float(pieces),
                  t1 = start + sweep * float(i + 1) / float(pieces);
            // A clockwise sweep runs downwards, and the planes below need t0 to be the smaller
            // angle or they would keep the opposite wedge.
            if (t1 < t0) std::swap(t0, t1);
            // Left of the ray at t0 and right of the ray at t1.
            planes[regionCount][0] = {{-std::sin(t0), std::cos(t0)}, 0};
            planes[regionCount][1] = {{std::sin(t1), -std::cos(t1)}, 0};
            ++regionCount;
        }
    }

    size_t at = 0;
    for (int count : whole.counts) {
        for (int r = 0; r < regionCount; ++r) {
            // Every region starts from a new copy of the uncut piece, as clipping consumes the
            // copy and the cached points must stay whole.
            scratchA.assign(whole.points.begin() + long(at), whole.points.begin() + long(at) + count);
            if (normalised)
                for (auto& p : scratchA) p = {p.x / hx, p.y / hy};
            for (int k = 0; k < planesPer; ++k) {
                ClipHalfPlane(scratchA, scratchB, planes[r][k].n, planes[r][k].d);
                // The result becomes the input of the next cut, and after the last one it is in
                // scratchA, where the code below expects it.
                scratchA.swap(scratchB);
            }
            if (normalised)
                for (auto& p : scratchA) p = {p.x * hx, p.y * hy};
            // A piece that lies outside the region has been clipped to nothing, and the fan adds
            // nothing for it.
            EmitFan(list, toRect, scratchA.data(), int(scratchA.size()), sc);
        }
        at += size_t(count);
    }
}

}  // namespace Engine
