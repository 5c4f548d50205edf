/*
 * Maps names to the direct children on the first call of Dict and returns that same map
 * afterwards, so children added or renamed later do not show up.
 */
#include "framework/core/scene_object_dictionary.h"

#include "engine/base/text.h"

namespace Norvane {

const SceneObjectDictionary::Map& SceneObjectDictionary::Dict() {
    if (dict) return *dict;
    dict.emplace();
    for (const auto& child : Owner()->Children()) {
        const auto names = useNameAliases ? Split(child->Name(), ",", EmptyPieces::Drop) : std::vector{child->Name()};
        for (const std::string& name : names) {
            // A name repeated within one child, such as "Play,Play" with aliases, counts as a
            // duplicate too.
            if (!dict->emplace(name, child).second) {
                throw Error::InvalidArgument(Format("More than one child is named '{0}'.", name));
            }
        }
    }
    return *dict;
}

}  // namespace Norvane
