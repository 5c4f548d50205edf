/*
 * Shows the time left until an end date and refreshes it about once a second while the counter is
 * visible. One `Init` serves shelves, the other cards; both settle the end date and the look, then
 * call `Begin`, which makes the next `Update` refresh at once. From there `UpdateTime` works out
 * the remainder from the clock, `FormatRemaining` turns it into text and `SetText` puts it into
 * the item's wording, if it has one. A card's background may arrive later from a download,
 * independently of the countdown.
 */
#include "menu/ui_bundle_counter.h"

#include <fmt/format.h>

#include "content/assets/assets_hashes.h"
#include "content/assets/get_asset_commands.h"
#include "content/config/config.h"
#include "content/config/content_items_config.h"
#include "content/images/animated_texture.h"
#include "content/remote/game_statics.h"
#include "engine/base/text.h"
#include "engine/base/time.h"
#include "framework/data/date_time_provider.h"
#include "framework/ui/visibility_checker.h"
#include "product/builtin_font_lookup.h"

namespace Brisko {

namespace {

const auto counterReflection = DescribeVisibilityMessages<UIBundleCounter>();

}  // namespace

namespace {

constexpr const char* placeholder = "{remaining-time}";
constexpr const char* defaultFont = "Helvetica-Neue";
constexpr const char* cacheFolder = "assets/bundleCounter";
constexpr double refreshSeconds = 1;
constexpr std::int64_t longestWithoutDays = 99;  // hours

}  // namespace

// For 100 h 5 min 9 s the result is "4d 04:05" with days and "100:05:09" without. The limit is
// compared in full precision, so exactly 99 hours gives "99:00:00" while 99 h 30 min already gives
// "4d 03:30".
std::string FormatRemaining(TimeSpan remaining, bool withDays) {
    // Integer division drops the fraction, so the last part of a second before the end reads
    // "00:00:00".
    const std::int64_t totalSeconds = remaining.ticks / TimeSpan::ticksPerSecond;
    const std::int64_t totalHours = totalSeconds / 3600;
    const std::int64_t minutes = totalSeconds / 60 % 60;
    // Hours are counted in total rather than within the day, so that a span of more than a day that is shown without
    // days still reads as what is left instead of losing whole days.
    if (withDays && remaining > TimeSpan::FromHours(longestWithoutDays)) {
        return fmt::format("{}d {:02}:{:02}", totalHours / 24, totalHours % 24, minutes);
    }
    return fmt::format("{:02}:{:02}:{:02}", totalHours, minutes, totalSeconds % 60);
}

void UIBundleCounter::Init(ContentItemsConfigItem& config) {
    displayDays = true;
    const DateTime now = DateTimeProvider::GetTimeNow();
    bool shown = false;
    // Both ends are exclusive, and an item without a timer stays hidden whatever its dates.
    if (config.CountdownTimer && config.StartDate < now && now < config.EndDate) {
        // Writes into the item's timer, so whoever reads that timer later sees the item's own end
        // date.
        config.CountdownTimer->EndDate = config.EndDate;
        endDate = config.EndDate;
        if (counterText) {
            const ColorWrapper color = Config::ParseColor(config.CountdownTextColor);
            if (color.inited) counterText->color = color.color;
            if (config.CountdownTextSize)
                counterText->fontSize = static_cast<float>(config.CountdownTextSize->PhoneSize);
        }
        textTemplate = config.CountdownText;
        shown = true;
    }
    Owner()->SetActive(shown);
    Begin();
}

void UIBundleCounter::Init(const ConfigItemBase& config, bool withDays) {
    // Points into `config`, so it must not be kept beyond this call.
    const auto* grid = config.CountdownTimer && config.CountdownTimer->Grid ? &*config.CountdownTimer->Grid : nullptr;
    if (!grid) {
        Owner()->SetActive(false);
        return;
    }
    displayDays = withDays;
    bgTexture = config.CountdownCardGrid;
    endDate = config.GetShowUntilDate();
    // Offsets are doubled and their vertical sign is flipped: (10, 15) in the config becomes (20,
    // -30).
    if (container) container->SetAnchoredPosition({grid->CardOffsetPhone.x * 2, grid->CardOffsetPhone.y * -2});
    if (grid->Style && counterText) {
        const auto& style = *grid->Style;
        if (style.TextColor.inited) counterText->color = style.TextColor.color;
        if (const auto fonts = BuiltinFontLookup::Instance()) {
            if (auto font = fonts->GetFont(style.FontName, defaultFont)) counterText->font = std::move(font);
        }
        if (style.FontSizePad.Pad > 0) counterText->fontSize = static_cast<float>(style.FontSizePad.Pad);
        counterText->Owner()->SetAnchoredPosition({style.textOffsetPhone.x * 2, style.textOffsetPhone.y * -2});
        if (style.textShadowColor.inited) {
            counterText->shadowColor = style.textShadowColor.color;
            counterText->shadowOffset = {style.TextShadowOffset.x, -style.TextShadowOffset.y};
        }
    }
    if (background) {
        // On top of the pose it has: every `Init` turns it by the item's angle again.
        const Vec3 angles = background->Owner()->LocalEulerAngles();
        background->Owner()->SetLocalEulerAngles({angles.x, angles.y, angles.z + grid->CardAngle});
    }
    // A sprite assigned beforehand wins and nothing is downloaded. Otherwise an empty file name
    // hides the background.
    if (background && bgSprite) {
        background->sprite = bgSprite;
    } else if (config.CountdownCardGridURL.empty()) {
        if (background) background->Owner()->SetActive(false);
    } else {
        LoadBackground(config.CountdownCardGridURL);
    }
    Begin();
}

void UIBundleCounter::Begin() {
    isShown = true;
    // One interval before zero: with a clock at 0.2 s, `Update` sees 1.2 s gone by and refreshes
    // without waiting.
    lastTime = -refreshSeconds;
}

void UIBundleCounter::LoadBackground(const std::string& fileName) {
    const std::string url = GameStatics::WelcomeEventAssetsUrl() + fileName;
    const bool upToDate = AssetsHashesManager::AreAssetsUpToDate(GameStatics::GetAssetCategoryName(url));
    auto command = std::make_shared<GetAnimatedTextureCommand>(url, cacheFolder, upToDate,
                                                               Bind(this, &UIBundleCounter::OnAssetsLoaded));
    // A failure takes the same path as a result, with null for the texture. Both handlers are in
    // place before `Run`, so that an early outcome isn't missed.
    command->onFail += Bind(this, [this](BaseCommand&) { OnAssetsLoaded(nullptr); });
    command->Run();
}

void UIBundleCounter::OnAssetsLoaded(std::shared_ptr<AnimatedTexture> texture) {
    // What came takes the place of a picture the item had ready, so a failed download leaves the label bare.
    bgTexture = std::move(texture);
    if (!background) return;
    if (!bgTexture) {
        background->Owner()->SetActive(false);
        return;
    }
    bgTexture->AttachTo(background, true);
    background->SetNativeSize();
    // Success also switches the counter's own object on; a failure hides just the background.
    Owner()->SetActive(true);
}

void UIBundleCounter::UpdateTime() {
    if (!isShown || !endDate) return;
    const TimeSpan remaining = *endDate - DateTimeProvider::GetTimeNow();
    if (remaining.ticks <= 0) {
        // Only the label is switched off when time runs out; the background stays as it is.
        if (counterText) counterText->SetEnabled(false);
        return;
    }
    SetText(FormatRemaining(remaining, displayDays));
}

void UIBundleCounter::SetText(const std::string& time) {
    if (!counterText) return;
    if (!textTemplate) {
        counterText->text = time;
        return;
    }
    // "Ends in {remaining-time}" with "05:00:00" becomes "Ends in 05:00:00". A template without
    // the placeholder is shown unchanged.
    counterText->text = ReplaceAll(*textTemplate, placeholder, time);
}

void UIBundleCounter::OnBecameVisible() {
    isShown = true;
    UpdateTime();
    // The text has just been refreshed, so `Update` waits a full interval from here.
    lastTime = Time::RealtimeSinceStartup();
}

void UIBundleCounter::Update() {
    if (!isShown) return;
    const double now = Time::RealtimeSinceStartup();
    if (now - lastTime < refreshSeconds) return;
    // Counts from the actual refresh, not from when it was due: after a frame at 11.02 s the next
    // one comes no earlier than 12.02 s. The delay adds no error, because the remainder is taken
    // from the clock.
    lastTime = now;
    UpdateTime();
}

void UIBundleCounter::OnDestroy() {
    if (bgTexture && background) AnimatedTexture::Detach(background);
}

}  // namespace Brisko
