/*
 * Runs a weapon that hurts along a ray, and draws the beam and a mark where it hits. The lives
 * stat serves as the ray's hit allowance: it sets how many hits the beam takes before it stops.
 * The damage component's enabled state is the single switch, and the line copies it every
 * LateUpdate, so no attack code has to touch the line. Impacts move the mark through OnHitTarget,
 * and the end of the attack hides it through AttackFeedbacks. The builder wires all of this
 * together, and the check applies the same limits to the data at load time.
 */
#include "combat/weapons/LaserWeapon.h"

#include <algorithm>
#include <utility>

#include "combat/weapons/WeaponTemplateData.h"
#include "data/stats/IBaseStatController.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/game_util/GRVUltisConstant.h"
#include "run/damage/DamageOnRaycast.h"

namespace GRV::Scripts::Core {

void LaserWeapon::SetLivesProjectile(int lives) {
    Weapon::SetLivesProjectile(lives);
    // The cast picks out the ray casters, as the list may hold other kinds of damage behaviour.
    for (IDamageBehavior* damage : CacheDamageAble())
        if (auto* ray = dynamic_cast<DamageOnRaycast*>(damage)) ray->SetRaycastCount(lives);
}

namespace {

// Whether the weapon or its owner has a contributor of the stat at all.
bool HasStat(const std::vector<std::shared_ptr<IBaseStatController>>& stats, const std::string& id) {
    // Only the presence of an entry counts, not its value: a stat that adds 0 still returns true.
    // Null entries are skipped.
    for (const auto& stat : stats)
        if (stat && stat->StatID() == id) return true;
    return false;
}

}  // namespace

// A laser with no lives stat anywhere (the enemies' lasers) keeps the ray counts it was built
// with; otherwise a total of 0 would leave it hurting nobody.
void LaserWeapon::RefreshData() {
    // The base refresh runs first, so a ray count it may set is replaced below whenever a lives
    // stat exists.
    Weapon::RefreshData();
    const std::string& id = GRVUltis::Constant::STAT_LIVES_PROJECTILE_ID;
    const Character* character = Owner();
    if (!HasStat(statsInstance, id) && !(character && HasStat(character->statsInstance, id))) return;
    // A beam always reaches the nearest actor: a total below 1 (an owner's lives bonus of 0 on a
    // weapon without lives of its own) would leave it hurting nothing.
    const int lives =
        std::max(1, int(GRVUltis::GetStatValue(this, GRVUltis::Constant::STAT_LIVES_PROJECTILE_ID)));
    // The total is truncated before the floor applies: 2.9 gives 2 hits, 0.4 becomes 0 and is
    // raised to 1.
    for (IDamageBehavior* damage : CacheDamageAble())
        if (auto* ray = dynamic_cast<DamageOnRaycast*>(damage)) ray->SetRaycastCount(lives);
}

// A single cast can return several actors, so the mark goes to the hit whose collider sits on this
// target's own object, not simply to the first one. If no hit matches, for instance when the
// collider is on a child object, the mark stays as it was.
void LaserWeapon::OnImpactTarget(Character* target, IDamageBehavior* damageObject) {
    Weapon::OnImpactTarget(target, damageObject);
    auto* ray = dynamic_cast<DamageOnRaycast*>(damageObject);
    if (!OnHitTarget || !ray || !target) return;
    for (const Engine::RaycastHit2D& hit : ray->RaycastTargetResult())
        if (hit.collider && &hit.collider->gameObject() == &target->gameObject()) {
            OnHitTarget->PlayFeedbacks(hit.point);
            return;
        }
}

void LaserWeapon::LateUpdate() {
    for (const Beam& beam : beams) {
        Engine::LineRenderer* line = beam.line.Get();
        DamageOnRaycast* ray = beam.ray.Get();
        if (!line) continue;
        // A ray component that is gone counts as off, so its line is hidden instead of freezing at
        // its last position.
        const bool on = ray && ray->isActiveAndEnabled();
        line->SetEnabled(on);
        if (!on) continue;
        // Where the last ray stopped: at its last allowed hit, else at its full length.
        const Engine::Vector2 origin = ray->transform().position();
        // A mirrored parent shows up as a negative x scale, not as a rotation, so the side is
        // chosen here before the rotation is applied.
        const Engine::Vector2 facing =
            ray->transform().lossyScale().x > 0 ? Engine::Vector2::right() : Engine::Vector2::left();
        Engine::Vector2 end = origin + facing.Rotated(ray->transform().rotation()) * ray->lengthRaycast;
        // From (2, 1), unturned, with length 12 and a count of 2: one hit leaves the end at (14,
        // 1), while two hits with the last at (7, 1) end the line there. The empty test matters
        // when the count is 0, where the size comparison alone would pass and back() would read an
        // empty list.
        const auto hits = ray->RaycastTargetResult();
        if (!hits.empty() && int(hits.size()) >= ray->RaycastCount()) end = hits.back().point;
        line->SetPositionCount(2);
        line->SetPosition(0, origin);
        line->SetPosition(1, end);
    }
}

namespace {

// The laser's hit mark: shown at the last hit point while the beam is on.
class HitMarkFeedback : public IFeedbackAction {
public:
    explicit HitMarkFeedback(Engine::GameObject* mark) : mark_(mark) {}
    void PlayFeedbacks(Engine::Vector2 position) override {
        if (Engine::GameObject* mark = mark_.Get()) {
            // Moved before it is shown, so it does not appear at the previous hit's place.
            mark->transform().SetPosition(position);
            mark->SetActive(true);
        }
    }
    void StopFeedbacks() override {
        if (Engine::GameObject* mark = mark_.Get()) mark->SetActive(false);
    }

private:
    // A handle and not a raw pointer, since the feedback may outlive the mark; once the mark is
    // gone both calls do nothing.
    Engine::Ref<Engine::GameObject> mark_;
};

// Hides the hit mark when the attack ends (the weapon stops its attack feedback then).
class HideMarkFeedback : public IFeedbackAction {
public:
    // The feedback must not be null, as StopFeedbacks calls it without a test. It keeps the one
    // given here, even if the weapon's OnHitTarget is replaced later.
    explicit HideMarkFeedback(FeedbackAction mark) : mark_(std::move(mark)) {}
    // The start of an attack has no hit point yet, so nothing is shown.
    void PlayFeedbacks(Engine::Vector2) override {}
    void StopFeedbacks() override { mark_->StopFeedbacks(); }

private:
    FeedbackAction mark_;
};

struct LaserTemplateData {
    // World units; the beam's drawn length when it is not stopped by hits.
    float lengthRaycast = 12;
    float intervalDamage = 0.1f;
    bool singleDamage = true;
    // Stands only while neither the weapon nor its owner has a lives stat.
    int raycastCount = 1;
    float beamWidth = 0.15f;
    Engine::Color beamColor{1, 0.35f, 0.35f, 0.9f};

