/*
 * Turns a disc onto a slice chosen before it starts moving, and builds the disc's visuals from
 * items. OnSpinButtonClick hands over to Spin, which checks the settings, picks selectedItem and
 * derives finalRotation from it. Update then moves the disc through a steady phase (isSpinning)
 * and a slowing phase (isSpinningFianl), and OnFinishedSpin reports the slice. Position is kept as
 * rounds in mSpinCount plus rotationSpin, the angle within the round, which runs from 0 down to
 * -360. AutoGenerateSpin lays the slices out by the same itemDegree, so the stop angle and the
 * drawing agree.
 */
#include "screens/home/wheel/SpinWheelManager.h"

#include <cmath>

#include "audio/QMXSoundManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Quorvale::Scripts::UI::LuckySpin {

namespace {

// Places the child's pivot on the parent's centre. A holder of size zero made this way acts as a
// hinge: rotating it carries its children around the centre.
Engine::RectTransform* Child(const std::string& name, Engine::GameObject* parent, Engine::Vector2 size,
                             Engine::Vector2 pivot = {0.5f, 0.5f}) {
    Engine::GameObject* object = Engine::GameObject::Create(name, parent);
    auto* rect = object->AddComponent<Engine::RectTransform>();
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetPivot(pivot);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition({0, 0});
    return rect;
}

}  // namespace

void SpinWheelManager::Start() {
    // Zero marks an empty wheel, and AdjustHandleRotation returns on it before dividing.
    itemDegree = items.empty() ? 0 : 360.0f / float(items.size());
}

void SpinWheelManager::OnSpinButtonClick() {
    // -1 asks Spin for a draw weighted by chance.
    OnSpinButtonClick(-1);
}

void SpinWheelManager::OnSpinButtonClick(int index) {
    // Stored even during a spin, but the running one is unaffected: Spin has already fixed its
    // selectedItem.
    forceResult = index;
    if (!IsWheelSpinning()) Spin();
}

void SpinWheelManager::Spin() {
    if (items.size() < 3) {
        Engine::Log::Error("Minimum Items Count Is 3.");
        return;
    }
    // The steady phase needs at least one full round. With 3, it ends at mSpinCount 1 and the
    // slowing phase starts with nothing travelled; with 2, it would start as if 360 degrees were
    // already behind it.
    if (spinRounds < 3) {
        Engine::Log::Error("Minimum Spin Count Is 3.");
        return;
    }
    // With minSpinSpeed at 0 the disc would creep toward the stop angle ever more slowly without
    // arriving. These checks come before the button is disabled, so a refused spin leaves it
    // usable.
    if (spinSpeed <= 0 || minSpinSpeed <= 0) {
        Engine::Log::Error("Negative speed or 0 value will not work.");
        return;
    }
    // Computed again because items may have changed since Start.
    itemDegree = 360.0f / float(items.size());
    if (startButton) startButton->SetInteractable(false);
    // The disc jumps back to zero before every spin, since finalRotation is an absolute angle and
    // not an offset from the last stop.
    SetWheelAngle(0);
    if (handle) handle->transform().SetLocalRotation(0);
    mSpinCount = 0;
    rotationSpin = 0;

    if (forceResult != -1) {
        // A slice the wheel does not have would stop between slices for ever; it is refused.
        if (forceResult < 0 || size_t(forceResult) >= items.size()) {
            Engine::Log::Error("SpinWheelManager: no slice ", forceResult, " on a wheel of ", items.size(),
                               "; a random slice is drawn");
            forceResult = -1;
        }
    }
    if (forceResult != -1) {
        selectedItem = forceResult;
        forceResult = -1;
    } else {
        // Each slice owns a run of numbers as long as its chance. Chances 1, 3, 0 give a total of
        // 4: r = 0 picks slice 0, r = 1 to 3 picks slice 1, and slice 2 is never drawn. Negative
        // chances count as 0, and a total of 0 leaves slice 0 selected.
        int total = 0;
        for (const SpinItem& item : items) total += std::max(0, item.chance);
        selectedItem = 0;
        if (total > 0) {
            int r = Engine::Random::Range(0, total), sum = 0;
            for (size_t i = 0; i < items.size(); ++i) {
                sum += std::max(0, items[i].chance);
                if (sum > r) {
                    selectedItem = int(i);
                    break;
                }
            }
        }
    }
    // The half slice aims at the middle, not at a divider. On 8 slices itemDegree is 45, so slice
    // 2 stops at -112.5. The result lies between -360 and 0, within a single round.
    finalRotation = -(float(selectedItem) + 0.5f) * itemDegree;
    tickSFXPlayed = false;
    isSpinning = true;
    isSpinningFianl = false;
}

