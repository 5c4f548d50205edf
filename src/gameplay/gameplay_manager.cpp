/*
 * Derives the settings of a round from its deck and event, and alters cards as they are shown.
 * Init puts the defaults in place, then lets the deck and a Christmas event override them.
 * Decorators gather in a list that ApplyDecorators works through for each card; the listener made
 * by SetDecoratorAt adds to it from time updates. MusicDecorator leaves a callback in `clean`,
 * which Clean runs later to stop the music.
 */
#include "gameplay/gameplay_manager.h"

#include "content/config/event_config.h"
#include "content/decks/deck_data.h"
#include "content/images/animated_texture.h"
#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/render/screen.h"
#include "framework/core/event_dispatcher.h"
#include "gameplay/debug_settings.h"
#include "gameplay/ui_card.h"
#include "product/product_events.h"

namespace Brisko {
namespace {

const Vec2 smallVideo = {640, 320};
const Vec2 largeVideo = {1280, 720};

}  // namespace

// A screen 1400 high gets 640 by 320, one of 1401 gets 1280 by 720. DEFAULT_VIDEO_SIZE must stay
// declared before `videoSize`, which copies it here.
GameplayManager::GameplayManager()
    : DEFAULT_VIDEO_SIZE(Screen::Height() <= VIDEO_SMALL_SCREEN_HEIGHT ? smallVideo : largeVideo),
      videoSize(DEFAULT_VIDEO_SIZE) {}

void GameplayManager::Init(const std::shared_ptr<DeckData>& deck, const Ref<GameComponents>& registry) {
    deckData = deck;
    components = registry;
    eventDetials = deck ? deck->eventDetails : nullptr;
    settings = eventDetials ? eventDetials->GameplayModeSettings : std::nullopt;
    clean = nullptr;
    if (registry) {
        if (const auto debug = registry->TryGet<DebugSettings>()) {
            // The debug time replaces the default itself, so it has to be read before `gameTime`
            // is set from it, and it also serves as the fallback in InitJarnickGameplay.
            DEFAULT_GAME_TIME = static_cast<float>(debug->gameplayTime);
        }
    }
    decoratorList.clear();
    instructionImage = nullptr;
    gameTime = DEFAULT_GAME_TIME;
    instructionDelay = DEFAULT_INSTRUCTION_DELAY;
    videoSize = DEFAULT_VIDEO_SIZE;
    // A custom length of 0 means that the deck sets none. The Christmas branch comes last, so the
    // event's length or the default wins over the deck's.
    if (deck && deck->customRoundLength != 0) gameTime = static_cast<float>(deck->customRoundLength);
    if (deck && deck->isChristmasSpecial()) InitJarnickGameplay();
}

void GameplayManager::InitJarnickGameplay() {
    // An event whose settings leave out the length or the size keeps the defaults rather than a round of no time
    // and a video of no pixels.
    gameTime = settings && settings->RoundLengthSeconds > 0 ? settings->RoundLengthSeconds : DEFAULT_GAME_TIME;
    // Both sides must be positive: a size of 1080 by 0 is dropped as a whole, not mended side by
    // side.
    const bool hasSize = settings && settings->ExportVideoSize.x > 0 && settings->ExportVideoSize.y > 0;
    videoSize = hasSize ? settings->ExportVideoSize : DEFAULT_VIDEO_SIZE;
}

void GameplayManager::Clean() {
    Log::Info("GAME MANAGER CLEAN!");
    // The callback may set a new one while it runs.
    if (const auto run = std::exchange(clean, nullptr)) run();
}

// With a one-time A and a lasting B in the list, where A adds C while it runs, this card gets A
// and B, and the list becomes B, C for the next one.
void GameplayManager::ApplyDecorators(const Ref<UICard>& card) {
    // A decorator may add others while it runs: those wait for the next card.
    const auto current = std::exchange(decoratorList, {});
    std::vector<CardDecorator> kept;
    for (const auto& entry : current) {
        if (entry.decorator) entry.decorator(card);
        if (!entry.oneTime) kept.push_back(entry);
    }
    kept.insert(kept.end(), decoratorList.begin(), decoratorList.end());
    decoratorList = std::move(kept);
}

std::function<void(GameplayEvent&)> GameplayManager::SetDecoratorAt(float timeLeft,
                                                                    std::function<void(const Ref<UICard>&)> decorator,
                                                                    bool oneTime) {
    // The flag is shared because a std::function can be copied, and all copies must agree that the
    // decorator was added. With `timeLeft` 10, an update of 10 does nothing and the first one
    // below it adds the decorator. The listener holds `this`, so the manager must outlive it.
    auto done = std::make_shared<bool>(false);
    return [this, timeLeft, decorator = std::move(decorator), oneTime, done](GameplayEvent& update) {
        if (*done || update.time >= timeLeft) return;
        *done = true;
        decoratorList.push_back({decorator, oneTime});
    };
}

void GameplayManager::JumpscareDecorator(const Ref<UICard>& card) const {
    if (!card || !eventDetials) return;
    if (const auto& animation = eventDetials->JumpscareAnimation) {
        animation->Reset();
        card->SetAnimation(animation);
    }
    if (const auto& sound = eventDetials->JumpscareSound; sound && card->audioSource) {
        card->audioSource->PlayOneShot(sound);
    }
}

std::function<void(const Ref<UICard>&)> GameplayManager::WordShrinkDecorator() const {
    const float factor = settings ? settings->WordShrinkFactor : 1;
    // The scale lives as long as the returned function. A factor of 0.5 gives cards the scales 1,
    // 0.5 and 0.25; a null card uses up no step. The factor is read once, so Init has to come
    // before.
    auto scale = std::make_shared<float>(1.0f);
    return [factor, scale](const Ref<UICard>& card) {
        if (!card) return;
        card->SetTextScale(*scale);
        *scale *= factor;
    };
}

void GameplayManager::MusicDecorator(const Ref<UICard>& card) {
    if (!card || !eventDetials || !eventDetials->ExportVideoMusic || !card->audioSource) return;
    const Ref<AudioSource> source = card->audioSource;
    source->clip = eventDetials->ExportVideoMusic;
    source->loop = false;
    source->Play();
    clean = [source] {
        if (source && source->IsPlaying()) source->Stop();
    };
}

const std::map<SoundID, std::string>& GameplaySoundList::GAMEPLAY_SOUND_NAMES() {
    static const std::map<SoundID, std::string> names = {
        {SoundID::CardCorrect, "Correct Chime A"},
        {SoundID::CardNew, "Draw New Card A"},
        {SoundID::CardPass, "PassA"},
        {SoundID::Countdown, "321"},
        {SoundID::DeckFlipReverse, "Deck Flip Reverse A"},
        {SoundID::DeckSlideIntoBox, "Deck Slide Into Box A"},
        {SoundID::DeckZoom, "Deck Zoom A"},
        {SoundID::GetReady, "Get Ready"},
        {SoundID::InstructionCard, "Instructional Card"},
        {SoundID::RoundEndBuzzer, "Round End Buzzer"},
        {SoundID::ScoreCardCorrect, "Score Card Correct A"},
        {SoundID::TimeLowLoop, "Time Low Loop"},
    };
    return names;
}

const std::map<SoundID, std::string>& GameplaySoundList::MENU_SOUND_NAMES() {
    // The menu plays some of the round's sounds, by the same names.
    static const auto names = [] {
        std::map<SoundID, std::string> menu;
        // Each id listed here must also be in the round's table, as `at` throws for one that is
        // not.
        for (const auto id : {SoundID::DeckFlipReverse, SoundID::DeckSlideIntoBox, SoundID::DeckZoom, SoundID::GetReady,
                              SoundID::InstructionCard}) {
            menu.emplace(id, GAMEPLAY_SOUND_NAMES().at(id));
        }
        return menu;
    }();
    return names;
}

}  // namespace Brisko
