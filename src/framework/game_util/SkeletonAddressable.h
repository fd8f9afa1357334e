#pragma once
// Fills a character's visuals from a skeleton data reference once the object is built (its first
// frame, after the template has set the fields): the world sprite renderers on the object draw the
// body, and the interface image, when there is one, draws it too, optionally with a named skin and
// optionally loaded asynchronously (hidden until it arrives, then onDone). Last, the object's animator
// gets the animator controller, and the animator controllers above are told to read it again.

#include <string>

#include "engine/CallbackList.h"
#include "engine/Component.h"
#include "framework/game_util/AssetReference.h"

namespace Engine {
class Image;
}

namespace GRV::Scripts::Core {

class SkeletonDataAsset;

class SkeletonAddressable : public Engine::Component {
public:
    AssetReference dataSkeleton;  // a SkeletonDataAsset
    AssetReference animator;      // an AnimatorController for the object's animator
    bool setSkin = false;
    std::string skinName;
    bool async = false;  // load the interface picture asynchronously
    Engine::CallbackList<> onDone;

protected:
    void Start() override;

private:
    void LoadSkeleton();
    void ChangeSkinName(Engine::Image& image, const SkeletonDataAsset& data) const;
};

}  // namespace GRV::Scripts::Core
