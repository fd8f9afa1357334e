#pragma once
// Shows one of a list of frames on the object's interface image.

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/render/ShapeSprite.h"
#include "engine/ui/Image.h"

class ImageSpritePicker : public Engine::Component {
public:
    std::vector<Engine::ShapeSprite> frames;
    bool isPixelPerfect = false;
    Engine::Ref<Engine::Image> cacheImage;  // the object's own when empty

    // Frame index when there is one (a negative index does nothing at all); then, with
    // isPixelPerfect, the image takes the sprite's native size.
    void setFrameIndex(int index);
    // Frame 1 for true, 0 for false.
    void setFrameIndex(bool on) { setFrameIndex(on ? 1 : 0); }

private:
    Engine::Image* Image();
};
