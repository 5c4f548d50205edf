#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/config/config_records.h"
#include "engine/base/geometry.h"
#include "engine/scene/component.h"
#include "framework/core/game_components.h"
#include "product/sound_id.h"

namespace Brisko {

using namespace Engine;
using namespace Norvane;

class AnimatedTexture;
class DeckData;
class EventConfigItem;
class GameplayEvent;
class UICard;

/// The settings of one round that follow from its deck and the deck's event: the round's length, how long the
/// instruction stays, the size of the video, and what happens to each next card.
class GameplayManager final : public Object {
public:
    /// Does something to the card that is shown next; a one-time decorator is dropped after its first card.
    struct CardDecorator {
        std::function<void(const Ref<UICard>&)> decorator;
        bool oneTime = false;
    };

    static constexpr float DEFAULT_INSTRUCTION_DELAY = 1.5f;  // seconds
    static constexpr int VIDEO_SMALL_SCREEN_HEIGHT = 1400;    // pixels, and at most this records small

    GameplayManager();

    void Init(const std::shared_ptr<DeckData>& deck, const Ref<GameComponents>& registry);
    void InitJarnickGameplay();
    void Clean();

    /// A listener of "UPDATE_TIME" that adds a one-time decorator the first time less than `timeLeft` is left.
    std::function<void(GameplayEvent&)> SetDecoratorAt(float timeLeft,
                                                       std::function<void(const Ref<UICard>&)> decorator, bool oneTime);
    void JumpscareDecorator(const Ref<UICard>& card) const;
    /// Each card it decorates shows the word smaller than the card before.
    std::function<void(const Ref<UICard>&)> WordShrinkDecorator() const;
    void MusicDecorator(const Ref<UICard>& card);

    /// Runs the decorators on the card in order, and drops each one-time decorator right after it ran.
    void ApplyDecorators(const Ref<UICard>& card);

    float DEFAULT_GAME_TIME = 60;  // seconds; the debug settings' round time replaces it
    Vec2 DEFAULT_VIDEO_SIZE;       // pixels

    float gameTime = 60;  // seconds
    float instructionDelay = DEFAULT_INSTRUCTION_DELAY;
    std::shared_ptr<AnimatedTexture> instructionImage;
    Vec2 videoSize;
    std::shared_ptr<EventConfigItem> eventDetials;
    std::optional<EventGameplayModeSettings> settings;
    std::vector<CardDecorator> decoratorList;
    std::function<void()> clean;

private:
    std::shared_ptr<DeckData> deckData;
    Ref<GameComponents> components;
};

/// Names, for each sound, the file of a deck's own version of it: once for a round and once for the menu.
class GameplaySoundList final : public Component {
public:
    static const std::map<SoundID, std::string>& GAMEPLAY_SOUND_NAMES();
    static const std::map<SoundID, std::string>& MENU_SOUND_NAMES();
};

}  // namespace Brisko
