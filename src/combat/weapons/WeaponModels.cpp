#include "combat/weapons/WeaponModels.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <system_error>

#include "audio/AudioActionFeedback.h"
#include "audio/AudioGroupConstrant.h"
#include "combat/radar/AIFindTargetInRange.h"
#include "combat/weapons/BoomerangWeapon.h"
#include "combat/weapons/ContactWeaponModel.h"
#include "combat/weapons/LaserWeapon.h"
#include "combat/weapons/MeleeWeapon.h"
#include "combat/weapons/ProjectileWeaponBuilder.h"
#include "combat/weapons/Weapon.h"
#include "data/config/VariablesAndEventsRegister.h"
#include "engine/Asset.h"
#include "engine/GameObject.h"
#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/Serialization.h"
#include "engine/TweenPlayer.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "run/actors/FeedbackAction.h"

namespace GRV::Scripts::Core {

namespace {

// Only the kind is read here; the kind's own check reads the rest.
struct KindField {
    std::string kind;
    template <class V>
    void Fields(V& v) {
        v("kind", kind);
    }
};

// The fields every kind shares, read and applied here once whatever the kind: which side the radar
// serves and the sound each attack plays.
struct SharedFields {
    bool enemyAI = false;  // the radar of an enemy's weapon: the hero is its only target
    bool hasCastSound = false;
    QMX::Audio::AudioAction castSound;  // played at every attack, e.g. a PlaySoundGroup of the weapon
    // The weapon's "Skill" feedback: played by the special attack of a special weapon.
    QMX::Audio::AudioAction skillSound;
    template <class V>
    void Fields(V& v) {
        v("enemyAI", enemyAI);
        v("castSound", castSound);
        v("skillSound", skillSound);
    }
};

bool KnownSoundGroup(const std::string& name) {
    for (const char* known : AudioGroupConstrant::All)
        if (name == known) return true;
    return false;
}

// Reports the shared fields the loader cannot use; true when there is none.
bool CheckShared(const Engine::TemplateData& data, const std::string& file) {
    const size_t before = Engine::DataIssues::All().size();
    SharedFields shared;
    data.Read(shared);
    auto checkSound = [&](const char* field, const QMX::Audio::AudioAction& sound) {
        if (!data.Has(field)) return;
        const std::string& group = sound.groupName.groupName;
        if (sound.actionType != QMX::Audio::AudioActionType::PlaySoundGroup)
            Engine::DataIssues::Report({file, 0, field, "the sound must be a PlaySoundGroup action"});
        else if (!KnownSoundGroup(group))
            Engine::DataIssues::Report(
                {file, 0, field, "names no sound group of the game ('" + group + "')"});
    };
    checkSound("castSound", shared.castSound);
    checkSound("skillSound", shared.skillSound);
    return Engine::DataIssues::All().size() == before;
}

// After the kind's builder: the radar watches the run's actors and serves its side, and the cast
// sound (a feedback player with the authored audio step) plays at each attack.
void ApplyShared(Engine::GameObject& root, const Engine::TemplateData& data) {
    SharedFields shared;
    data.Read(shared);
    Weapon* weapon = root.GetComponent<Weapon>();
    if (!weapon) return;
    if (auto* radar = root.GetComponent<ZentrikEngine::RPG::AIFindTargetInRange>()) {
        radar->enemyAI = shared.enemyAI;
        if (auto* variables = VariablesAndEventsRegister::Instance(); variables && !radar->entities)
            radar->entities = variables->worldEntities.Get();
    }
    auto soundPlayer = [&root](const char* name, const QMX::Audio::AudioAction& sound) {
        Engine::GameObject* carrier = Engine::GameObject::Create(name, &root);
        auto* player = carrier->AddComponent<Engine::FeedbackPlayer>();
        auto step = std::make_shared<QMX::Audio::AudioActionFeedback>();
        step->audioAction = sound;
        player->feedbacks.push_back(step);
        return player;
    };
    if (data.Has("castSound")) {
        Engine::Ref<Engine::FeedbackPlayer> played = soundPlayer("CastSound", shared.castSound);
        weapon->OnAttackEvent.AddListener([played] {
            if (Engine::FeedbackPlayer* p = played.Get()) p->PlayFeedbacks();
        });
    }
    // The special-attack controllers find the "Skill" feedback by its object's name: the kind's own when it
    // made one (the thunder's), else one of its own.
    if (data.Has("skillSound")) {
        Engine::FeedbackPlayer* skill = nullptr;
        for (Engine::FeedbackPlayer* player : root.GetComponentsInChildren<Engine::FeedbackPlayer>(true))
            if (!skill && player->gameObject().name().find("Skill") != std::string::npos) skill = player;
        if (skill) {
            auto step = std::make_shared<QMX::Audio::AudioActionFeedback>();
            step->audioAction = shared.skillSound;
            skill->feedbacks.push_back(step);
        } else {
            skill = soundPlayer("SkillSound", shared.skillSound);
        }
        // A weapon with a custom attack plays it as that attack's feedback.
        if (weapon->tweenAnimManual && !weapon->attackFeedBackManual)
            weapon->attackFeedBackManual = PlayerFeedbackAction::Of(skill);
    }
}

std::string KnownKinds() {
    std::string names;
    for (const WeaponModels::Kind& kind : WeaponModels::Kinds())
        names += (names.empty() ? "" : ", ") + std::string(kind.name);
    return names;
}

// Checks one file; true when it may be registered as a model.
bool CheckFile(const std::filesystem::path& path) {
    const std::string file = path.string();
    std::ifstream in{path, std::ios::binary};
    if (!in) {
        Engine::DataIssues::Report({file, 0, "", "cannot be read; the weapon has no model"});
        return false;
    }
    std::ostringstream s;
    s << in.rdbuf();
    const std::string text = s.str();
    std::string why;
    std::optional<nlohmann::json> json = Engine::Json::Parse(text, why);
    if (!json || !json->is_object()) {
        Engine::DataIssues::Report({file, 0, "",
                                    (json ? "is not a JSON object" : "malformed JSON: the file " + why) +
                                        std::string("; the weapon has no model")});
        return false;
    }
    auto source = std::make_shared<Engine::FieldReader::Source>();
    source->file = file;
    source->text = &text;
    const Engine::TemplateData data(*json, source);
    KindField field;
    data.Read(field);
    const WeaponModels::Kind* kind = WeaponModels::FindKind(field.kind);
    if (!kind) {
        Engine::DataIssues::Report({file, 0, "kind",
                                    "names no weapon kind ('" + field.kind + "'; the kinds are " +
                                        KnownKinds() + "); the weapon has no model"});
        return false;
    }
    const bool sharedGood = CheckShared(data, file);
    if (!kind->check(data, file) || !sharedGood) {
        Engine::Log::Warning(file, ": the weapon model is skipped for the problems above");
        return false;
    }
    return true;
}

}  // namespace

const std::vector<WeaponModels::Kind>& WeaponModels::Kinds() {
    // The one table of kinds. A kind's builder makes the whole weapon object from the template's
    // data; its check reads the same data at load and refuses what the builder cannot use.
    static const std::vector<Kind> kinds = {
        {"contact", &ContactWeaponModel::Build, &ContactWeaponModel::Check},
        {"projectile", &BuildProjectileWeapon, &CheckProjectileWeapon},
        {"melee", &BuildMeleeWeapon, &CheckMeleeWeapon},
        {"laser", &BuildLaserWeapon, &CheckLaserWeapon},
        {"boomerang", &BuildBoomerangWeapon, &CheckBoomerangWeapon},
    };
    return kinds;
}

const WeaponModels::Kind* WeaponModels::FindKind(const std::string& name) {
    for (const Kind& kind : Kinds())
        if (name == kind.name) return &kind;
    return nullptr;
}

void WeaponModels::Build(Engine::GameObject& root, const Engine::TemplateData& data) {
    KindField field;
    data.Read(field);
    // The loader checked the kind; a file rewritten since then builds an empty object, which the
    // equipment controller reports as a model without a weapon.
    if (const Kind* kind = FindKind(field.kind)) {
        kind->build(root, data);
        ApplyShared(root, data);
    } else
        Engine::Log::Warning("weapon model '", root.name(), "' names no weapon kind ('", field.kind, "')");
}

int WeaponModels::Load() {
    const std::filesystem::path folder = Engine::Assets::Root() / "templates" / Folder;
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->path().extension() == ".json") files.push_back(it->path());
    std::sort(files.begin(), files.end());
    int registered = 0;
    for (const auto& path : files) {
        const std::string name = std::string(Folder) + "/" + path.stem().string();
        if (Engine::Template::Find(name)) {
            ++registered;
            continue;
        }
        if (!CheckFile(path)) continue;
        Engine::Template::Register(name, &WeaponModels::Build);
        ++registered;
    }
    return registered;
}

}  // namespace GRV::Scripts::Core
