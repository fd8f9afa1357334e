/*
 * Immediate-mode shapes for one camera at a time. RenderTarget::Render calls BeginCamera, runs the
 * enabled drawers and then calls EndCamera; shape calls add geometry only while a Command for that
 * same camera is open. Context, matrix and stack are shared by all drawers, so a matrix change
 * lasts until it is undone or the next BeginCamera resets it.
 */
#include "engine/render/ShapeDraw.h"

#include <algorithm>

#include "engine/render/Camera.h"

namespace Engine {

namespace {
RenderContext* context = nullptr;
// A count, so commands can nest: closing an inner one leaves the outer one drawing.
int openCommands = 0;
Affine2D current;
std::vector<Affine2D> stack;

std::vector<ShapeDrawer*>& Drawers() {
    static std::vector<ShapeDrawer*> list;
    return list;
}

bool Ready() {
    return context && openCommands > 0;
}
}  // namespace

ShapeDraw::Command::Command(const Camera& camera) {
    // With another camera, or outside a camera pass, the command stays closed and its destructor
    // must not lower the count.
    if (context && context->camera == &camera) {
        open_ = true;
        ++openCommands;
    }
}

ShapeDraw::Command::~Command() {
    if (open_) --openCommands;
}

void ShapeDraw::PushMatrix() {
    stack.push_back(current);
}
void ShapeDraw::PopMatrix() {
    if (stack.empty()) return;
    current = stack.back();
    stack.pop_back();
}
const Affine2D& ShapeDraw::Matrix() {
    return current;
}
void ShapeDraw::SetMatrix(const Affine2D& m) {
    current = m;
}

void ShapeDraw::Disc(bool hollow, bool sector, float radius, float thickness, const DiscColors& colors,
                     float angleStart, float angleEnd, ArcEndCap endCaps) {
    if (!Ready() || radius <= 0) return;
    float a0 = sector ? angleStart : 0, a1 = sector ? angleEnd : 2 * PI;
    // A ring's thickness straddles its radius: radius 2 and thickness 0.5 span 1.75 to 2.25.
    float rIn = hollow ? radius - thickness / 2 : 0, rOut = hollow ? radius + thickness / 2 : radius;
    context->list->Begin(context->ShapesKey(), nullptr, blendMode);
    ShapeGeometry::Annulus(*context->list, context->worldToPixels * current, {0, 0}, rIn, rOut, a0, a1,
                           colors, hollow && sector ? endCaps : ArcEndCap::None);
}

void ShapeDraw::RegularPolygon(int sides, float radius, float thickness, Color color, bool hollow,
                               float roundness, float angle) {
    if (!Ready()) return;
    context->list->Begin(context->ShapesKey(), nullptr, blendMode);
    ShapeGeometry::RegularPolygon(*context->list, context->worldToPixels * current, sides, radius, angle,
                                  roundness, hollow, thickness, color);
}

void ShapeDraw::BeginCamera(RenderContext* c) {
    // Only the pointer is kept, so the context must outlive the pass.
    context = c;
    openCommands = 0;
    current = {};
    stack.clear();
}

void ShapeDraw::EndCamera() {
    context = nullptr;
    openCommands = 0;
}

const std::vector<ShapeDrawer*>& ShapeDrawer::allDrawers() {
    return Drawers();
}
void ShapeDrawer::OnEnable() {
    Drawers().push_back(this);
}
void ShapeDrawer::OnDisable() {
    std::erase(Drawers(), this);
}

}  // namespace Engine
