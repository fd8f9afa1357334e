/*
 * Pushes the group colour to each live graphic, caching first-seen colours for the multiplying
 * mode.
 */
#include "framework/util/GroupColorUI.h"

void GroupColorUI::SetColor(Engine::Color value) {
    color = value;
    for (const auto& ref : graphics) {
        Engine::Graphic* graphic = ref.Get();
        if (!graphic) continue;
        if (!mul) {
            graphic->color = color;
            continue;
        }
        const Engine::Color* first = nullptr;
        for (const auto& cached : cacheColor)
            if (cached.key.Get() == graphic) first = &cached.color;
        if (!first) {
            cacheColor.push_back({graphic, graphic->color});
            first = &cacheColor.back().color;
        }
        // Starting from the cached colour stops tints compounding: 0.8 tinted by 0.5 twice stays
        // 0.4.
        graphic->color = *first * color;
    }
}
