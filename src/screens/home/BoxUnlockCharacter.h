#pragma once
// The character-unlocked box: the new character's name, its model and its description.

#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace GRV::Scripts::Core {
class CharacterItem;
}

namespace Quorvale::Scripts::UI::Characters {

class BoxUnlockCharacter : public Engine::Component {
public:
    Engine::Ref<Engine::Image> attachmentModel;  // the character's model
    Engine::Ref<Engine::Text> txtCharacterName;
    Engine::Ref<Engine::Text> characterDescription;

    // Name, model, and the first description with its "{tag}" marks replaced by "black".
    void ShowUnlockCharacter(const GRV::Scripts::Core::CharacterItem& characterItem);
    void UpdateStat(const std::string& des);
};

}  // namespace Quorvale::Scripts::UI::Characters
