/*
 * Makes the newest awakened object the shared instance, kept across scenes.
 */
#include "services/QMXAttribution.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"

void QMXAttribution::Awake() {
    instance_ = this;
    Engine::SceneManager::DontDestroyOnLoad(&gameObject());
}
