#pragma once
// The wheel widget: a disc of slices that turns for a fixed number of rounds, slows down onto one
// slice and raises _onFinishSpin with that slice's index. It knows nothing of prizes; the lucky
// wheel box asks for a slice with OnSpinButtonClick(index) and grants what the slice holds.
//
// A spin makes spinRounds - 2 full rounds at spinSpeed (degrees per second of scaled time), then
// decelerates linearly with the angle covered, from spinSpeed to minSpinSpeed, over two more rounds
// plus the stop angle (selectedItem + 0.5) x itemDegree, so slice i stops centred under the pointer.
// The pointer swings 45 degrees over the first quarter of each slice and back over the second, with
// one tick per slice. The disc moves once per rendered frame; a frame costs the same whatever the
// number of slices.
//
// Slice i is laid out centred (i + 0.5) x itemDegree from the pointer against the turning direction.
// AutoGenerateSpin builds the slices (dividers, texts and icons, or copies of a template) from items.

#include <string>
#include <vector>

#include "engine/CallbackList.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Template.h"
#include "engine/render/ShapeSprite.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
class ParticleSystem;
}

namespace Quorvale::Scripts::UI::LuckySpin {

class SpinWheelManager : public Engine::Component {
public:
    struct SpinItem {
        std::string text;
        Engine::ShapeSprite icon;
        int chance = 1;
        Engine::Color color = Engine::Color::white();
    };

    std::vector<SpinItem> items;
    Engine::Ref<Engine::GameObject> wheel, handle;  // the turning disc and the pointer
    Engine::Ref<Engine::Button> startButton;        // non-interactive while a spin runs
    Engine::Ref<Engine::ParticleSystem> happyParticle;
    // Sound groups: the tick per slice and the finish sound (there are no sound files; groups are
    // played by name through the sound manager). Empty plays nothing.
    std::string beepAudio, winAudio;
    bool reverseWheelRotation = false, reverseHandleRotation = false;
    float spinSpeed = 400;    // degrees per second
    float minSpinSpeed = 40;  // degrees per second at the stop
    int spinRounds = 7;       // full rounds before the stop angle; the last two decelerate

    // Layout generator inputs.
    Engine::Ref<Engine::GameObject> autoGenerateParent;
    Engine::ShapeSprite circleSprite, pinSprite;
    const Engine::Template* prefabItem = nullptr;
    bool randomColor = true, hasItemSpace = true;
    float spaceSize = 5;
    Engine::Color spaceColor = Engine::Color::white();
    bool generateItemsContent = true, generateItemsText = true;
    float itemsTextPosition = 100;
    Engine::Color itemsTextColor = Engine::Color::white();
    int itemsTextSize = 35;
    Engine::TextAnchor itemsTextAlignment = Engine::TextAnchor::MiddleCenter;
    bool itemsHasOutline = true;
    Engine::Color itemsOutlineColor{0, 0, 0, 1};
    bool generateItemsIcon = true;
    float itemsIconPosition = 190, itemsIconSize = 45;
    float wheelRadius = 234;  // the disc's radius in reference pixels: the dividers' length

    // One object per slice, made by the generator's template mode or placed by a builder.
    std::vector<Engine::Ref<Engine::GameObject>> slices;
    Engine::CallbackList<int> _onFinishSpin;

    virtual void OnFinishedSpin();
    // A weighted random slice / the given slice; a click while a spin runs only stores the slice.
    virtual void OnSpinButtonClick();
    virtual void OnSpinButtonClick(int index);
    bool IsWheelSpinning() const { return isSpinning || isSpinningFianl; }

    // Authoring.
    void AddSlice(const std::string& text, const Engine::ShapeSprite& icon, int chance, Engine::Color color);
    void RemoveSlice(int index);
    void AutoGenerateSpin();
    static void SetRectSize(Engine::RectTransform& rect, float width, float height);
    void TestAddRandomSlice();
    void TestRemoveLastSlice();

    float rotation() const { return rotationSpin; }
    float itemAngle() const { return itemDegree; }
    int selected() const { return selectedItem; }
    int roundsDone() const { return mSpinCount; }
    bool decelerating() const { return isSpinningFianl; }
    // Ticks played since creation (one per slice passed).
    int ticksPlayed() const { return ticks_; }

protected:
    void Start() override;
    void Update() override;

private:
    void Spin();
    void AdjustHandleRotation();
    void SetWheelAngle(float degrees);

    bool isSpinning = false, isSpinningFianl = false;
    float itemDegree = 0;
    int mSpinCount = 0;
    float rotationSpin = 0;
    bool tickSFXPlayed = false;
    float finalRotation = 0;
    float mFinalSpinSpeed = 0;
    int selectedItem = 0;
    int forceResult = -1;
    int ticks_ = 0;
};

}  // namespace Quorvale::Scripts::UI::LuckySpin
