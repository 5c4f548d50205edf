#pragma once

#include <algorithm>

#include "content/config/config_item.h"
#include "engine/base/log.h"
#include "engine/base/type.h"
#include "framework/data/date_time_provider.h"

namespace Brisko {

/// One place in a section: the item or A/B test that fills it, and what stands in while that is not valid.
template <class T>
struct IndexItem {
    std::string name;
    std::string type;  // "static" or "abtest"
    std::vector<std::shared_ptr<IndexItem>> alternates;
    std::shared_ptr<T> ConfigItem;  // the copy that was made for this entry, if one was

    void Read(const ConfigNode& node) {
        node.Read("id", name);
        node.Read("name", name);
        node.Read("type", type);
        node.Read("alternates", alternates);
        std::erase(alternates, nullptr);
    }
};

/// A test that the marketing service runs.
struct ABTestItemBase {
    std::string ResourceID;

    /// "control" for a player whom the service has not placed.
    std::string GroupOfPlayer() const;
};

/// A test with the item that each of its groups sees.
template <class T>
struct ABTestItem : ABTestItemBase {
    struct BundleConfigTestItemOverrides {
        std::string TestName;  // of the item to copy
        std::shared_ptr<T> Overrides;

        void Read(const ConfigNode& node) {
            node.Read("name", TestName);
            node.Read("overrides", Overrides);
        }
    };

    OrderedMap<std::string, BundleConfigTestItemOverrides> TestGroups;

    /// The overrides for this player's group, and the name of the item that they apply to; "" when there is none.
    std::shared_ptr<T> GetVariant(std::string& name) const {
        const auto group = TestGroups.find(GroupOfPlayer());
        name = group == TestGroups.end() ? "" : group->second.TestName;
        return name.empty() ? nullptr : group->second.Overrides;
    }

    void Read(const ConfigNode& node) {
        node.Read("swrve-resource-uid", ResourceID);
        node.Read("values", TestGroups);
    }
};

/// The shape of every remote config: named items, arranged in the sections of an index. No entry or item is null.
template <class T>
class GenericConfig : public Object {
public:
    using Item = std::shared_ptr<T>;
    using ItemList = std::vector<Item>;
    using Entry = std::shared_ptr<IndexItem<T>>;
    using EntryList = std::vector<Entry>;

    OrderedMap<std::string, EntryList> Index;
    OrderedMap<std::string, ABTestItem<T>> ABTests;
    OrderedMap<std::string, Item> Items;

    void Read(const ConfigNode& node) {
        node.Read("index", Index);
        node.Read("abtests", ABTests);
        node.Read("items", Items);
        for (auto& [section, entries] : Index) std::erase(entries, nullptr);
        for (auto item = Items.begin(); item != Items.end();) item = item->second ? ++item : Items.erase(item);
        SetNames();
    }

    void SetNames() {
        for (const auto& [name, item] : Items) item->Name = name;
    }

    /// The item that an entry stands for, always the same object; empty when the document lacks something it names.
    virtual Item GenerateDetails(const Entry& entry) {
        if (!entry) return {};
        if (entry->ConfigItem) return entry->ConfigItem;

        std::string sourceName;
        Item overrides;
        if (entry->type == "static") {
            overrides = FindItem(entry->name);
            if (!overrides || overrides->CopyItem.empty()) return overrides;
            sourceName = overrides->CopyItem;
        } else if (entry->type == "abtest" && ABTests.contains(entry->name)) {
            overrides = ABTests.at(entry->name).GetVariant(sourceName);
        }
        const Item source = sourceName.empty() ? nullptr : FindItem(sourceName);
        return entry->ConfigItem = source ? source->Copy(overrides) : nullptr;
    }

    /// The entry's item if it is valid, else its first valid alternate. An entry without an item has no alternates.
    Item GenerateActiveDetails(const Entry& entry, DateTime now) {
        Item item = GenerateDetails(entry);
        if (!item || item->IsValid(now)) return item;
        const ItemList alternates = GetValidAlternates(entry, now);
        return alternates.empty() ? nullptr : alternates.front();
    }

    /// Of one section, or of all for "".
    ItemList GetActiveDetails(DateTime now, const std::string& section = {}) {
        if (!section.empty() && !Index.contains(section)) {
            Log::Error("no such section as {0} in {1}", section, GetType().FullName());
        }
        return GetActiveDetails(EntriesOf(section), now);
    }

    ItemList GetActiveDetails(const EntryList& entries, DateTime now) {
        ItemList items;
        for (const Entry& entry : entries) {
            if (Item item = GenerateActiveDetails(entry, now)) items.push_back(std::move(item));
        }
        return items;
    }

    /// The item of the first entry of this name in one section, or in any for "".
    Item GetDetails(const std::string& configId, const std::string& section = {}) {
        for (const Entry& entry : EntriesOf(section)) {
            if (entry->name == configId) return GenerateDetails(entry);
        }
        return {};
    }

    ItemList GetValidAlternates(const Entry& entry, DateTime now) { return ValidAt(Generate(entry->alternates), now); }

    /// Valid or not. The list is made once.
    const ItemList& GetAllDetailsWithAlternates() {
        if (!allDetails.empty()) return allDetails;
        for (const Entry& entry : EntriesOf({})) {
            if (GenerateDetails(entry)) std::ranges::copy(Generate(WithAlternates({entry})), back_inserter(allDetails));
        }
        return allDetails;
    }

    ItemList GetAllActiveDetails() { return ValidAt(GetAllDetailsWithAlternates(), DateTimeProvider::GetTimeNow()); }

    /// What is switched on and has not ended, though it may not have begun.
    ItemList GetAllNotOutdatedItems() {
        const DateTime now = DateTimeProvider::GetTimeNow();
        ItemList items = Generate(WithAlternates(EntriesOf({})));
        std::erase_if(items, [&](const Item& item) { return !item->Active || item->IsOutdated(now); });
        return items;
    }

    /// Of one section, or of all for ""; none for a section that the index lacks.
    EntryList EntriesOf(const std::string& section) const {
        EntryList all;
        for (const auto& [name, entries] : Index) {
            if (section.empty() || name == section) all.insert(all.end(), entries.begin(), entries.end());
        }
        return all;
    }

    /// Empty when there is none.
    Item FindItem(const std::string& name) const { return Items.contains(name) ? Items.at(name) : nullptr; }

protected:
    /// Each entry followed by its alternates.
    static EntryList WithAlternates(const EntryList& entries) {
        EntryList all;
        for (const Entry& entry : entries) {
            all.push_back(entry);
            all.insert(all.end(), entry->alternates.begin(), entry->alternates.end());
        }
        return all;
    }

private:
    ItemList Generate(const EntryList& entries) {
        ItemList items;
        for (const Entry& entry : entries) {
            if (Item item = GenerateDetails(entry)) items.push_back(std::move(item));
        }
        return items;
    }

    static ItemList ValidAt(ItemList items, DateTime now) {
        std::erase_if(items, [&](const Item& item) { return !item->IsValid(now); });
        return items;
    }

    ItemList allDetails;
};

/// Reads a config with its items named. Throws the format error for a text that is no such document.
template <class C>
std::shared_ptr<C> ParseConfig(std::string_view json) {
    return ConfigNode::Parse(json).As<std::shared_ptr<C>>();
}

}  // namespace Brisko
