#pragma once
// An interface image: a data-defined shape (ShapeSprite) filling the element's rect, tinted by the
// image's colour, with the sprite's glyph over it; Filled images are cut by a fill amount
// (horizontally, vertically or around the centre), as the game's bars are.

#include "engine/render/ShapeGeometry.h"
#include "engine/render/ShapeSprite.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace Engine {

class Image : public Graphic {
public:
    enum class Type { Simple = 0, Filled = 1 };

    Image() { sprite.shape = ShapeKind::Box; }

    ShapeSprite sprite;  // its size is what SetNativeSize gives the rect, in units of 100 pixels
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }
    // The rect takes the sprite's size (100 reference pixels per unit).
    void SetNativeSize();

    void Populate(UIDrawContext& context) override;

private:
    float fillAmount_ = 1;
    TextLayout glyph_;
};

}  // namespace Engine
