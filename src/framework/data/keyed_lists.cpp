#include "framework/data/keyed_lists.h"

#include <algorithm>

namespace Norvane {

std::optional<std::string> DictionaryStringString::GetSpecialKeyValue(std::string_view key) const {
    const auto found = std::ranges::find(contents, key, &PairStringString::Key);
    return found != contents.end() ? std::optional(found->Value) : std::nullopt;
}

void DictionaryStringString::SetSpecialKeyValue(std::string_view key, std::string value) {
    const auto found = std::ranges::find(contents, key, &PairStringString::Key);
    if (found != contents.end()) {
        found->Value = std::move(value);
    } else {
        contents.push_back({std::string(key), std::move(value)});
    }
}

void SceneObjectList::ProvideDict() {
    if (list.empty()) return;
    dict.clear();
    for (const auto& [key, object] : list) {
        if (!key.empty() && object) dict.try_emplace(key, object);
    }
}

Ref<SceneObject> SceneObjectList::GetObject(const std::string& key) {
    if (key.empty()) return {};
    ProvideDict();
    const auto found = dict.find(key);
    return found != dict.end() ? found->second : nullptr;
}

}  // namespace Norvane
