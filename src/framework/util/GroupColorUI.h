#pragma once
// Tints a group of interface graphics with one colour: replacing their colours, or (mul) multiplying
// the colour each graphic had when first met.

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/ui/Graphic.h"

class GroupColorUI : public Engine::Component {
public:
    struct CacheColor {
        Engine::Ref<Engine::Graphic> key;
        Engine::Color color;  // first seen
    };

    std::vector<Engine::Ref<Engine::Graphic>> graphics;
    bool mul = false;
    Engine::Color color;
    std::vector<CacheColor> cacheColor;

    Engine::Color Color() const { return color; }
    void SetColor(Engine::Color value);

protected:
    void OnEnable() override { SetColor(color); }
};
