#pragma once
// The flat 2D burst-effect generator: short bursts drawn as vector shapes in the plane (a star of
// spikes, a ring of dots, an expanding ring), each given by a settings record and a position. A
// FlatBurstGenerator is a shape drawer; bursts age on scaled time in its Update and are drawn for
// every camera. A generator can carry a global name, by which components find a shared one.
//
// Cost: a burst is a plain record in an array sized once (`maxBursts`); adding one is O(1), a full
// array drops the new burst. A frame ages and draws each live burst once (sectors are drawn as
// quads or discs, no allocation once the draw list is warm).

#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/Ease.h"
#include "engine/Math.h"
#include "engine/Serialization.h"
#include "engine/render/ShapeDraw.h"

namespace Engine {

// Spikes 0: lines flying out from the centre; Dots 1: discs flying out; Ring 2: one ring growing.
enum class FlatEffectType { Spikes = 0, Dots = 1, Ring = 2 };

// The look of a burst at its start or at its end; values in between follow the easing.
struct FlatBurstState {
    float radius = 0;    // world units from the centre (the ring's radius)
    float size = 0.4f;   // a spike's length, a dot's radius, the ring's thickness
    float rotation = 0;  // degrees
    Color color = Color::white();

    template <class V>
    void Fields(V& v) {
        v("radius", radius);
        v("size", size);
        v("rotation", rotation);
        v("color", color);
    }
};

struct FlatBurstSettings {
    FlatEffectType effectType = FlatEffectType::Spikes;
    int sectorCount = 8;  // spikes or dots, evenly around the centre
    float lifetime = 1;   // seconds
    Ease easing = Ease::Linear;
    float randomizePosition = 0;  // world units: each burst moves by up to this much; 0 none
    FlatBurstState start;
    FlatBurstState end{1.5f, 0.1f, 0, {1, 1, 1, 0}};

    template <class V>
    void Fields(V& v) {
        v("effectType", effectType);
        v("sectorCount", sectorCount);
        v("lifetime", lifetime);
        v("easing", easing);
        v("randomizePosition", randomizePosition);
        v("start", start);
        v("end", end);
    }
};

class FlatBurstGenerator : public ShapeDrawer {
public:
    std::string globalName;  // empty: not shared by name
    int maxBursts = 256;

    // One burst with these settings at a world position; false when every slot is taken.
    bool AddBurst(const FlatBurstSettings& settings, Vector2 position);
    int liveBursts() const { return live_; }

    // The first enabled generator of the loaded scenes with this global name, or nullptr.
    static FlatBurstGenerator* FindByName(const std::string& name);

    void DrawShapes(const Camera& camera) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Burst {
        FlatBurstSettings settings;
        Vector2 position;
        float age = 0;
        bool alive = false;
    };
    std::vector<Burst> bursts_;
    int live_ = 0;
};

}  // namespace Engine

ENGINE_ENUM_NAMES(Engine::FlatEffectType, "Spikes", "Dots", "Ring");

namespace Engine {

// The default settings of the burst effects, one entry per effect type, with where they draw:
// the asset "FlatEffectDefaults" (assets/effects/FlatEffectDefaults.json).
class FlatSettingJson : public Asset {
    ENGINE_SERIALIZABLE(FlatSettingJson)
public:
    int selectedEffect = 0;
    std::vector<FlatBurstSettings> settings;
    int sortingLayer = 0;
    int orderInLayer = 0;

    template <class V>
    void Fields(V& v) {
        v("selectedEffect", selectedEffect);
        v("settings", settings);
        v("sortingLayer", sortingLayer);
        v("orderInLayer", orderInLayer);
    }
    static constexpr const char* AssetName = "FlatEffectDefaults";
};

}  // namespace Engine
