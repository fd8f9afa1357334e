#include "engine/render/Renderer.h"

#include <algorithm>
#include <set>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/SortingLayers.h"

namespace Engine {

namespace {
// Enabled renderers in enabling order. A renderer knows its place, so switching one off leaves a
// hole instead of a walk of the list; holes are closed before the list is read, and once they are
// half of it, so a game that never draws (headless) keeps the list short too.
struct RendererList {
    std::vector<Renderer*> items;
    size_t holes = 0;
};
RendererList& Renderers() {
    static RendererList list;
    return list;
}
}  // namespace

void Renderer::CompactAll() {
    RendererList& list = Renderers();
    size_t w = 0;
    for (Renderer* r : list.items) {
        if (!r) continue;
        r->listIndex_ = uint32_t(w);
        list.items[w++] = r;
    }
    list.items.resize(w);
    list.holes = 0;
}

void Renderer::SetSortingLayerName(const std::string& name) {
    layerName_ = name;
    int v = SortingLayers::ValueOf(name);
    if (v < 0) {
        static std::set<std::string> warned;
        if (warned.insert(name).second)
            Log::Warning("render: no sorting layer is named '", name, "'; drawing in Default");
        v = SortingLayers::ValueOf("Default");
    }
    layerValue_ = v;
}

const std::vector<Renderer*>& Renderer::allRenderers() {
    if (Renderers().holes) CompactAll();
    return Renderers().items;
}

Affine2D Renderer::LocalToWorld() const {
    const Transform& t = transform();
    return Affine2D::TRS(t.position(), t.rotation(), t.lossyScale());
}

void Renderer::OnEnable() {
    RendererList& list = Renderers();
    listIndex_ = uint32_t(list.items.size());
    list.items.push_back(this);
}

void Renderer::OnDisable() {
    RendererList& list = Renderers();
    if (listIndex_ < list.items.size() && list.items[listIndex_] == this) {
        list.items[listIndex_] = nullptr;
        ++list.holes;
        if (list.holes * 2 > list.items.size()) CompactAll();
    }
    if (visible_) {
        visible_ = false;
        onBecameInvisible.Invoke();
    }
}

}  // namespace Engine
