/*
 * Finds the image on first use and swaps its sprite.
 */
#include "framework/util/ImageSpritePicker.h"

#include "engine/GameObject.h"

Engine::Image* ImageSpritePicker::Image() {
    if (!cacheImage) cacheImage = GetComponent<Engine::Image>();
    return cacheImage.Get();
}

void ImageSpritePicker::setFrameIndex(int index) {
    if (index < 0) return;
    Engine::Image* image = Image();
    if (!image) return;
    // An index past the end keeps the current sprite; the sizing below still runs.
    if (size_t(index) < frames.size()) image->sprite = frames[size_t(index)];
    if (isPixelPerfect) image->SetNativeSize();
}
