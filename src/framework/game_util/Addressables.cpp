/*
 * Puts referenced assets on an object's components at Start: a skeleton's body or skin as a
 * sprite, a plain sprite, and an animator controller. The visuals are requested first and the
 * animator follows, but an asynchronous image load may finish after the animator is already set
 * up.
 */
#include "data/items/ItemIcon.h"
#include "engine/GameObject.h"
#include "engine/animation/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "framework/game_util/GRVUltis.h"
#include "framework/game_util/IAnimatorController.h"
#include "framework/game_util/SkeletonAddressable.h"
#include "framework/game_util/SkeletonDataAsset.h"
#include "framework/game_util/SpriteAddressable.h"

namespace GRV::Scripts::Core {

ENGINE_REGISTER_TYPE(SkeletonDataAsset);

namespace {
// Give the animator the referenced controller and tell every animator controller on the object and
// above it, forced, so they read the new parameters.
void LoadAnimator(Engine::GameObject& object, Engine::Animator* animatorComponent,
                  const AssetReference& animator) {
    if (!animatorComponent || !animator.RuntimeKeyIsValid()) return;
    const auto* controller = GRVUltis::LoadAssets<Engine::AnimatorController>(animator);
    if (!controller) return;
    // Must come before the loop below, whose forced updates are meant to see the new controller.
    animatorComponent->SetController(controller);
    std::vector<IAnimatorController*> controllers;
    object.GetComponentsInParent(controllers, true);
    for (IAnimatorController* c : controllers) c->UpdateAnimator(true);
}
}  // namespace

void SkeletonAddressable::Start() {
    LoadSkeleton();
    LoadAnimator(gameObject(), GetComponent<Engine::Animator>(), animator);
}

void SkeletonAddressable::LoadSkeleton() {
    // Leaves before the image is touched, so an object without a valid skeleton key keeps its
    // sprite and alpha.
    if (!dataSkeleton.RuntimeKeyIsValid()) return;
    if (const SkeletonDataAsset* data = GRVUltis::LoadAssets<SkeletonDataAsset>(dataSkeleton))
        for (Engine::SpriteRenderer* renderer : gameObject().GetComponents<Engine::SpriteRenderer>())
            renderer->sprite = data->body.ToShapeSprite();

    Engine::Image* image = gameObject().GetComponent<Engine::Image>();
    if (!image) return;
    if (!async) {
        if (const SkeletonDataAsset* data = GRVUltis::LoadAssets<SkeletonDataAsset>(dataSkeleton)) {
            image->sprite = data->body.ToShapeSprite();
            ChangeSkinName(*image, *data);
        }
        return;
    }
    // Hides the old sprite while the load runs; the callback sets alpha to 1, not to its earlier
    // value.
    image->color.a = 0;
    // The callback may outlive this call, so it holds handles it can test instead of raw pointers.
    Engine::Ref<SkeletonAddressable> self(this);
    Engine::Ref<Engine::Image> target(image);
    GRVUltis::LoadAsyncAssets<SkeletonDataAsset>(dataSkeleton, [self, target](SkeletonDataAsset* data) {
        // Destroyed meanwhile: nothing to show it on.
        if (!self || !target || !data) return;
        target->color.a = 1;
        target->sprite = data->body.ToShapeSprite();
        // Runs after the body is assigned, because a found skin overwrites that sprite.
        self->ChangeSkinName(*target, *data);
        // Raised last, so listeners find the final sprite in place; the synchronous branch returns
        // without raising it.
        self->onDone.Invoke();
    });
}

void SkeletonAddressable::ChangeSkinName(Engine::Image& image, const SkeletonDataAsset& data) const {
    // With no skin requested, or a name the data lacks, the body sprite stays.
    if (!setSkin || skinName.empty()) return;
    if (const SkeletonDataAsset::Skin* skin = data.FindSkin(skinName))
        image.sprite = skin->body.ToShapeSprite();
}

void SpriteAddressable::Start() {
    if (spriteRenderer && spriteData.RuntimeKeyIsValid())
        if (const auto* sprite = GRVUltis::LoadAssets<Quorvale::Scripts::SoScript::SpriteAsset>(spriteData))
            spriteRenderer->sprite = sprite->sprite.ToShapeSprite();
    // An animator assigned beforehand wins; the object's own is just the fallback, and
    // LoadAnimator accepts null if there is neither.
    if (!animatorController) animatorController = GetComponent<Engine::Animator>();
    LoadAnimator(gameObject(), animatorController.Get(), animator);
}

}  // namespace GRV::Scripts::Core
