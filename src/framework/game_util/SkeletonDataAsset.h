#pragma once
// The body of a character as an asset, in place of skeletal animation data: the picture it is drawn
// with and its named skins (alternative pictures).

#include <string>
#include <vector>

#include "data/items/ItemIcon.h"
#include "engine/Asset.h"

namespace GRV::Scripts::Core {

class SkeletonDataAsset : public Engine::Asset {
    ENGINE_SERIALIZABLE(SkeletonDataAsset)
public:
    struct Skin {
        std::string name;
        Quorvale::Scripts::SoScript::ItemIcon body;
        template <class V>
        void Fields(V& v) {
            v("name", name);
            v("body", body);
        }
    };

    Quorvale::Scripts::SoScript::ItemIcon body;
    std::vector<Skin> skins;

    // The skin of that name; nullptr when there is none.
    const Skin* FindSkin(const std::string& skinName) const {
        for (const Skin& skin : skins)
            if (skin.name == skinName) return &skin;
        return nullptr;
    }

    template <class V>
    void Fields(V& v) {
        v("body", body);
        v("skins", skins);
    }
};

}  // namespace GRV::Scripts::Core
