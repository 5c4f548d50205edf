#pragma once

#include "content/config/config_records.h"

namespace Brisko {

/// What every item of every remote config has: when it is valid, and the art of its tile.
class ConfigItemBase : public Object {
public:
    /// Takes the values that the document gives; the others stay.
    void Read(const ConfigNode& node);

    /// Overrides every rule of `IsValid`, until it is cleared.
    void SetValid(std::optional<bool> value) { validFlag = value; }
    bool IsValid(DateTime now) const;
    bool IsActive(bool isFirstLaunch) const { return Active && !(isFirstLaunch && InactiveOnFirstAppLaunch); }
    /// Inside the dates and the daily window, and outside the ignored periods.
    bool IsTimeValid(DateTime time) const;
    bool IsTimeValid() const;
    bool IsIgnoreDuring(DateTime time) const;
    virtual bool IsOutdated(DateTime time) const;
    virtual bool IsAssetsLoaded() const = 0;

    /// When the time limit runs out, at the latest the end date; without a limit, the end date.
    DateTime GetShowUntilDate() const;
    /// Stored under the item's name; the minimum date when never set.
    void SetSeenDate() const;
    DateTime GetSeenDate() const;
    void SetCooldownDate(DateTime cooldownEndDate) const;
    DateTime GetCooldownDate() const;

    std::string Name;
    bool InactiveOnFirstAppLaunch = false;
    bool Active = true;
    DateTime StartDate = DateTime::Min();
    DateTime EndDate = DateTime::Max();
    std::string CopyItem;  // the item of which this one is a modified copy
    std::optional<Brisko::CountdownTimer> CountdownTimer;
    std::optional<TimeSpan> DailyStartTime;
    std::optional<TimeSpan> DailyEndTime;
    std::vector<Brisko::IgnoreDuring> IgnoreDuring;
    std::optional<Brisko::TimeLimit> TimeLimit;

    std::string AppearanceSoundEffectURL;
    std::string BackgroundImageURL;
    std::string CountdownCardDescViewURL;
    std::string CountdownCardGridURL;
    std::string DecksGridCustomSectionBackgroundURL;

    std::shared_ptr<AudioClip> AppearanceSoundEffect;
    std::shared_ptr<AnimatedTexture> BackgroundImage;
    std::shared_ptr<AnimatedTexture> CountdownCardDescView;
    std::shared_ptr<AnimatedTexture> CountdownCardGrid;
    std::shared_ptr<AnimatedTexture> DecksGridCustomSectionBackground;
    bool AssetsLoaded = false;

protected:
    /// The keys of the item's kind: those that a copy may override, and those that it always takes from its source.
    virtual void ReadOwnKeys(const ConfigNode& /*node*/) {}
    virtual void ReadFixedKeys(const ConfigNode& /*node*/) {}

    /// Reads what the source was given, then what the overrides were given.
    void BecomeCopy(const ConfigItemBase& source, const ConfigItemBase* overrides);

private:
    void ReadOverridableKeys(const ConfigNode& node);

    std::optional<bool> validFlag;
    ConfigNode definition;
    std::vector<ConfigNode> amendments;  // of a copy
};

/// The base of an item kind `T`.
template <class T>
class ConfigItem : public ConfigItemBase {
public:
    /// This item as the document gave it, with exactly the keys that the overrides give replaced. The copy has the
    /// same name and explicit validity, and no loaded assets.
    std::shared_ptr<T> Copy(const std::shared_ptr<T>& overrides) const {
        auto copy = std::make_shared<T>();
        copy->BecomeCopy(*this, overrides.get());
        return copy;
    }
};

}  // namespace Brisko
