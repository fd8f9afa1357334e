/*
 * Gathers the class definitions in one global configuration whose only serialized field is the
 * list of references.
 */
#pragma once
// The character classes.

#include <vector>

#include "data/items/ClassItem.h"
#include "framework/core/GlobalConfig.h"

namespace GRV::Scripts::Core {

class ClassItemCollection : public ZentrikEngine::Core::GlobalConfig<ClassItemCollection> {
    ENGINE_SERIALIZABLE(ClassItemCollection)
public:
    // An entry can be empty; check it before reading the class.
    std::vector<Engine::AssetRef<ClassItem>> classCharacters;

    template <class V>
    void Fields(V& v) {
        v("classCharacters", classCharacters);
    }
};

}  // namespace GRV::Scripts::Core
