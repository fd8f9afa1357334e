/*
 * Keeps one process-wide list of layer names in which a name's index is its drawing position.
 * Define replaces the list whole, so positions read earlier through ValueOf may no longer match.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>

namespace Engine {

namespace {
std::vector<std::string>& List() {
    static std::vector<std::string> names{"Default"};
    return names;
}
}  // namespace

void SortingLayers::Define(std::vector<std::string> names) {
    if (std::find(names.begin(), names.end(), "Default") == names.end())
        names.insert(names.begin(), "Default");
    List() = std::move(names);
}

int SortingLayers::ValueOf(const std::string& name) {
    const auto& l = List();
    auto it = std::find(l.begin(), l.end(), name);
    // A name listed twice gets its first position.
    return it == l.end() ? -1 : int(it - l.begin());
}

const std::vector<std::string>& SortingLayers::Names() {
    return List();
}

}  // namespace Engine
