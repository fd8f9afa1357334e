#pragma once
// The base of everything drawn in the world: a sorting layer and order, a visibility test against
// the cameras, and the draw call the frame makes for each camera.

#include <string>
#include <vector>

#include "engine/CallbackList.h"
#include "engine/Component.h"
#include "engine/render/Affine2D.h"
#include "engine/render/DrawList.h"

namespace Engine {

class Camera;
class GlyphAtlas;

// What a renderer gets for drawing itself for one camera.
struct RenderContext {
    DrawList* list = nullptr;
    GlyphAtlas* atlas = nullptr;
    const Camera* camera = nullptr;
    int cameraIndex = 0;
    Affine2D worldToPixels;    // world units to target pixels (y down)
    float pixelsPerUnit = 1;   // target pixels per world unit
    Vector2 viewMin, viewMax;  // the world rectangle in view

    DrawKey BackgroundKey() const { return {cameraIndex * 4, 0, 0}; }
    DrawKey WorldKey(int layer, int order) const { return {cameraIndex * 4 + 1, layer, order}; }
    DrawKey ShapesKey() const { return {cameraIndex * 4 + 2, 0, 0}; }
};

class Renderer : public Component {
public:
    int sortingOrder = 0;
    // Multiplied into every colour the renderer draws (the actor tint goes here).
    Color tint = Color::white();
    // The animator's share of the tint (a hit flash, a death fade), kept apart from the game's.
    Color animatorTint = Color::white();
    Color DrawTint() const { return tint * animatorTint; }

    const std::string& sortingLayerName() const { return layerName_; }
    // An unknown name draws in "Default" (with one warning per name).
    void SetSortingLayerName(const std::string& name);
    int sortingLayerValue() const { return layerValue_; }

    // Seen by a camera in the last drawn frame.
    bool isVisible() const { return visible_; }
    CallbackList<> onBecameVisible;
    CallbackList<> onBecameInvisible;

    // Draw for one camera.
    virtual void Render(RenderContext& context) = 0;
    // The world rectangle the renderer covers; false when it cannot tell (always drawn).
    virtual bool WorldBounds(Vector2& min, Vector2& max) const { return false; }

    static const std::vector<Renderer*>& allRenderers();

    // The map from the object's space to world units (position, rotation, scale).
    Affine2D LocalToWorld() const;
    DrawKey Key(const RenderContext& context) const { return context.WorldKey(layerValue_, sortingOrder); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderTarget;
    static void CompactAll();
    std::string layerName_ = "Default";
    int layerValue_ = 0;
    bool visible_ = false;
    bool seenThisFrame_ = false;
    uint32_t listIndex_ = 0;  // place in the list of enabled renderers
};

}  // namespace Engine
