// A data asset file as the game loads it: any asset type, chosen by the file's "type", read through
// its declared fields with its references resolved against the real assets. The seed corpus holds
// one file of every asset type the game ships.
#include "BuildPaths.h"
#include "FuzzSupport.h"
#include "engine/Asset.h"

namespace fs = std::filesystem;

namespace {

// An asset folder that is the real one plus the fuzzed file.
fs::path AssetRoot() {
    const fs::path root = Fuzz::DataDir() / "assets";
    std::error_code ec;
    fs::create_directories(root / "fuzz", ec);
    for (const auto& entry : fs::directory_iterator(QV_ASSET_DIR, ec))
        fs::create_symlink(entry.path(), root / entry.path().filename(), ec);
    Fuzz::WriteFile(root / "fuzz" / "FuzzedAsset.json", "{}");
    return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fs::path root = [] {
        Fuzz::Boot();
        fs::path r = AssetRoot();
        Engine::Assets::SetRoot(r);
        return r;
    }();
    Fuzz::WriteFile(root / "fuzz" / "FuzzedAsset.json", Fuzz::Bytes(data, size));
    Engine::Assets::UnloadAll();
    Engine::Assets::LoadAny("FuzzedAsset");
    Engine::Assets::NamesWithLabel("fuzz");
    return 0;
}
