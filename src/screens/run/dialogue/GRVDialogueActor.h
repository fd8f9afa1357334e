#pragma once
// A speaker of the story dialogues: its display name, text colour, portrait slot and portrait
// model. The dialogue trees name speakers by their display name.

#include <string>

#include "engine/Component.h"
#include "framework/game_util/AssetReference.h"
#include "screens/run/dialogue/DialogueTree.h"

namespace Quorvale::Scripts::UI::Dialogue {

// A portrait model kept as data, so a speaker can name one by reference.
class PortraitModelAsset : public Engine::Asset {
    ENGINE_SERIALIZABLE(PortraitModelAsset)
public:
    PortraitModel model;

    template <class V>
    void Fields(V& v) {
        v("model", model);
    }
};

class GRVDialogueActor : public Engine::Component, public IGRVDialogueActor {
public:
    std::string _nameActor;
    int index = 0;               // the portrait slot of the view
    PortraitModel dataSkeleton;  // the portrait model, used when the reference below is empty
    GRV::Scripts::Core::AssetReference dataSkeletonRef;  // a PortraitModelAsset
    Engine::Vector3 _dialogueOffset{0, 0, 0};
    Engine::Vector3 _localScaleActor{1, 1, 1};
    Engine::Color colorText{0, 0, 0, 1};

    // The referenced model, loaded when asked for, when the reference names one; else dataSkeleton.
    PortraitModel DataAsset() const override;
    int Index() const override { return index; }
    std::string actorName() const override { return _nameActor; }
    Engine::Color dialogueColor() const override { return colorText; }
    Engine::Vector3 dialoguePosition() const override { return _dialogueOffset; }
    Engine::Transform& actorTransform() const override { return transform(); }
};

}  // namespace Quorvale::Scripts::UI::Dialogue
