#pragma once

#include "content/config/config_node.h"

namespace Engine {
class AudioClip;
}

// The small records inside config items. A path is relative to its config's asset folder, and "" means none; the
// picture or sound beside it is empty until the item's assets are fetched.
namespace Brisko {

class AnimatedTexture;

using ImageMap = OrderedMap<std::string, std::shared_ptr<AnimatedTexture>>;
using PathMap = OrderedMap<std::string, std::string>;

/// A period, without its two ends, in which an item is not valid.
struct IgnoreDuring {
    DateTime StartDate;
    DateTime EndDate;

    void Read(const ConfigNode& node);
};

/// How long an item stays after it was first seen.
struct TimeLimit {
    int Duration = 0;  // seconds

    void Read(const ConfigNode& node);
};

/// A value for phones and one for tablets, under "phone" and "pad".
template <class T>
struct PhoneAndPad {
    T Phone{};
    T Pad{};

    void Read(const ConfigNode& node) {
        node.Read("phone", Phone);
        node.Read("pad", Pad);
    }
};

/// The lettering of a countdown label.
struct CountdownTimerDataStyle {
    using FontSize = PhoneAndPad<int>;

    Vec2 TextShadowOffset;
    Vec2 textOffsetPad;
    Vec2 textOffsetPhone;
    ColorWrapper textShadowColor;
    ColorWrapper TextColor;
    FontSize FontSizePad;
    std::string FontName;  // of a built-in font

    void Read(const ConfigNode& node);
};

/// Where a countdown label sits on its card.
struct CountdownTimerData {
    using VectorOffset = PhoneAndPad<Vec2>;

    float CardAngle = 0;  // degrees
    Vec2 CardOffsetPhone;
    std::optional<CountdownTimerDataStyle> Style;

    void Read(const ConfigNode& node);
};

/// The countdown on an item's tile.
struct CountdownTimer {
    std::optional<CountdownTimerData> Grid;
    DateTime EndDate;

    void Read(const ConfigNode& node);
};

/// The size of a section's countdown label.
struct CountdownTextSize {
    int PhoneSize = 0;

    void Read(const ConfigNode& node);
};

/// One of the sounds that an event card may play.
struct ProgressEventSounds {
    std::string CardName;
    std::string EventSoundURL;
    std::shared_ptr<AudioClip> EventSound;

    /// Appends a record for every path of every card.
    static void Parse(std::vector<ProgressEventSounds>& cardSounds,
                      const OrderedMap<std::string, std::vector<std::string>>& source);
};

/// The board of an event game after no to four event cards, when it is won, and when its prize is taken.
struct ProgressGameImages {
    std::string Image0URL, Image1URL, Image2URL, Image3URL, Image4URL, CanRedeemImageURL, RedeemedImageURL;
    std::shared_ptr<AnimatedTexture> Image0, Image1, Image2, Image3, Image4, CanRedeemImage, RedeemedImage;

    void Read(const ConfigNode& node);
};

/// How the rounds of a special event differ.
struct EventGameplayModeSettings {
    float WordShrinkFactor = 0;  // each word's scale over that of the one before
    float RoundLengthSeconds = 0;
    ColorWrapper ExportVideoTextColor;
    std::string ExportVideoFont;
    Vec2 ExportVideoSize;
    float ExportVideoEndCardDuration = 0;  // seconds

    void Read(const ConfigNode& node);
};

/// The picture of one event card.
class CardImages {
public:
    /// Appends a record for every member, which maps a card to a path.
    static void Parse(std::vector<CardImages>& list, const ConfigNode& object);

    /// A new player of the picture.
    std::shared_ptr<AnimatedTexture> EventCardImage() const;

    std::string CardName;
    std::string EventCardImageURL;

private:
    std::shared_ptr<AnimatedTexture> image;
};

/// The pictures of a menu effect, by name.
struct EffectAssets {
    ImageMap AssetImages;
    PathMap AssetsURLS;
};

}  // namespace Brisko
