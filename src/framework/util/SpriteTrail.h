#pragma once
// After-images of a sprite: every spawnInterval seconds (scaled time) the next of maximumGhosts ghost
// objects takes the sprite's current look and placement, is left behind in the world and fades to
// alpha 0 over fadeDuration. Ghosts are made once and reused in a ring, never switched off.

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/render/SpriteRenderer.h"

class SpriteTrail : public Engine::Component {
public:
    bool ghostingEnabled = true;
    float spawnInterval = 1.0f / 30.0f;
    int maximumGhosts = 10;
    float fadeDuration = 0.5f;
    Engine::Color color{1, 1, 1, 0};
    bool sortWithDistanceOnly = false;
    float zOffset = 0;
    double nextSpawnTime = 0;
    std::vector<Engine::Ref<Engine::SpriteRenderer>> pool;
    int poolIndex = 0;
    Engine::Ref<Engine::SpriteRenderer> spriteRenderer;

    void Initialize(bool overwrite = false);
    bool GhostingEnabled() const { return ghostingEnabled; }
    void SetGhostingEnabled(bool value) { ghostingEnabled = value; }

protected:
    void Start() override { Initialize(); }
    void Update() override;
    void OnDestroy() override;

private:
    void DestroyGhosts();
};
