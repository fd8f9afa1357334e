#pragma once
// How the stand-ins read their scripts: the defaults in assets/NAME, then NAME in the data folder
// over them, field by field. A file that does not parse, or a field of the wrong shape, is reported
// with the file (and field) and skipped; the other values still count. No file at all is fine.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Application.h"
#include "engine/Asset.h"
#include "engine/Serialization.h"

namespace Platform {

template <class T>
void ReadScriptFile(const std::filesystem::path& path, T& script) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Engine::DataIssues::Report({path.string(), 0, "", "not a JSON object; the file is ignored"});
        return;
    }
    Engine::ReadRecord(j, script, path.string());
}

template <class T>
T ReadScript(const std::string& fileName) {
    T script;
    ReadScriptFile(Engine::Assets::Root() / fileName, script);
    ReadScriptFile(Engine::Application::dataDir() / fileName, script);
    return script;
}

}  // namespace Platform
