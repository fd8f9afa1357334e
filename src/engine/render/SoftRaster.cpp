#include "engine/render/SoftRaster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace Engine {

namespace {

struct Registered {
    SDL_Texture* texture;
    SoftRaster::TexturePixels pixels;
};

std::vector<Registered>& Textures() {
    static std::vector<Registered> list;  // a few atlas pages
    return list;
}

// RGBA32 is R, G, B, A in memory: on the little-endian machines we build for, R is the low byte.
static_assert(SDL_BYTEORDER == SDL_LIL_ENDIAN, "RGBA32 words are packed for little-endian machines");
inline uint32_t Pack(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    return r | g << 8 | b << 16 | a << 24;
}

inline uint32_t Div255(uint32_t v) {
    return (v + 1 + (v >> 8)) >> 8;
}

inline void Blend(uint32_t& dst, uint32_t r, uint32_t g, uint32_t b, uint32_t a, ShapeBlendMode mode) {
    uint32_t dr = dst & 0xFF, dg = (dst >> 8) & 0xFF, db = (dst >> 16) & 0xFF, da = dst >> 24;
    switch (mode) {
        case ShapeBlendMode::Opaque:
            dst = Pack(r, g, b, a);
            return;
        case ShapeBlendMode::Additive:
            dst = Pack(std::min(255u, dr + Div255(r * a)), std::min(255u, dg + Div255(g * a)),
                       std::min(255u, db + Div255(b * a)), da);
            return;
        case ShapeBlendMode::Multiplicative:
            dst = Pack(Div255(r * dr), Div255(g * dg), Div255(b * db), da);
            return;
        default: {
            if (a == 255) {
                dst = Pack(r, g, b, 255);
                return;
            }
            if (a == 0) return;
            uint32_t ia = 255 - a;
            dst = Pack(Div255(r * a + dr * ia), Div255(g * a + dg * ia), Div255(b * a + db * ia),
                       a + Div255(da * ia));
            return;
        }
    }
}

// The first pixel whose centre is at or past v, kept within a range any target fits in (a shape far
// off the screen, or a coordinate that is not a number, must not overflow the conversion).
// The ceiling is taken by truncation and a step up (the baseline instruction set has no rounding
// instruction, and this runs twice for every row of every span); within the clamp both agree.
inline int FirstCentre(float v) {
    if (!(v == v)) return 0;
    float c = std::clamp(v - 0.5f, -1e7f, 1e7f);
    int i = int(c);
    return float(i) < c ? i + 1 : i;
}

struct Clip {
    int x0, y0, x1, y1;  // half-open
};

Clip ClipFor(const SDL_Surface& t, const DrawClip& c) {
    Clip r{0, 0, t.w, t.h};
    if (c.w >= 0) {
        r.x0 = std::max(r.x0, c.x);
        r.y0 = std::max(r.y0, c.y);
        r.x1 = std::min(r.x1, c.x + c.w);
        r.y1 = std::min(r.y1, c.y + c.h);
    }
    return r;
}

// Values that vary linearly over a triangle: colour (0..255) and texture coordinates.
struct Attributes {
    float v[6];
};

void Triangle(SDL_Surface& t, const Clip& clip, const SDL_Vertex& A, const SDL_Vertex& B, const SDL_Vertex& C,
              const SoftRaster::TexturePixels* tex, ShapeBlendMode mode) {
    float area = (B.position.x - A.position.x) * (C.position.y - A.position.y) -
                 (C.position.x - A.position.x) * (B.position.y - A.position.y);
    if (!(std::fabs(area) > 1e-6f)) return;
    const SDL_Vertex* v[3] = {&A, &B, &C};
    std::sort(v, v + 3,
              [](const SDL_Vertex* p, const SDL_Vertex* q) { return p->position.y < q->position.y; });
    float y0 = v[0]->position.y, y1 = v[1]->position.y, y2 = v[2]->position.y;
    int row0 = std::max(clip.y0, FirstCentre(y0));
    int row1 = std::min(clip.y1, FirstCentre(y2));
    if (row0 >= row1) return;

    bool flat = !tex && std::memcmp(&A.color, &B.color, sizeof(SDL_Color)) == 0 &&
                std::memcmp(&A.color, &C.color, sizeof(SDL_Color)) == 0;
    // Gradients of each attribute across the plane of the triangle.
    auto attrs = [](const SDL_Vertex& p) {
        return Attributes{{float(p.color.r), float(p.color.g), float(p.color.b), float(p.color.a),
                           p.tex_coord.x, p.tex_coord.y}};
    };
    Attributes fa = attrs(A), fb = attrs(B), fc = attrs(C), dx{}, dy{};
    int count = tex ? 6 : 4;
    if (!flat)
        for (int k = 0; k < count; ++k) {
            float d1 = fb.v[k] - fa.v[k], d2 = fc.v[k] - fa.v[k];
            dx.v[k] = (d1 * (C.position.y - A.position.y) - d2 * (B.position.y - A.position.y)) / area;
            dy.v[k] = (d2 * (B.position.x - A.position.x) - d1 * (C.position.x - A.position.x)) / area;
        }
    uint32_t fr = A.color.r, fg = A.color.g, fbv = A.color.b, fal = A.color.a;
    uint32_t solid = Pack(fr, fg, fbv, fal);
    bool fill =
        flat && (mode == ShapeBlendMode::Opaque || (mode == ShapeBlendMode::Transparent && fal == 255));

    // Edges as x at a row's centre, stepped by their slope: the long edge v0-v2 and the two short.
    auto slope = [](const SDL_Vertex* p, const SDL_Vertex* q) {
        float d = q->position.y - p->position.y;
        return d == 0 ? 0.0f : (q->position.x - p->position.x) / d;
    };
    float s02 = slope(v[0], v[2]), s01 = slope(v[0], v[1]), s12 = slope(v[1], v[2]);
    // A flat colour over a texture (text): the texel row is found once a row and its columns stepped
    // in 16.16 fixed point when the texture is not turned on the screen.
    bool flatTexture = tex && std::memcmp(&A.color, &B.color, sizeof(SDL_Color)) == 0 &&
                       std::memcmp(&A.color, &C.color, sizeof(SDL_Color)) == 0 &&
                       std::fabs(dx.v[5] * float(tex->height)) < 1e-4f;  // under a texel over 10,000 pixels
    auto* base = static_cast<uint8_t*>(t.pixels);
    for (int row = row0; row < row1; ++row) {
        float yc = row + 0.5f;
        float xa = v[0]->position.x + (yc - y0) * s02;
        float xb = yc < y1 ? v[0]->position.x + (yc - y0) * s01 : v[1]->position.x + (yc - y1) * s12;
        float xl = std::min(xa, xb), xr = std::max(xa, xb);
        int px0 = std::max(clip.x0, FirstCentre(xl));
        int px1 = std::min(clip.x1, FirstCentre(xr));
        if (px0 >= px1) continue;
        uint32_t* line = reinterpret_cast<uint32_t*>(base + size_t(row) * size_t(t.pitch));
        if (fill) {
            std::fill(line + px0, line + px1, solid);
            continue;
        }
        if (flat) {
            for (int x = px0; x < px1; ++x) Blend(line[x], fr, fg, fbv, fal, mode);
            continue;
        }
        float ox = px0 + 0.5f - A.position.x, oy = yc - A.position.y;
        if (flatTexture) {
            float u = fa.v[4] + dx.v[4] * ox + dy.v[4] * oy, vv = fa.v[5] + dx.v[5] * ox + dy.v[5] * oy;
            int ty = std::clamp(int(vv * float(tex->height)), 0, tex->height - 1);
            const uint32_t* texRow = tex->argb + size_t(ty) * size_t(tex->pitch);
            const uint16_t* clearRow =
                tex->clearRun ? tex->clearRun + size_t(ty) * size_t(tex->pitch) : nullptr;
            int64_t fu = int64_t(u * float(tex->width) * 65536.0f);
            int64_t du = int64_t(dx.v[4] * float(tex->width) * 65536.0f);
            int maxX = tex->width - 1;
            for (int x = px0; x < px1; ++x, fu += du) {
                int tx = std::clamp(int(fu >> 16), 0, maxX);
                uint32_t texel = texRow[tx];
                uint32_t ta = texel >> 24;
                if (ta == 0) {
                    // Past a run of transparent texels at once: to the first pixel whose texel is
                    // beyond it, as stepping one pixel at a time would reach it.
                    int run = clearRow && du > 0 && fu >> 16 == tx ? clearRow[tx] : 0;
                    if (run > 1) {
                        int64_t steps = ((int64_t(tx + run) << 16) - fu + du - 1) / du;
                        x += int(std::min<int64_t>(steps, px1 - x)) - 1;
                        fu += (steps - 1) * du;
                    }
                    continue;
                }
                if (fal == 255 && mode == ShapeBlendMode::Transparent && (texel & 0xFFFFFF) == 0xFFFFFF) {
                    if (ta == 255)
                        line[x] = solid;  // the inside of a white glyph in an opaque colour
                    else
                        Blend(line[x], fr, fg, fbv, ta,
                              mode);  // its edge: white texels leave the colour as it is
                    continue;
                }
                Blend(line[x], Div255(fr * ((texel >> 16) & 0xFF)), Div255(fg * ((texel >> 8) & 0xFF)),
                      Div255(fbv * (texel & 0xFF)), Div255(fal * ta), mode);
            }
            continue;
        }
        // The attributes at the first pixel centre, then stepped along the span.
        Attributes cur;
        for (int k = 0; k < count; ++k) cur.v[k] = fa.v[k] + dx.v[k] * ox + dy.v[k] * oy;
        for (int x = px0; x < px1; ++x) {
            auto ch = [&](int k) { return uint32_t(std::clamp(cur.v[k], 0.0f, 255.0f) + 0.5f); };
            uint32_t r = ch(0), g = ch(1), b = ch(2), a = ch(3);
            if (tex) {
                int tx = std::clamp(int(cur.v[4] * float(tex->width)), 0, tex->width - 1);
                int ty = std::clamp(int(cur.v[5] * float(tex->height)), 0, tex->height - 1);
                uint32_t texel = tex->argb[size_t(ty) * size_t(tex->pitch) + size_t(tx)];
                r = Div255(r * ((texel >> 16) & 0xFF));
                g = Div255(g * ((texel >> 8) & 0xFF));
                b = Div255(b * (texel & 0xFF));
                a = Div255(a * (texel >> 24));
            }
            Blend(line[x], r, g, b, a, mode);
            for (int k = 0; k < count; ++k) cur.v[k] += dx.v[k];
        }
    }
}

// A convex polygon of one colour, one span a row (a fan of triangles would make a span a row for
// every triangle). points are target pixels. The edges are walked in order of their tops, so a row
// tests only the few edges whose rows it lies within, and each of those exactly as a test of every
// edge would.
void ConvexPolygon(SDL_Surface& t, const Clip& clip, const SDL_FPoint* points, int n, SDL_Color color,
                   ShapeBlendMode mode) {
    float top = points[0].y, bottom = points[0].y;
    bool number = true;
    for (int i = 0; i < n; ++i) {
        top = std::min(top, points[i].y);
        bottom = std::max(bottom, points[i].y);
        number = number && points[i].y == points[i].y;
    }
    int row0 = std::max(clip.y0, FirstCentre(top));
    int row1 = std::min(clip.y1, FirstCentre(bottom));
    if (row0 >= row1) return;
    uint32_t solid = Pack(color.r, color.g, color.b, color.a);
    bool fill = mode == ShapeBlendMode::Opaque || (mode == ShapeBlendMode::Transparent && color.a == 255);
    auto* base = static_cast<uint8_t*>(t.pixels);

    // Each edge with the rows it may cross, a row early and late for rounding; the exact test below
    // decides. An edge of a y that is not a number is tested on every row, as it always was.
    struct Edge {
        int first, last, from;
    };
    thread_local std::vector<Edge> edges, active;  // kept: no allocation per frame
    edges.clear();
    active.clear();
    for (int i = 0; i < n; ++i) {
        const SDL_FPoint& p = points[i];
        const SDL_FPoint& q = points[i + 1 == n ? 0 : i + 1];
        if (number && p.y == q.y) continue;  // level: crosses no row's centre
        int first = number ? FirstCentre(std::min(p.y, q.y)) - 1 : row0;
        int last = number ? FirstCentre(std::max(p.y, q.y)) + 1 : row1;
        if (last < row0 || first >= row1) continue;
        edges.push_back({first, last, i});
    }
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.first < b.first; });
    size_t next = 0;
    for (int row = row0; row < row1; ++row) {
        while (next < edges.size() && edges[next].first <= row) active.push_back(edges[next++]);
        float yc = row + 0.5f, xl = 1e30f, xr = -1e30f;
        for (size_t k = 0; k < active.size();) {
            if (active[k].last < row) {
                active[k] = active.back();
                active.pop_back();
                continue;
            }
            int i = active[k++].from;
            const SDL_FPoint& p = points[i];
            const SDL_FPoint& q = points[i + 1 == n ? 0 : i + 1];
            if ((p.y <= yc) == (q.y <= yc)) continue;  // the edge does not cross this row's centre
            float x = p.x + (yc - p.y) * (q.x - p.x) / (q.y - p.y);
            xl = std::min(xl, x);
            xr = std::max(xr, x);
        }
        int px0 = std::max(clip.x0, FirstCentre(xl));
        int px1 = std::min(clip.x1, FirstCentre(xr));
        if (px0 >= px1) continue;
        uint32_t* line = reinterpret_cast<uint32_t*>(base + size_t(row) * size_t(t.pitch));
        if (fill)
            std::fill(line + px0, line + px1, solid);
        else
            for (int x = px0; x < px1; ++x) Blend(line[x], color.r, color.g, color.b, color.a, mode);
    }
}