void SpinWheelManager::Update() {
    if (!isSpinning && !isSpinningFianl) return;
    const float dt = Engine::Time::deltaTime();
    if (isSpinning) {
        rotationSpin -= spinSpeed * dt;
        if (rotationSpin <= -360) {
            rotationSpin += 360;
            ++mSpinCount;
            // With 7 rounds the steady phase ends after 5, leaving two for the slowing phase.
            if (mSpinCount >= spinRounds - 2) {
                isSpinning = false;
                isSpinningFianl = true;
                // The overshoot of the last steady frame is dropped so that the slowing phase
                // starts with travelled at exactly 0 and therefore at full spinSpeed.
                rotationSpin = 0;
                mFinalSpinSpeed = spinSpeed;
            }
        }
        SetWheelAngle(rotationSpin);
        AdjustHandleRotation();
        return;
    }
    // Degrees covered since slowing began; rotationSpin is negative, so subtracting it adds. For a
    // stop at -112.5 the span is 832.5, and halfway, at 416.25, speeds of 400 and 40 give 220.
    const float travelled = float(mSpinCount - spinRounds + 2) * 360.0f - rotationSpin;
    const float span = 720.0f - finalRotation;
    mFinalSpinSpeed = minSpinSpeed + (spinSpeed - minSpinSpeed) * (1.0f - travelled / span);
    rotationSpin -= mFinalSpinSpeed * dt;
    bool finished = false;
    // The stop angle is ignored until both slowing rounds are done, because the disc passes it in
    // each of them.
    if (mSpinCount < spinRounds) {
        if (rotationSpin <= -360) {
            rotationSpin += 360;
            ++mSpinCount;
        }
    } else if (rotationSpin <= finalRotation) {
        // The disc is not snapped to finalRotation and may rest a frame's travel past it, about
        // 0.7 degrees at 40 degrees per second and 60 frames per second. The reported result is
        // selectedItem, not a reading of the angle.
        isSpinningFianl = false;
        finished = true;
    }
    SetWheelAngle(rotationSpin);
    if (handle) AdjustHandleRotation();
    // Called last, with the flags cleared and the final angle drawn, so a listener may start
    // another spin at once.
    if (finished) OnFinishedSpin();
}

void SpinWheelManager::AdjustHandleRotation() {
    if (itemDegree <= 0) return;
    float a = std::fmod(rotationSpin, itemDegree);
    // fmod keeps the sign of rotationSpin, so the result is shifted into the positive range.
    // Adding itemDegree to a tiny negative value can round to itemDegree itself, which is folded
    // to 0.
    if (a < 0) a += itemDegree;
    if (a >= itemDegree) a = 0;
    if (a > itemDegree / 2) {
        a = itemDegree / 2;
        // Rearmed in the resting half of a slice, so the tick sounds once per swing however many
        // frames the swing takes.
        tickSFXPlayed = false;
    }
    const float q = itemDegree / 4, h = reverseHandleRotation ? -1.0f : 1.0f;
    float angle;
    if (a > q) {
        angle = h * (45 - (a - q) / q * 45);
    } else {
        angle = h * (a / q * 45);
        if (!tickSFXPlayed) {
            // Counted even when no sound is set.
            ++ticks_;
            if (!beepAudio.empty()) QMX::Audio::QMXSoundManager::FastPlaySound(beepAudio);
            tickSFXPlayed = true;
        }
    }
    if (handle) handle->transform().SetLocalRotation(angle);
}

