#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "product/brisko.h"

namespace Brisko {

/// The version of one installed deck's package.
struct ContentVersionData {
    std::string deckId;
    int contentVersion = 0;
};

/// The versions of all installed decks.
class ContentVersionList {
public:
    /// Call it after filling `versionList`. Of two entries for one deck the later counts.
    void Init() {
        versionMap.clear();
        for (std::size_t i = 0; i < versionList.size(); ++i) versionMap[versionList[i].deckId] = i;
    }

    /// 0 for a deck that was never installed.
    int GetVersion(const std::string& deckId) const {
        const auto found = versionMap.find(deckId);
        return found == versionMap.end() ? 0 : versionList.at(found->second).contentVersion;
    }

    void SetVersion(const std::string& deckId, int version) {
        const auto [entry, isNew] = versionMap.try_emplace(deckId, versionList.size());
        if (isNew) versionList.push_back({deckId});
        versionList.at(entry->second).contentVersion = version;
        dirty = true;
    }

    /// Whether any version was set in this run.
    bool isDirty() const { return dirty; }

    std::vector<ContentVersionData> versionList;

private:
    std::unordered_map<std::string, std::size_t> versionMap;  // places in the list
    bool dirty = false;
};

}  // namespace Brisko
