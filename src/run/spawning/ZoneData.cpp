#include "run/spawning/ZoneData.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Template.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/LineRenderer.h"
#include "run/core/GameCoreManager.h"

namespace GRV::Scripts::Core {

namespace {

// The map's edge when the zone has no map template of its own.
constexpr Engine::Color MapOutlineColor{0.55f, 0.6f, 0.7f, 1};
constexpr float MapOutlineWidth = 0.2f;  // world units

Engine::GameObject* BuildOutline(Engine::Vector2 size) {
    Engine::GameObject* map = Engine::GameObject::Create("Map");
    if (GameCoreManager* manager = GameCoreManager::Instance())
        map->transform().SetPosition(manager->transform().position());
    auto* line = map->AddComponent<Engine::LineRenderer>();
    // In the map's own space, so the outline stays centred wherever the map is placed.
    line->useWorldSpace = false;
    line->loop = true;
    line->startWidth = line->endWidth = MapOutlineWidth;
    line->startColor = line->endColor = MapOutlineColor;
    const Engine::Vector2 h{size.x / 2, size.y / 2};
    line->SetPositions({{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}});
    // The edge is solid: actors stay on the map.
    map->SetLayer(Engine::LayerMask::NameToLayer("Bounds"));
    map->AddComponent<Engine::EdgeCollider2D>()->SetPoints(
        {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}}, true);
    return map;
}

}  // namespace

// A day lists no enemy pools or waves yet: the level data grows them with enemy spawning.
void ZoneData::Preload(int) const {}

Engine::GameObject* ZoneData::Init(int) const {
    const std::string& templateName = MapInfo.titleMap.key;
    if (!templateName.empty()) {
        if (const Engine::Template* map = Engine::Template::Find(templateName)) return map->Instantiate();
        Engine::Log::Error("ZoneData: zone '", zoneName, "' names the map template '", templateName,
                           "', which does not exist; its outline is drawn instead");
    }
    if (MapInfo.sizeMap.x <= 0 || MapInfo.sizeMap.y <= 0) {
        Engine::Log::Warning("ZoneData: zone '", zoneName, "' has no map template and its sizeMap (",
                             MapInfo.sizeMap.x, ", ", MapInfo.sizeMap.y, ") is not a size; no map is built");
        return nullptr;
    }
    return BuildOutline(MapInfo.sizeMap);
}

void ZoneData::SpawnCharacter(int) const {}

}  // namespace GRV::Scripts::Core