    template <class V>
    void Fields(V& v) {
        v("lengthRaycast", lengthRaycast);
        v("intervalDamage", intervalDamage);
        v("singleDamage", singleDamage);
        v("raycastCount", raycastCount);
        v("beamWidth", beamWidth);
        v("beamColor", beamColor);
    }
};

}  // namespace

bool CheckLaserWeapon(const Engine::TemplateData& data, const std::string& file) {
    const size_t before = Engine::DataIssues::All().size();
    WeaponTemplateData common;
    // The same starting size as in the builder, so data that leaves the size out is judged by the
    // value it would be built with.
    common.sprite.size = {0.4f, 0.4f};
    data.Read(common);
    ReportWeaponTemplateData(common, file);
    LaserTemplateData own;
    data.Read(own);
    ReportTemplateValue(file, "lengthRaycast", own.lengthRaycast, 0, 1e4);
    ReportTemplateValue(file, "intervalDamage", own.intervalDamage, 0, 1e6);
    ReportTemplateValue(file, "beamWidth", own.beamWidth, 0, 100);
    ReportTemplateValue(file, "raycastCount", own.raycastCount, 0, 1000);
    return Engine::DataIssues::All().size() == before;
}

void BuildLaserWeapon(Engine::GameObject& root, const Engine::TemplateData& data) {
    // The laser's own defaults have to be set before the read, which then overrides them with what
    // the data holds.
    WeaponTemplateData common;
    common.usingTime = 0.5f;
    common.rangeAttack = 8;
    common.sprite.shape = Engine::ShapeKind::Star;
    common.sprite.size = {0.4f, 0.4f};
    common.sprite.color = {1, 0.9f, 0.6f, 1};
    data.Read(common);
    CheckWeaponTemplateData(root, common);
    LaserTemplateData own;
    data.Read(own);
    // The last argument of these checks repeats the field's default in LaserTemplateData, so a
    // changed default must be changed in both places.
    CheckTemplateValue(root, "lengthRaycast", own.lengthRaycast, 0, 1e4f, 12);
    CheckTemplateValue(root, "intervalDamage", own.intervalDamage, 0, 1e6f, 0.1f);
    CheckTemplateValue(root, "beamWidth", own.beamWidth, 0, 100, 0.15f);
    // The check works on a float, so the count goes through one and back; whole numbers up to 1000
    // are exact in a float.
    float count = float(own.raycastCount);
    CheckTemplateValue(root, "raycastCount", count, 0, 1000, 1);
    own.raycastCount = int(count);

    auto* weapon = root.AddComponent<LaserWeapon>();
    ApplyWeaponTemplateData(*weapon, common);

    Engine::GameObject* beamObject = Engine::GameObject::Create("Beam", &root);
    auto* ray = beamObject->AddComponent<DamageOnRaycast>();
    ApplyDamageTemplateData(*ray, common);
    ray->lengthRaycast = own.lengthRaycast;
    ray->intervalDamage = own.intervalDamage;
    ray->singleDamage = own.singleDamage;
    ray->SetRaycastCount(own.raycastCount);
    // Ray and line both start off, so no beam hurts or shows before the first attack.
    ray->SetEnabled(false);
    auto* line = beamObject->AddComponent<Engine::LineRenderer>();
    line->startWidth = line->endWidth = own.beamWidth;
    line->startColor = line->endColor = own.beamColor;
    line->sortingOrder = common.sortingOrder;
    line->SetEnabled(false);
    // LateUpdate draws only the pairs listed here, so a further beam needs its own entry.
    weapon->beams.push_back({ray, line});

    Engine::GameObject* mark = Engine::GameObject::Create("HitMark", &root);
    auto* renderer = mark->AddComponent<Engine::SpriteRenderer>();
    renderer->sprite = common.sprite;
    // One step above the beam, so the mark is drawn over the line's end.
    renderer->sortingOrder = common.sortingOrder + 1;
    mark->SetActive(false);
    weapon->OnHitTarget = std::make_shared<HitMarkFeedback>(mark);
    // Must follow the line above, because it takes the OnHitTarget just made.
    weapon->AttackFeedbacks = std::make_shared<HideMarkFeedback>(weapon->OnHitTarget);
}

}  // namespace GRV::Scripts::Core
