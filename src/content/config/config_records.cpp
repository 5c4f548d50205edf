/*
 * Fills the records nested in config items from their nodes. Read takes its values key by key, and
 * the two Parse functions flatten a map of card names into a list, adding to what the list already
 * holds.
 */
#include "content/config/config_records.h"

#include "content/images/animated_texture.h"

namespace Brisko {

void IgnoreDuring::Read(const ConfigNode& node) {
    node.Read("start-date", StartDate);
    node.Read("end-date", EndDate);
}

void TimeLimit::Read(const ConfigNode& node) { node.Read("duration", Duration); }

void CountdownTimerDataStyle::Read(const ConfigNode& node) {
    CountdownTimerData::VectorOffset textOffset;
    node.Read("text-offset", textOffset);
    // Copied even when the key is missing, so an absent text-offset sets both fields to the
    // defaults of VectorOffset, unlike card-offset below.
    textOffsetPad = textOffset.Pad;
    textOffsetPhone = textOffset.Phone;
    node.Read("text-shadow-offset", TextShadowOffset);
    node.Read("text-shadow-color", textShadowColor);
    node.Read("text-color", TextColor);
    node.Read("font-size", FontSizePad);
    node.Read("font-name", FontName);
}

void CountdownTimerData::Read(const ConfigNode& node) {
    // Only the phone part is kept, and it changes only when the key is present.
    if (VectorOffset offset; node.Read("card-offset", offset)) CardOffsetPhone = offset.Phone;
    node.Read("card-angle", CardAngle);
    node.Read("style", Style);
}

void CountdownTimer::Read(const ConfigNode& node) {
    node.Read("grid", Grid);
    node.Read("end-date", EndDate);
}

void CountdownTextSize::Read(const ConfigNode& node) { node.Read("phone", PhoneSize); }

void ProgressEventSounds::Parse(std::vector<ProgressEventSounds>& cardSounds,
                                const OrderedMap<std::string, std::vector<std::string>>& source) {
    for (const auto& [card, paths] : source) {
        // A card 'a' with paths 'x' and 'y' adds the records (a, x) and (a, y); a card with an
        // empty list adds none.
        for (const std::string& path : paths) cardSounds.push_back({card, path});
    }
}

void ProgressGameImages::Read(const ConfigNode& node) {
    node.Read("0", Image0URL);
    node.Read("1", Image1URL);
    node.Read("2", Image2URL);
    node.Read("3", Image3URL);
    node.Read("4", Image4URL);
    node.Read("can-redeem", CanRedeemImageURL);
    node.Read("redeemed", RedeemedImageURL);
}

void EventGameplayModeSettings::Read(const ConfigNode& node) {
    node.Read("word-shrink-factor", WordShrinkFactor);
    node.Read("round-length-seconds", RoundLengthSeconds);
    node.Read("export-video-text-color", ExportVideoTextColor);
    node.Read("export-video-font", ExportVideoFont);
    node.Read("export-video-font-size", ExportVideoSize);
    node.Read("export-video-end-card-duration", ExportVideoEndCardDuration);
}

void CardImages::Parse(std::vector<CardImages>& list, const ConfigNode& object) {
    for (const auto& [card, path] : object.As<PathMap>()) {
        // emplace_back makes the record first, and back() then reaches that same record for its
        // path.
        list.emplace_back().CardName = card;
        list.back().EventCardImageURL = path;
    }
}

std::shared_ptr<AnimatedTexture> CardImages::EventCardImage() const {
    // Each call builds a new AnimatedTexture from the held image, so callers do not share one
    // object; null means that there is no image.
    return image ? std::make_shared<AnimatedTexture>(*image) : nullptr;
}

}  // namespace Brisko
