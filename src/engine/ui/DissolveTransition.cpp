/*
 * Covers its rect with quads, one for each cell whose fixed threshold lies under the cut-off.
 * Thresholds come from hashing column and row, so no state is kept per cell and a cell once shown
 * stays as the cut-off rises.
 */
#include "engine/ui/DissolveTransition.h"

#include <cmath>

namespace Engine {

float DissolveTransition::Threshold(int column, int row) {
    uint32_t h = uint32_t(column) * 73856093u ^ uint32_t(row) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // The half keeps the result strictly inside -1 and 1: a remainder of 0 gives -0.9999 and 9999
    // gives 0.9999.
    return (float(h % 10000) + 0.5f) / 10000.0f * 2 - 1;
}

void DissolveTransition::Populate(UIDrawContext& context) {
    if (cutOff_ <= -1) return;
    Rect r = rectTransform().rect();
    if (r.width <= 0 || r.height <= 0 || cellSize <= 0) return;
    SDL_Color c = DrawList::ToSdl(FinalColor(context));
    Affine2D m = context.ScreenToPixels() * LocalToScreen();
    context.list->Begin(context.key);
    int columns = int(std::ceil(r.width / cellSize)), rows = int(std::ceil(r.height / cellSize));
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x) {
            if (cutOff_ < 1 && Threshold(x, y) >= cutOff_) continue;
            float x0 = r.x + float(x) * cellSize, y0 = r.y + float(y) * cellSize;
            // Edge cells are cut to the rect: 100 wide with cells of 48 makes three columns, the
            // last 4 wide.
            float x1 = std::min(x0 + cellSize, r.x + r.width), y1 = std::min(y0 + cellSize, r.y + r.height);
            uint32_t a = context.list->Vertex(m.Apply({x0, y0}), c),
                     b = context.list->Vertex(m.Apply({x1, y0}), c),
                     d = context.list->Vertex(m.Apply({x1, y1}), c),
                     e = context.list->Vertex(m.Apply({x0, y1}), c);
            context.list->Quad(a, b, d, e);
        }
}

}  // namespace Engine
