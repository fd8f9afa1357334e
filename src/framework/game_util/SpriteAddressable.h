#pragma once
// Fills a sprite renderer from a sprite reference once the object is built (its first frame, after
// the template has set the fields), then gives the animator its controller and tells the animator
// controllers on the object and above it to read it again.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "framework/game_util/AssetReference.h"

namespace Engine {
class Animator;
class SpriteRenderer;
}  // namespace Engine

namespace GRV::Scripts::Core {

class SpriteAddressable : public Engine::Component {
public:
    Engine::Ref<Engine::SpriteRenderer> spriteRenderer;
    Engine::Ref<Engine::Animator> animatorController;  // found on the object when left empty
    AssetReference spriteData;                         // a SpriteAsset
    AssetReference animator;                           // an AnimatorController

protected:
    void Start() override;
};

}  // namespace GRV::Scripts::Core