bool SameColor(const SDL_Vertex& a, const SDL_Vertex& b) {
    return std::memcmp(&a.color, &b.color, sizeof(SDL_Color)) == 0;
}

// How many triangles from index i fan out of one vertex of one colour: (a b c) (a c d) (a d e) ...
int FanLength(const SDL_Vertex* v, const int* idx, int indexCount, int i) {
    int a = idx[i];
    int used = 1;
    while (i + used * 3 + 2 < indexCount) {
        const int* next = idx + i + used * 3;
        const int* prev = next - 3;
        if (next[0] != a || next[1] != prev[2] || !SameColor(v[next[2]], v[a])) break;
        ++used;
    }
    return used;
}

// The outline of the shape a fan of `used` triangles from index i covers: a b c d e, or b c d e
// when the fan closes around a (a centre). False when the fan is not one convex shape of one
// colour, which only then is one span a row.
bool FanOutline(const SDL_Vertex* v, const int* idx, int i, int used, std::vector<SDL_FPoint>& out) {
    int a = idx[i];
    if (!SameColor(v[idx[i + 1]], v[a]) || !SameColor(v[idx[i + 2]], v[a])) return false;
    out.clear();
    bool closed = idx[i + (used - 1) * 3 + 2] == idx[i + 1];
    if (!closed) out.push_back({v[a].position.x, v[a].position.y});
    for (int k = 0; k < used; ++k) {
        const SDL_Vertex& p = v[idx[i + k * 3 + 1]];
        out.push_back({p.position.x, p.position.y});
    }
    if (!closed) {
        const SDL_Vertex& last = v[idx[i + (used - 1) * 3 + 2]];
        out.push_back({last.position.x, last.position.y});
    }
    int n = int(out.size());
    float sign = 0;
    for (int k = 0; k < n; ++k) {
        const SDL_FPoint &p = out[k], &q = out[(k + 1) % n], &r = out[(k + 2) % n];
        float cross = (q.x - p.x) * (r.y - q.y) - (q.y - p.y) * (r.x - q.x);
        if (std::fabs(cross) < 1e-6f) continue;
        if (sign == 0) sign = cross;
        if ((cross > 0) != (sign > 0)) return false;
    }
    return true;
}

