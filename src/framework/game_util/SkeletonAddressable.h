#pragma once
// Fills a character's visuals from a skeleton data reference once the object is built (its first
// frame, after the template has set the fields): the world sprite renderers on the object draw the
// body, and the interface image, when there is one, draws it too, optionally with a named skin and
// optionally loaded asynchronously (hidden until it arrives, then onDone).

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
    AssetReference animator;      // kept for the animator back ends; no animator controller is loaded yet
    bool setSkin = false;
    std::string skinName;
    bool async = false;  // load the interface picture asynchronously
    Engine::CallbackList<> onDone;

protected:
    void Start() override;

private:
    void ChangeSkinName(Engine::Image& image, const SkeletonDataAsset& data) const;
};

}  // namespace GRV::Scripts::Core
