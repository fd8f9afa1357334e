// The pickups' models, one per item that enemies drop, and the floating text of the coin bonus.
// Each pickup is a shape drawn in its item's colour with a trigger circle on the pickups' layer,
// which the collectors' queries and contacts find, and a lifetime on the field.

#include <memory>

#include "engine/Asset.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "framework/util/LifeTimeObject.h"
#include "run/actors/Character.h"
#include "run/pickups/CharacterCollectItem.h"
#include "run/pickups/PickAbleItem.h"

namespace GRV::Scripts::Core {

namespace {

using Engine::Color;
using Engine::ShapeKind;

// The editable settings of a pickup model (assets/templates/<name>.json, every field optional).
struct PickupModelData {
    float lifeTime = 30;      // seconds of scaled time on the field
    float speedCollect = 15;  // world units per second of real time
    float radius = 0.3f;      // of the trigger circle

    template <class V>
    void Fields(V& v) {
        v("lifeTime", lifeTime);
        v("speedCollect", speedCollect);
        v("radius", radius);
    }
};

// The run's list of pickups on the field, the one the run scene names "itemCollection".
Engine::GameObjectCollection* FieldPickups() {
    static const std::string name = "itemCollection";
    if (auto* existing = dynamic_cast<Engine::GameObjectCollection*>(Engine::Assets::Find(name)))
        return existing;
    return static_cast<Engine::GameObjectCollection*>(
        Engine::Assets::Add(std::make_unique<Engine::GameObjectCollection>(), name));
}

Engine::Template::Builder PickupModel(ShapeKind shape, Engine::Vector2 size, Color color, const char* glyph) {
    return [=](Engine::GameObject& root, const Engine::TemplateData& data) {
        PickupModelData settings;
        data.Read(settings);
        root.SetLayer(CharacterCollectItem::LayerPickup);
        auto* renderer = root.AddComponent<Engine::SpriteRenderer>();
        renderer->sprite.shape = shape;
        renderer->sprite.size = size;
        renderer->sprite.color = color;
        renderer->sprite.glyph = glyph;
        renderer->sortingOrder = 5;
        auto* trigger = root.AddComponent<Engine::CircleCollider2D>();
        trigger->SetRadius(settings.radius);
        trigger->SetIsTrigger(true);
        root.AddComponent<LifeTimeObject>()->lifeTime = settings.lifeTime;
        auto* pickup = root.AddComponent<PickAbleItem>();
        pickup->speedCollect = settings.speedCollect;
        pickup->itemCollection = FieldPickups();
    };
}

ENGINE_TEMPLATE("DropCoin", PickupModel(ShapeKind::Circle, {0.45f, 0.45f}, {1, 0.83f, 0.28f, 1}, "$"));
ENGINE_TEMPLATE("DropGem", PickupModel(ShapeKind::Triangle, {0.5f, 0.55f}, {0.35f, 0.85f, 1, 1}, ""));
ENGINE_TEMPLATE("DropNoelHat", PickupModel(ShapeKind::Triangle, {0.6f, 0.7f}, {0.9f, 0.15f, 0.2f, 1}, ""));
ENGINE_TEMPLATE("DropUpgradeCard", PickupModel(ShapeKind::Box, {0.45f, 0.6f}, {0.7f, 0.45f, 1, 1}, ""));
ENGINE_TEMPLATE("DropTryWeapon", PickupModel(ShapeKind::Star, {0.6f, 0.6f}, {0.55f, 1, 0.45f, 1}, ""));

ENGINE_TEMPLATE("BonusCoinText", [](Engine::GameObject& root, const Engine::TemplateData&) {
    auto* text = root.AddComponent<Engine::TextRenderer>();
    text->SetColor({1, 0.83f, 0.28f, 1});
    text->style.fontSize = 1.2f;
    text->sortingOrder = 100;
});

}  // namespace

}  // namespace GRV::Scripts::Core