// The direction is applied here alone; rotationSpin keeps falling either way, so the stop and
// pointer sums need no second case.
void SpinWheelManager::SetWheelAngle(float degrees) {
    if (wheel) wheel->transform().SetLocalRotation(reverseWheelRotation ? -degrees : degrees);
}

void SpinWheelManager::OnFinishedSpin() {
    // Enabled before the callback, so a listener that starts a new spin has the last word on the
    // button's state.
    if (startButton) startButton->SetInteractable(true);
    _onFinishSpin.Invoke(selectedItem);
    if (happyParticle) happyParticle->Play();
    if (!winAudio.empty()) QMX::Audio::QMXSoundManager::FastPlaySound(winAudio);
}

void SpinWheelManager::AddSlice(const std::string& text, const Engine::ShapeSprite& icon, int chance,
                                Engine::Color color) {
    items.push_back({text, icon, chance, color});
    rotationSpin = 0;
    SetWheelAngle(0);
    // The slice stays in items even if the generator then refuses the layout, as it does below
    // three slices.
    AutoGenerateSpin();
}

void SpinWheelManager::RemoveSlice(int index) {
    if (index < 0 || size_t(index) >= items.size()) return;
    items.erase(items.begin() + index);
    rotationSpin = 0;
    SetWheelAngle(0);
    AutoGenerateSpin();
}

