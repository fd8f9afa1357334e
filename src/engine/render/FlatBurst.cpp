/*
 * Bursts live in a pool of slots: AddBurst claims the first free one, Update ages it and frees it
 * when its lifetime is over, and DrawShapes turns its age into shapes. AddBurst and Update keep
 * the count live_, which lets Update and DrawShapes return early at 0. Enabling a generator enters
 * it in the list that FindByName searches; disabling removes it and ends its bursts.
 */
#include "engine/render/FlatBurst.h"

#include <algorithm>
#include <cmath>

#include "engine/Random.h"
#include "engine/Time.h"

namespace Engine {

ENGINE_REGISTER_TYPE(FlatSettingJson);

namespace {
std::vector<FlatBurstGenerator*>& Generators() {
    static std::vector<FlatBurstGenerator*> list;
    return list;
}
}  // namespace

bool FlatBurstGenerator::AddBurst(const FlatBurstSettings& settings, Vector2 position) {
    // The pool takes its size here, at the first add or after maxBursts has changed; a negative
    // maxBursts counts as 0, so the add fails.
    if (int(bursts_.size()) != std::max(maxBursts, 0)) bursts_.resize(size_t(std::max(maxBursts, 0)));
    for (Burst& b : bursts_) {
        if (b.alive) continue;
        b.settings = settings;
        b.position = position;
        if (settings.randomizePosition > 0) {
            b.position += Random::insideUnitCircle() * settings.randomizePosition;
        }
        b.age = 0;
        b.alive = true;
        ++live_;
        return true;
    }
    return false;
}

FlatBurstGenerator* FlatBurstGenerator::FindByName(const std::string& name) {
    for (FlatBurstGenerator* g : Generators())
        if (g->globalName == name) return g;
    return nullptr;
}

void FlatBurstGenerator::OnEnable() {
    ShapeDrawer::OnEnable();
    Generators().push_back(this);
}

void FlatBurstGenerator::OnDisable() {
    ShapeDrawer::OnDisable();
    std::erase(Generators(), this);
    // Without this, bursts cut off by disabling would go on when the generator is enabled again.
    for (Burst& b : bursts_) b.alive = false;
    live_ = 0;
}

void FlatBurstGenerator::Update() {
    if (live_ == 0) return;
    float dt = Time::deltaTime();
    for (Burst& b : bursts_) {
        if (!b.alive) continue;
        b.age += dt;
        if (b.age >= b.settings.lifetime) {
            b.alive = false;
            --live_;
        }
    }
}

void FlatBurstGenerator::DrawShapes(const Camera& camera) {
    if (live_ == 0) return;
    ShapeDraw::Command command(camera);
    ShapeDraw::PushMatrix();
    const Affine2D base = ShapeDraw::Matrix();
    for (const Burst& b : bursts_) {
        if (!b.alive) continue;
        const FlatBurstSettings& s = b.settings;
        // A lifetime of 0 or less would divide badly, so such a burst shows its end state until
        // the next Update frees it.
        float t = s.lifetime > 0 ? EaseEvaluate(s.easing, b.age / s.lifetime) : 1;
        float radius = Mathf::Lerp(s.start.radius, s.end.radius, t),
              size = Mathf::Lerp(s.start.size, s.end.size, t);
        float rotation = Mathf::Lerp(s.start.rotation, s.end.rotation, t);
        Color color = Color::Lerp(s.start.color, s.end.color, t);
        // Each matrix is built anew from base, so no burst or sector inherits the transform of the
        // one before.
        ShapeDraw::SetMatrix(base * Affine2D::TRS(b.position, rotation, {1, 1}));
        if (s.effectType == FlatEffectType::Ring) {
            ShapeDraw::Ring(radius + size / 2, size, color);
            continue;
        }
        int n = std::max(s.sectorCount, 1);
        for (int i = 0; i < n; ++i) {
            float a = 2 * PI * float(i) / float(n);
            Vector2 dir{std::cos(a), std::sin(a)};
            if (s.effectType == FlatEffectType::Dots) {
                ShapeDraw::SetMatrix(base * Affine2D::TRS(b.position, rotation, {1, 1}) *
                                     Affine2D::Translate(dir * radius));
                ShapeDraw::Disc(size, color);
            } else {
                // A spike: a disc stretched along its direction, size long, from radius outwards.
                float halfWidth = std::max(size * 0.12f, 0.02f);
                // The disc has diameter 1 before scaling. With radius 1 and size 0.4 its centre is
                // at 1 / 0.4 + 0.5 = 3, so it spans 2.5 to 3.5, which scales to 1.0 to 1.4.
                ShapeDraw::SetMatrix(base *
                                     Affine2D::TRS(b.position, rotation + a * Rad2Deg, {size, halfWidth}) *
                                     Affine2D::Translate({radius / std::max(size, 1e-4f) + 0.5f, 0}));
                ShapeDraw::Disc(0.5f, color);
            }
        }
    }
    ShapeDraw::PopMatrix();
}

}  // namespace Engine
