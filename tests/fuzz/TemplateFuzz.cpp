// Template data as the game reads it: the data file of each registered template, instantiated
// through its builder. The first byte of the input picks the template, the rest is its data file.
#include <vector>

#include "BuildPaths.h"
#include "FuzzSupport.h"
#include "combat/weapons/ProjectileWeaponBuilder.h"
#include "engine/Asset.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Template.h"

namespace fs = std::filesystem;

namespace {

// A projectile weapon as the catalogue's weapons are built (each is its own registration of the
// same builder).
ENGINE_TEMPLATE("FuzzProjectileWeapon", GRV::Scripts::Core::BuildProjectileWeapon);

// Every template of the game that takes data.
const char* const kTemplates[] = {"QMXManager", "FuzzProjectileWeapon", "MeleeWeaponExample",
                                  "LaserWeaponExample", "BoomerangWeaponExample"};

struct Fixture {
    fs::path root;
    std::vector<const Engine::Template*> templates;
};

Fixture& Setup() {
    static Fixture fixture = [] {
        Fuzz::Boot();
        Fixture f;
        f.root = Fuzz::DataDir() / "template-assets";
        std::error_code ec;
        fs::create_directories(f.root / "templates", ec);
        for (const auto& entry : fs::directory_iterator(QV_ASSET_DIR, ec))
            fs::create_symlink(entry.path(), f.root / entry.path().filename(), ec);
        Engine::Assets::SetRoot(f.root);
        for (const char* name : kTemplates)
            if (const Engine::Template* t = Engine::Template::Find(name)) f.templates.push_back(t);
        return f;
    }();
    return fixture;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fixture& f = Setup();
    if (size == 0 || f.templates.empty()) return 0;
    const Engine::Template& pick = *f.templates[data[0] % f.templates.size()];
    Fuzz::WriteFile(f.root / "templates" / (pick.name() + ".json"), Fuzz::Bytes(data + 1, size - 1));
    pick.ForgetData();  // the next instance reads its data file anew
    Engine::GameObject* object = pick.Instantiate();
    Engine::Runtime::Frame(1.0f / 60.0f);
    if (object) Engine::GameObject::Destroy(object);
    Engine::Runtime::Frame(1.0f / 60.0f);
    return 0;
}
