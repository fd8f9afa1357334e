#pragma once
// An icon of a definition under a state key: the icon itself, or a reference to a shared icon asset
// that is loaded when the icon is first asked for while the game runs.

#include <optional>

#include "data/items/ItemIcon.h"
#include "framework/game_util/AssetReference.h"
#include "framework/util/DictionaryObject.h"

namespace GRV::Scripts::Core {

class DictionarySprite : public DictionaryObject<std::optional<Quorvale::Scripts::SoScript::ItemIcon>> {
public:
    AssetReference valueReference;

    DictionarySprite() = default;
    explicit DictionarySprite(std::string stateKey) { state = std::move(stateKey); }

    // The stored icon; without one, the referenced icon asset (loaded synchronously) when the key is
    // valid and the game is running; else nothing.
    std::optional<Quorvale::Scripts::SoScript::ItemIcon> Value() const override;

    template <class V>
    void Fields(V& v) {
        DictionaryObject::Fields(v);
        v("valueReference", valueReference);
    }
};

}  // namespace GRV::Scripts::Core
