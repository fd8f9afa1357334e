#pragma once
// Fills a sprite renderer from a sprite reference once the object is built (its first frame, after
// the template has set the fields).

#include "engine/Component.h"
#include "engine/Handle.h"
#include "framework/game_util/AssetReference.h"

namespace Engine {
class SpriteRenderer;
}

namespace GRV::Scripts::Core {

class SpriteAddressable : public Engine::Component {
public:
    Engine::Ref<Engine::SpriteRenderer> spriteRenderer;
    AssetReference spriteData;  // a SpriteAsset
    AssetReference animator;    // kept for the animator back ends; no animator controller is loaded yet

protected:
    void Start() override;
};

}  // namespace GRV::Scripts::Core
