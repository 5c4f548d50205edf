#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/scene/component.h"
#include "framework/norvane.h"

namespace Norvane {

/// Finds the direct children of its object by name.
class SceneObjectDictionary final : public Component {
public:
    using Map = std::map<std::string, Ref<SceneObject>>;

    /// A child named "Play,Start" is then found under both words.
    bool useNameAliases = false;

    /// Built on first use, which throws the invalid-argument error when two children share a name.
    const Map& Dict();

private:
    std::optional<Map> dict;
};

}  // namespace Norvane
