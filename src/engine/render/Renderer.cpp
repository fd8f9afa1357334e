#include "engine/render/Renderer.h"

#include <algorithm>
#include <set>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/SortingLayers.h"

namespace Engine {

namespace {
std::vector<Renderer*>& Renderers() {
    static std::vector<Renderer*> list;
    return list;
}
}  // namespace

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
    return Renderers();
}

Affine2D Renderer::LocalToWorld() const {
    const Transform& t = transform();
    return Affine2D::TRS(t.position(), t.rotation(), t.lossyScale());
}

void Renderer::OnEnable() {
    Renderers().push_back(this);
}

void Renderer::OnDisable() {
    std::erase(Renderers(), this);
    if (visible_) {
        visible_ = false;
        onBecameInvisible.Invoke();
    }
}

}  // namespace Engine
