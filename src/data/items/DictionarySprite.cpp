/*
 * Picks the icon to show for a state, preferring the stored one over the shared asset.
 */
#include "data/items/DictionarySprite.h"

#include "engine/Application.h"
#include "framework/game_util/GRVUltis.h"

namespace GRV::Scripts::Core {

std::optional<Quorvale::Scripts::SoScript::ItemIcon> DictionarySprite::Value() const {
    if (value) return value;
    if (valueReference.RuntimeKeyIsValid() && Engine::Application::isPlaying()) {
        // The loaded icon is not kept in value, so each later call goes through LoadAssets again.
        if (auto* sprite = GRVUltis::LoadAssets<Quorvale::Scripts::SoScript::SpriteAsset>(valueReference))
            return sprite->sprite;
    }
    return std::nullopt;
}

}  // namespace GRV::Scripts::Core
