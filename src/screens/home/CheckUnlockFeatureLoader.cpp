/*
 * Listens to the unlock flag while enabled and also tests it on enabling, so a flag set earlier,
 * or while the object was off, still loads the feature.
 */
#include "screens/home/CheckUnlockFeatureLoader.h"

#include "engine/Log.h"
#include "engine/Template.h"

namespace GRV::Scripts::Core {

void CheckUnlockFeatureLoader::OnEnable() {
    if (unlock && !listened_) {
        listened_ = unlock;
        listener_ = listened_->AddListener([this] { LoadFeature(); });
    }
    LoadFeature();
}

void CheckUnlockFeatureLoader::OnDisable() {
    if (listened_) listened_->RemoveListener(listener_);
    listened_ = nullptr;
}

void CheckUnlockFeatureLoader::LoadFeature() {
    // An existing copy ends the call, so a later enable or flag change does not add a second one.
    if (!unlock || !unlock->Value() || instanceObject) return;
    const Engine::Template* feature = Engine::Template::Find(pathResource);
    if (!feature) {
        Engine::Log::Error("CheckUnlockFeatureLoader on \"", gameObject().name(), "\": no template named \"",
                           pathResource, "\" to load");
        return;
    }
    instanceObject = feature->Instantiate(&gameObject());
}

}  // namespace GRV::Scripts::Core