// Rebuilds everything under autoGenerateParent. The checks come before the first child is
// destroyed, so a refused layout leaves the old slices standing.
void SpinWheelManager::AutoGenerateSpin() {
    if (wheel) wheel->transform().SetLocalRotation(0);
    if (items.size() < 3) {
        Engine::Log::Error("Minimum Items Count Is 3.");
        return;
    }
    // Checked in a pass of its own, so a negative chance is refused before any item has been
    // altered.
    bool allZero = true;
    for (const SpinItem& item : items) {
        if (item.chance < 0) {
            Engine::Log::Error("Items chance can't be negative.");
            return;
        }
        if (item.chance != 0) allZero = false;
    }
    for (SpinItem& item : items) {
        // With fixed colours, an alpha of 0 is taken as unset and made opaque.
        if (!randomColor && item.color.a == 0) item.color.a = 1;
        // If all chances are zero each becomes 1, giving an even draw instead of slice 0 each
        // time.
        if (allZero) item.chance = 1;
    }
    Engine::GameObject* parent = autoGenerateParent.Get();
    if (!parent) {
        Engine::Log::Error("SpinWheelManager: no parent to generate the slices under");
        return;
    }
    // Going from the last child down keeps the remaining indices valid while children are removed.
    // Whatever else was placed under this parent goes too.
    for (size_t i = parent->childCount(); i-- > 0;) Engine::GameObject::Destroy(parent->GetChild(i));
    itemDegree = 360.0f / float(items.size());

    // The coloured wedges under everything else: slice i spans 90 + i x itemDegree to the next.
    Engine::GameObject* discs = &Child("slices", parent, {2 * wheelRadius, 2 * wheelRadius})->gameObject();
    for (size_t i = 0; i < items.size(); ++i) {
        Engine::RectTransform* wedge =
            Child("slice " + std::to_string(i), discs, {2 * wheelRadius, 2 * wheelRadius});
        auto* image = wedge->gameObject().AddComponent<Engine::Image>();
        image->sprite = circleSprite;
        image->sprite.shape = Engine::ShapeKind::Circle;
        image->color = randomColor ? Engine::Color{0.35f + 0.6f * Engine::Random::value(),
                                                   0.35f + 0.6f * Engine::Random::value(),
                                                   0.35f + 0.6f * Engine::Random::value(), 1}
                                   : items[i].color;
        image->type = Engine::Image::Type::Filled;
        image->fillMethod = Engine::FillMethod::Radial360;
        image->fillOrigin = 1;
        image->fillClockwise = false;
        // Every wedge is a full-size circle filled to its share, 0.125 on 8 slices, and then
        // rotated into place.
        image->SetFillAmount(1.0f / float(items.size()));
        image->raycastTarget = false;
        wedge->transform().SetLocalRotation(90 + float(i) * itemDegree);
    }

    if (hasItemSpace) {
        Engine::GameObject* spaces = &Child("spaces", parent, {0, 0})->gameObject();
        for (size_t i = 0; i < items.size(); ++i) {
            // The pivot at the bottom edge hinges the bar on the disc's centre. It points up at
            // rotation 0, so it needs no extra 90 degrees, unlike the contents below, which are
            // offset along x.
            Engine::RectTransform* space =
                Child("space " + std::to_string(i), spaces, {spaceSize, wheelRadius}, {0.5f, 0});
            auto* image = space->gameObject().AddComponent<Engine::Image>();
            image->color = spaceColor;
            image->raycastTarget = false;
            space->transform().SetLocalRotation(float(i) * itemDegree);
        }
    }

    if (generateItemsContent) {
        Engine::GameObject* content = &Child("items", parent, {0, 0})->gameObject();
        for (size_t i = 0; i < items.size(); ++i) {
            const std::string n = std::to_string(i);
            Engine::RectTransform* item = Child("item " + n, content, {0, 0});
            // Slice 2 of 8 sits at 90 + 112.5 = 202.5, and a stop at -112.5 brings it back to 90,
            // straight up.
            item->transform().SetLocalRotation(90 + (float(i) + 0.5f) * itemDegree);
            if (generateItemsText) {
                const std::string text = items[i].text.empty() ? "item " + n : items[i].text;
                auto label = [&](const std::string& name, Engine::Vector2 offset, Engine::Color color) {
                    Engine::RectTransform* rect = Child(name, &item->gameObject(), {200, 60});
                    rect->SetAnchoredPosition(Engine::Vector2{itemsTextPosition, 0} + offset);
                    auto* t = rect->gameObject().AddComponent<Engine::Text>();
                    t->SetText(text);
                    t->fontSize = float(itemsTextSize);
                    t->alignment = itemsTextAlignment;
                    t->color = color;
                    t->raycastTarget = false;
                };
                // The outline is a copy of the text behind it, shifted by (2, -2).
                if (itemsHasOutline) label("item text outline " + n, {2, -2}, itemsOutlineColor);
                // Created after its outline, as later siblings are drawn over earlier ones.
                label("item text " + n, {0, 0}, itemsTextColor);
            }
            if (generateItemsIcon) {
                Engine::RectTransform* rect =
                    Child("item icon " + n, &item->gameObject(), {itemsIconSize, itemsIconSize});
                rect->SetAnchoredPosition({itemsIconPosition, 0});
                auto* icon = rect->gameObject().AddComponent<Engine::Image>();
                icon->sprite = items[i].icon;
                icon->raycastTarget = false;
            }
        }
    } else {
        // Emptied first, so the list never mixes copies from two layouts; without a template it
        // stays empty.
        slices.clear();
        for (size_t i = 0; i < items.size(); ++i) {
            Engine::GameObject* made = prefabItem ? prefabItem->Instantiate(parent) : nullptr;
            if (!made) {
                Engine::Log::Error("SpinWheelManager: no slice template to place slice ", i);
                return;
            }
            made->transform().SetLocalRotation(90 + (float(i) + 0.5f) * itemDegree);
            slices.emplace_back(made);
        }
    }
}

void SpinWheelManager::SetRectSize(Engine::RectTransform& rect, float width, float height) {
    rect.SetSizeWithCurrentAnchors(Engine::RectAxis::Horizontal, width);
    rect.SetSizeWithCurrentAnchors(Engine::RectAxis::Vertical, height);
}

void SpinWheelManager::TestAddRandomSlice() {
    Engine::ShapeSprite icon;
    // Borrows the icon of a random existing slice; an empty wheel gets a default one.
    if (!items.empty()) icon = items[size_t(Engine::Random::Range(0, int(items.size())))].icon;
    AddSlice("test" + std::to_string(Engine::Random::Range(0, 1000)), icon, 1,
             {Engine::Random::value(), Engine::Random::value(), Engine::Random::value(), 1});
}

void SpinWheelManager::TestRemoveLastSlice() {
    // The test keeps an empty wheel from asking for index -1.
    if (!items.empty()) RemoveSlice(int(items.size()) - 1);
}

}  // namespace Quorvale::Scripts::UI::LuckySpin
