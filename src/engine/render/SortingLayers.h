#pragma once
// Named sorting layers, drawn in the order they are defined ("Default" is always there and first
// unless defined elsewhere). Within a layer, renderers draw by sorting order, then in the order
// they were enabled.

#include <string>
#include <vector>

namespace Engine {

class SortingLayers {
public:
    // Replace the list of layers, back to front. "Default" is added at the front when missing.
    static void Define(std::vector<std::string> names);
    // The position of a layer in the drawing order; -1 for an unknown name.
    static int ValueOf(const std::string& name);
    static const std::vector<std::string>& Names();
};

}  // namespace Engine
