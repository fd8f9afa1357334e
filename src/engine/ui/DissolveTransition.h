#pragma once
// The dissolve screen transition: a cover over its rect (usually the whole canvas) made of cells
// that appear in a fixed scattered order as the cut-off goes from -1 (nothing covered) to 1 (all
// covered). While any of it shows, it takes the pointer, so nothing under a closing screen can be
// pressed.

#include "engine/ui/Graphic.h"

namespace Engine {

class DissolveTransition : public Graphic {
public:
    DissolveTransition() { color = Color::black(); }

    float cellSize = 48;  // reference pixels
    // Set by whoever drives the transition while it runs.
    bool transitioning = false;

    float cutOff() const { return cutOff_; }
    void SetCutOff(float value) { cutOff_ = std::clamp(value, -1.0f, 1.0f); }
    // The share of cells shown, 0..1.
    float Coverage() const { return (cutOff_ + 1) / 2; }

    void Populate(UIDrawContext& context) override;
    bool HitTest(Vector2 local) const override { return cutOff_ > -1 && Graphic::HitTest(local); }

    // The cut-off at which a cell appears, in (-1, 1).
    static float Threshold(int column, int row);

private:
    float cutOff_ = -1;
};

}  // namespace Engine
