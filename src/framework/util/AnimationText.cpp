/*
 * Moves and fades an object each frame, then hands it back or destroys it. OnEnable restarts the
 * clock and the starting point, so a reused object plays from the beginning.
 */
#include "framework/util/AnimationText.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"

void AnimationText::Awake() {
    text = gameObject().GetComponentInChildren<Engine::TextRenderer>(true);
    sprite = gameObject().GetComponentInChildren<Engine::SpriteRenderer>(true);
}

void AnimationText::OnSpawned() {
    cachePool = Engine::Pool::PoolOf(&gameObject());
}

void AnimationText::OnEnable() {
    // The rise is measured from here; a position set later is overwritten by the next Update.
    cachePos = transform().position();
    currentTime = 0;
}

void AnimationText::Update() {
    currentTime += Engine::Time::deltaTime();
    transform().SetPosition(cachePos + Engine::Vector2{0, 2} * std::min(currentTime, 1.0f));
    // At 0.75 seconds alpha is 1 - 0.5 = 0.5.
    float alpha = currentTime > 0.5f ? 1 - std::min((currentTime - 0.5f) * 2, 1.0f) : 1.0f;
    // The text's own alpha, so the colour its spawner chose stays as it is.
    if (text) text->alpha = alpha;
    if (sprite) sprite->color.a = alpha;
    if (currentTime <= 1) return;
    if (cachePool)
        cachePool->Despawn(&gameObject());
    else
        Engine::GameObject::Destroy(&gameObject());
}
