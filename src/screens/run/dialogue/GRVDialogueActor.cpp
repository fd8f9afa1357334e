/*
 * Chooses a speaker's portrait model, preferring the referenced asset to the inline one.
 */
#include "screens/run/dialogue/GRVDialogueActor.h"

#include "engine/GameObject.h"
#include "framework/game_util/GRVUltis.h"

namespace Quorvale::Scripts::UI::Dialogue {

ENGINE_REGISTER_TYPE(PortraitModelAsset);

PortraitModel GRVDialogueActor::DataAsset() const {
    // A valid key whose asset fails to load also falls back to dataSkeleton.
    if (dataSkeletonRef.RuntimeKeyIsValid())
        if (auto* asset = GRV::Scripts::Core::GRVUltis::LoadAssets<PortraitModelAsset>(dataSkeletonRef))
            return asset->model;
    return dataSkeleton;
}

}  // namespace Quorvale::Scripts::UI::Dialogue
