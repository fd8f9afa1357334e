#pragma once
// Named physics layers and the matrix of which layers collide.
//
// An object's layer is a number from 0 to 31 (GameObject::layer); masks are 32-bit sets of layers.
// The names and the matrix are the asset "PhysicsLayers" (assets/config/PhysicsLayers.json), read
// on first use: a layer list of at most 32 names (index = layer number) and, per layer, the names
// of the layers it collides with (the matrix is symmetric: either side listing the other is
// enough). A missing or malformed table is reported and every layer then collides with every other.
// Look-ups by name cost a walk of at most 32 names: resolve names once, keep the numbers.

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Asset.h"

namespace Engine {

// The authored table.
class PhysicsLayers : public Asset {
    ENGINE_SERIALIZABLE(PhysicsLayers)
public:
    std::vector<std::string> layers;
    std::map<std::string, std::vector<std::string>> collisions;  // a layer: the layers it hits

    template <class V>
    void Fields(V& v) {
        v("layers", layers);
        v("collisions", collisions);
    }
};

class LayerMask {
public:
    static constexpr int MaxLayers = 32;
    static constexpr int32_t Everything = -1;

    // The layer of that name, or -1.
    static int NameToLayer(std::string_view name);
    // The name of a layer, or "" for an unnamed or out-of-range one.
    static const std::string& LayerToName(int layer);
    // The mask of the named layers; an unknown name is logged and left out.
    static int32_t GetMask(std::initializer_list<std::string_view> names);
    static int32_t GetMask(const std::vector<std::string>& names);
    static bool Contains(int32_t mask, int layer) {
        return layer >= 0 && layer < MaxLayers && ((uint32_t(mask) >> layer) & 1u);
    }

    // The layers that layer collides with.
    static uint32_t CollisionMask(int layer);
    static void SetCollision(int a, int b, bool collide);

    // Read the table again from the asset (tests; the physics reads it on first use).
    static void Reload();
};

}  // namespace Engine
