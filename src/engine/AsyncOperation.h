#pragma once
// The progress of an asynchronous operation: a scene load or unload, or a load of assets.

#include <functional>
#include <vector>

namespace Engine {

class AsyncOperation {
public:
    float progress = 0;
    bool isDone = false;
    // While false, a scene load stops at progress 0.9 and its scene is not built.
    bool allowSceneActivation = true;
    // Called once when the operation is done; added after completion it runs at once.
    void OnCompleted(std::function<void(AsyncOperation&)> fn);

private:
    friend class SceneManager;
    friend class Resources;
    void Complete();
    std::vector<std::function<void(AsyncOperation&)>> completed_;
};

}  // namespace Engine
