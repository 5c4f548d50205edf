#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/scene_object.h"
#include "framework/collections/pair.h"

namespace Norvane {

using PairStringString = Pair<std::string, std::string>;

/// Pairs of texts in the order in which they were authored. Of two pairs with one key, the first counts.
struct DictionaryStringString {
    using DictionaryStringStringPair = PairStringString;

    std::vector<DictionaryStringStringPair> contents;

    bool HasSpecialKey(std::string_view key) const { return GetSpecialKeyValue(key).has_value(); }
    std::optional<std::string> GetSpecialKeyValue(std::string_view key) const;
    void SetSpecialKeyValue(std::string_view key, std::string value);
};

/// Names scene objects by key. Of two links with one key, the first whose object lives counts.
class SceneObjectList {
public:
    struct Link {
        std::string key;
        Ref<SceneObject> object;
    };

    std::vector<Link> list;

    /// An empty list leaves what was known before.
    void ProvideDict();
    Ref<SceneObject> GetObject(const std::string& key);

private:
    std::unordered_map<std::string, Ref<SceneObject>> dict;
};

}  // namespace Norvane
