#pragma once

#include <optional>

#include "engine/base/date_time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "product/brisko.h"

namespace Brisko {

class AnimatedTexture;
class ConfigItemBase;
class ContentItemsConfigItem;

/// The time left, as the label shows it: total hours, minutes and seconds, or past 99 hours days, hours and
/// minutes when `withDays`.
std::string FormatRemaining(TimeSpan remaining, bool withDays);

/// Counts down to the end of a shelf or a carousel card, once a second while it is on screen.
class UIBundleCounter final : public Component {
public:
    /// For a shelf: shown only within the item's dates, inside the item's text.
    void Init(ContentItemsConfigItem& config);
    /// For a card: placed and styled by the item's timer.
    void Init(const ConfigItemBase& config, bool withDays);

    void UpdateTime();
    void SetText(const std::string& time);
    void OnBecameVisible();
    void OnBecameInvisible() { isShown = false; }

    Ref<SceneObject> container;
    Ref<Text> counterText;
    Ref<Image> background;
    /// Takes the place of the item's own background.
    std::shared_ptr<Sprite> bgSprite;

private:
    void Update() override;
    void OnDestroy() override;
    void Begin();
    void LoadBackground(const std::string& fileName);
    void OnAssetsLoaded(std::shared_ptr<AnimatedTexture> texture);

    std::shared_ptr<AnimatedTexture> bgTexture;
    std::optional<DateTime> endDate;
    std::optional<std::string> textTemplate;
    bool displayDays = false;
    bool isShown = false;
    double lastTime = 0;
};

}  // namespace Brisko