// Whether the triangles of indices [from, to) lie wholly above or wholly below the clip's rows (a
// row a side to spare), so that they draw nothing there. A coordinate that is not a number is
// never outside.
bool OutsideRows(const SDL_Vertex* v, const int* idx, int from, int to, const Clip& clip) {
    const float top = float(clip.y0) - 1, bottom = float(clip.y1) + 1;
    bool above = true, below = true;
    for (int k = from; k < to && (above || below); ++k) {
        float y = v[idx[k]].position.y;
        above = above && y < top;
        below = below && y > bottom;
    }
    return above || below;
}
}  // namespace

void SoftRaster::RegisterTexture(SDL_Texture* texture, TexturePixels pixels) {
    ForgetTexture(texture);
    Textures().push_back({texture, pixels});
}

void SoftRaster::ForgetTexture(SDL_Texture* texture) {
    std::erase_if(Textures(), [texture](const Registered& r) { return r.texture == texture; });
}

const SoftRaster::TexturePixels* SoftRaster::Find(SDL_Texture* texture) {
    for (const Registered& r : Textures())
        if (r.texture == texture) return &r.pixels;
    return nullptr;
}

void SoftRaster::Triangles(SDL_Surface& target, const SDL_Vertex* vertices, const int* indices,
                           int indexCount, const TexturePixels* texture, ShapeBlendMode blend,
                           const DrawClip& clip) {
    Clip c = ClipFor(target, clip);
    if (c.x0 >= c.x1 || c.y0 >= c.y1) return;
    thread_local std::vector<SDL_FPoint> outline;  // kept: no allocation per frame
    for (int i = 0; i + 2 < indexCount;) {
        // A fan of one colour is drawn as one convex shape where it is one; a fan or a triangle
        // wholly outside the clip's rows (another band's) is passed over at once.
        int used = texture ? 1 : FanLength(vertices, indices, indexCount, i);
        if (OutsideRows(vertices, indices, i, i + used * 3, c)) {
            i += used * 3;
            continue;
        }
        if (used > 1 && FanOutline(vertices, indices, i, used, outline)) {
            ConvexPolygon(target, c, outline.data(), int(outline.size()), vertices[indices[i]].color, blend);
            i += used * 3;
            continue;
        }
        Triangle(target, c, vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]], texture,
                 blend);
        i += 3;
    }
}

void SoftRaster::FillRect(SDL_Surface& target, int x, int y, int w, int h, SDL_Color color,
                          ShapeBlendMode blend, const DrawClip& clip) {
    Clip c = ClipFor(target, clip);
    int x0 = std::max(c.x0, x), x1 = std::min(c.x1, x + w), y0 = std::max(c.y0, y),
        y1 = std::min(c.y1, y + h);
    if (x0 >= x1 || y0 >= y1) return;
    auto* base = static_cast<uint8_t*>(target.pixels);
    uint32_t solid = Pack(color.r, color.g, color.b, color.a);
    bool fill = blend == ShapeBlendMode::Opaque || (blend == ShapeBlendMode::Transparent && color.a == 255);
    for (int row = y0; row < y1; ++row) {
        uint32_t* line = reinterpret_cast<uint32_t*>(base + size_t(row) * size_t(target.pitch));
        if (fill)
            std::fill(line + x0, line + x1, solid);
        else
            for (int px = x0; px < x1; ++px) Blend(line[px], color.r, color.g, color.b, color.a, blend);
    }
}

}  // namespace Engine
