/*
 * Lays out, draws and hit-tests the interface trees under the enabled canvases. CollectRoots
 * rebuilds the sorted list of root canvases; ForceUpdateCanvases places each root and walks its
 * tree, but only when the remembered layout state differs. RenderAll runs that update and then
 * draws the roots in order, while RaycastTop walks the same trees backwards so that the last thing
 * drawn is hit first. RaycastTop does not lay out, so it works with the positions left by earlier
 * layout.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTarget.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"

namespace Engine {

namespace {

std::vector<Canvas*>& Canvases() {
    static std::vector<Canvas*> list;
    return list;
}
std::vector<Canvas*> roots;  // scratch: root canvases in drawing order

// What the last layout pass saw; a pass is needed again when any of it changed.
struct LayoutState {
    // Starts true so the first update lays out whatever the other fields hold.
    bool dirty = true;
    uint64_t hierarchy = 0;
    uint64_t releases = 0;
    ScreenRect viewport;
    float scale = 0;
    uint64_t passes = 0;
};
LayoutState& Layout() {
    static LayoutState state;
    return state;
}

void CollectRoots() {
    roots.clear();
    for (Canvas* c : Canvases())
        if (c->isRootCanvas()) roots.push_back(c);
    // A stable insertion sort: few canvases, and std::stable_sort would allocate every frame.
    for (size_t i = 1; i < roots.size(); ++i)
        for (size_t j = i; j > 0 && roots[j]->sortingOrder < roots[j - 1]->sortingOrder; --j)
            std::swap(roots[j], roots[j - 1]);
}

// A node's own group runs before its children are visited, so whatever it sets on them is in place
// when they sync.
void LayoutNode(GameObject& node) {
    if (!node.activeInHierarchy() || node.IsBeingDestroyed()) return;
    if (RectTransform* r = node.GetComponent<RectTransform>()) r->Sync();
    if (LayoutGroup* g = node.GetComponent<LayoutGroup>(); g && g->isActiveAndEnabled()) g->SetLayout();
    for (size_t i = 0; i < node.childCount(); ++i) LayoutNode(*node.GetChild(i));
}

// A negative width means no clip, so the other one wins. Rectangles that do not meet give width 0,
// as x 0 to 10 with 20 to 30 does, because a negative width would read as no clip.
DrawClip Intersect(const DrawClip& a, const DrawClip& b) {
    if (a.w < 0) return b;
    if (b.w < 0) return a;
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// The mask's rectangle in screen pixels (y up) as min and max.
void MaskBounds(GameObject& node, Vector2& mn, Vector2& mx) {
    Vector2 c[4];
    node.GetComponent<RectTransform>()->GetWorldCorners(c);
    // A rotated mask clips to the upright box around its four corners.
    mn = mx = c[0];
    for (auto& p : c) {
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
        mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
    }
}

void DrawNode(GameObject& node, UIDrawContext& ctx, float alpha) {
    if (!node.activeInHierarchy() || node.IsBeingDestroyed()) return;
    DrawClip saved = ctx.list->clip();
    bool masked = false;
    // Groups and masks are read in a loop of their own, so they apply to this node's graphics
    // whatever order the components are in.
    for (size_t i = 0; i < node.componentCount(); ++i) {
        Component* c = node.GetComponentAt(i);
        if (!c->isActiveAndEnabled()) continue;
        if (auto* g = dynamic_cast<CanvasGroup*>(c)) {
            alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
        } else if (dynamic_cast<RectMask2D*>(c) && node.GetComponent<RectTransform>()) {
            Vector2 mn, mx;
            MaskBounds(node, mn, mx);
            // Clips count y down from the top: a mask from y 100 to 300 on a screen 1080 high
            // starts at 780 and is 200 high.
            DrawClip m{int(std::floor(mn.x)), int(std::floor(ctx.screenHeight - mx.y)),
                       int(std::ceil(mx.x - mn.x)), int(std::ceil(mx.y - mn.y))};
            ctx.list->SetClip(Intersect(saved, m));
            masked = true;
        }
    }
    if (alpha > 0) {
        ctx.alpha = alpha;
        for (size_t i = 0; i < node.componentCount(); ++i)
            if (auto* g = dynamic_cast<Graphic*>(node.GetComponentAt(i)); g && g->isActiveAndEnabled())
                g->Populate(ctx);
        for (size_t i = 0; i < node.childCount(); ++i) DrawNode(*node.GetChild(i), ctx, alpha);
    }
    // Siblings drawn next must not inherit this mask.
    if (masked) ctx.list->SetClip(saved);
}

// Reverse of DrawNode: later children before earlier ones, children before the node's own
// graphics, so the first hit is the top-most. A group that does not block raycasts, or a mask that
// misses the point, ends the search for the whole subtree.
Graphic* RaycastNode(GameObject& node, Vector2 screen) {
    if (!node.activeInHierarchy() || node.IsBeingDestroyed()) return nullptr;
    for (size_t i = 0; i < node.componentCount(); ++i) {
        Component* c = node.GetComponentAt(i);
        if (!c->isActiveAndEnabled()) continue;
        if (auto* g = dynamic_cast<CanvasGroup*>(c); g && !g->blocksRaycasts) return nullptr;
        if (dynamic_cast<RectMask2D*>(c) && node.GetComponent<RectTransform>()) {
            Vector2 mn, mx;
            MaskBounds(node, mn, mx);
            if (screen.x < mn.x || screen.x > mx.x || screen.y < mn.y || screen.y > mx.y) return nullptr;
        }
    }
    for (size_t i = node.childCount(); i-- > 0;)
        if (Graphic* hit = RaycastNode(*node.GetChild(i), screen)) return hit;
    for (size_t i = node.componentCount(); i-- > 0;) {
        auto* g = dynamic_cast<Graphic*>(node.GetComponentAt(i));
        if (!g || !g->isActiveAndEnabled() || !g->raycastTarget) continue;
        Vector2 s = node.transform().lossyScale();
        // A scale this close to zero cannot be usefully inverted to bring the point into local
        // space.
        if (std::fabs(s.x) < 1e-9f || std::fabs(s.y) < 1e-9f) continue;
        if (g->HitTest(node.transform().InverseTransformPoint(screen))) return g;
    }
    return nullptr;
}

}  // namespace

bool Canvas::isRootCanvas() const {
    GameObject* p = gameObject().parent();
    return !p || !p->GetComponentInParent<Canvas>();
}

float Canvas::scaleFactor() {
    return Graphics::scaleFactor();
}

RectTransform& Canvas::rectTransform() {
    return *gameObject().GetOrAddComponent<RectTransform>();
}

const std::vector<Canvas*>& Canvas::allCanvases() {
    return Canvases();
}

void Canvas::Awake() {
    // Called for its effect: it adds a RectTransform when the object has none.
    rectTransform();
}
void Canvas::OnEnable() {
    Canvases().push_back(this);
}
void Canvas::OnDisable() {
    std::erase(Canvases(), this);
}

void Canvas::PlaceRoot() {
    RectTransform& r = rectTransform();
    if (r.anchorMin() != Vector2{0.5f, 0.5f} || r.anchorMax() != Vector2{0.5f, 0.5f})
        r.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    if (r.pivot() != Vector2{0.5f, 0.5f}) r.SetPivot({0.5f, 0.5f});
    Vector2 reference{Graphics::ReferenceWidth, Graphics::ReferenceHeight};
    if (r.sizeDelta() != reference) r.SetSizeDelta(reference);
    // The reference frame's centre on the viewport's centre, one reference pixel to scaleFactor
    // screen pixels.
    Transform& t = transform();
    float k = scaleFactor();
    Vector2 centre = Graphics::viewport().center();
    if (Transform* p = t.parent()) {
        Vector2 ps = p->lossyScale();
        // Divide by the parent's scale so the world scale comes out as k: with k 0.5 under a
        // parent scaled by 2, the local scale is 0.25. A zero parent scale cannot be undone, so k
        // is used as it is.
        t.SetLocalScale({ps.x != 0 ? k / ps.x : k, ps.y != 0 ? k / ps.y : k});
        r.SetAnchoredPosition(p->InverseTransformPoint(centre));
    } else {
        t.SetLocalScale({k, k});
        r.SetAnchoredPosition(centre);
    }
    t.SetRotation(0);
}

void Canvas::MarkLayoutDirty() {
    Layout().dirty = true;
}
uint64_t Canvas::LayoutPasses() {
    return Layout().passes;
}

void Canvas::ForceUpdateCanvases() {
    // Comes before the early return, because RenderAll draws from roots even when no layout is
    // needed.
    CollectRoots();
    LayoutState& s = Layout();
    ScreenRect viewport = Graphics::viewport();
    float scale = scaleFactor();
    if (!s.dirty && s.hierarchy == GameObject::HierarchyVersion() &&
        s.releases == HandleTable::ReleaseCount() && s.viewport == viewport && s.scale == scale)
        return;
    // Cleared before the walk so a mark made during it survives.
    s.dirty = false;
    for (Canvas* c : roots) {
        c->PlaceRoot();
        LayoutNode(c->gameObject());
    }
    ++s.passes;
    // A pass that moved something another element depends on leaves the layout marked, so the next
    // update goes on until a pass changes nothing.
    s.hierarchy = GameObject::HierarchyVersion();
    // Read after the walk, so releases made by the pass itself do not ask for another.
    s.releases = HandleTable::ReleaseCount();
    s.viewport = viewport;
    s.scale = scale;
}

void Canvas::LayoutSubtree(GameObject& object) {
    if (Canvas* c = object.GetComponentInParent<Canvas>(true)) {
        // Find the root canvas so that the placement above is current.
        Canvas* root = c;
        // Climbs to the top and keeps the last canvas found, the outermost.
        for (GameObject* p = c->gameObject().parent(); p; p = p->parent())
            if (Canvas* above = p->GetComponent<Canvas>()) root = above;
        root->PlaceRoot();
    }
    if (RectTransform* r = object.GetComponent<RectTransform>()) r->SyncChain();
    LayoutNode(object);
}

Graphic* Canvas::RaycastTop(Vector2 screen) {
    CollectRoots();
    for (size_t i = roots.size(); i-- > 0;)
        if (Graphic* g = RaycastNode(roots[i]->gameObject(), screen)) return g;
    return nullptr;
}

void Canvas::RenderAll(RenderTarget& target) {
    ForceUpdateCanvases();
    UIDrawContext ctx;
    ctx.list = &target.list();
    ctx.atlas = &target.atlas();
    ctx.screenHeight = float(target.height());
    DrawClip frame = target.list().clip();
    for (size_t i = 0; i < roots.size(); ++i) {
        // Each root gets a higher key than the one before and starts from the target's own clip,
        // not one left by another root.
        ctx.key = {1000000 + int(i), 0, 0};
        ctx.list->SetClip(frame);
        DrawNode(roots[i]->gameObject(), ctx, 1);
    }
}

}  // namespace Engine
