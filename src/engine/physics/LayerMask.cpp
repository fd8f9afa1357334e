/*
 * Turns layer names into numbers and 32-bit masks, and holds which layers collide. One table,
 * built from the asset the first time it is needed, serves every look-up; names resolve through
 * NameToLayer, and the contact filter reads the collision rows. SetCollision edits that same table
 * in memory, so its changes last until Reload builds the table again.
 */
#include "engine/physics/LayerMask.h"

#include <array>

#include "engine/Log.h"

namespace Engine {

ENGINE_REGISTER_TYPE(PhysicsLayers);

namespace {

struct Table {
    bool loaded = false;
    std::array<std::string, LayerMask::MaxLayers> names;
    std::array<uint32_t, LayerMask::MaxLayers> collides{};
};

Table& Current() {
    static Table table;
    if (!table.loaded) {
        // Set before the load, so a failed load is reported once and not tried again until Reload.
        table.loaded = true;
        table.names = {};
        table.names[0] = "Default";
        // All bits set is the fallback that stays in force if the asset can't be loaded.
        table.collides.fill(~0u);
        const PhysicsLayers* data = Assets::Load<PhysicsLayers>("PhysicsLayers");
        if (!data) {
            Log::Error("PhysicsLayers: no layer table; every layer collides with every other");
            return table;
        }
        if (data->layers.size() > size_t(LayerMask::MaxLayers))
            Log::Error(data->file(), ": layers: ", data->layers.size(), " names, only the first ",
                       LayerMask::MaxLayers, " are used");
        for (size_t i = 0; i < data->layers.size() && i < size_t(LayerMask::MaxLayers); ++i)
            table.names[i] = data->layers[i];
        // With data present the default flips: only listed pairs collide. If layers 1 and 2 are
        // "Hero" and "Enemy" and Hero lists Enemy, row 1 becomes 4 and row 2 becomes 2.
        table.collides.fill(0);
        // Unnamed slots never match, and of duplicate names the lowest index wins.
        auto find = [&](const std::string& name) {
            for (int k = 0; k < LayerMask::MaxLayers; ++k)
                if (!table.names[k].empty() && table.names[k] == name) return k;
            return -1;
        };
        for (const auto& [layer, others] : data->collisions) {
            int i = find(layer);
            if (i < 0) {
                Log::Error(data->file(), ": collisions: no layer is named '", layer, "'");
                continue;
            }
            for (const std::string& other : others) {
                int j = find(other);
                if (j < 0) {
                    Log::Error(data->file(), ": collisions.", layer, ": no layer is named '", other, "'");
                    continue;
                }
                table.collides[i] |= 1u << j;
                table.collides[j] |= 1u << i;
            }
        }
    }
    return table;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    const Table& t = Current();
    // Without this, an empty name would match the first unnamed slot.
    if (name.empty()) return -1;
    for (int i = 0; i < MaxLayers; ++i)
        if (t.names[i] == name) return i;
    return -1;
}

const std::string& LayerMask::LayerToName(int layer) {
    // Static, so the returned reference outlives the call.
    static const std::string none;
    if (layer < 0 || layer >= MaxLayers) return none;
    return Current().names[layer];
}

int32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view n : names) {
        int l = NameToLayer(n);
        if (l < 0)
            Log::Warning("LayerMask: no layer is named '", n, "'");
        else
            mask |= 1u << l;
    }
    // Layer 31 sets the sign bit, so a valid mask may be negative; all 32 layers give -1, which is
    // Everything.
    return int32_t(mask);
}

int32_t LayerMask::GetMask(const std::vector<std::string>& names) {
    uint32_t mask = 0;
    for (const std::string& n : names) mask |= uint32_t(GetMask({std::string_view(n)}));
    return int32_t(mask);
}

uint32_t LayerMask::CollisionMask(int layer) {
    if (layer < 0 || layer >= MaxLayers) return 0;
    return Current().collides[layer];
}

// Writes both rows to keep the matrix symmetric. Existing contacts are not filtered again here;
// Physics2D::IgnoreLayerCollision does that after calling this.
void LayerMask::SetCollision(int a, int b, bool collide) {
    if (a < 0 || a >= MaxLayers || b < 0 || b >= MaxLayers) return;
    Table& t = Current();
    if (collide) {
        t.collides[a] |= 1u << b;
        t.collides[b] |= 1u << a;
    } else {
        t.collides[a] &= ~(1u << b);
        t.collides[b] &= ~(1u << a);
    }
}

void LayerMask::Reload() {
    Current().loaded = false;
    Current();
}

}  // namespace Engine
